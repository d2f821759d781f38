// Format and Format$, and FormatNumber, FormatCurrency, FormatPercent and
// FormatDateTime (vb::Format and its relatives), within the statement's
// bounds: a format of megabytes is read, and its text made, a piece at a
// time with the clock looked at as it goes, and a text past the cap on
// values is refused (3035) before it is made.
#include "platform/jetsql/DbText.h"
#include "platform/jetsql/JetFunctionSupport.h"

#include "platform/vb/Format.h"

namespace jetsql {

namespace {

// A value as Format reads it; a long text is read a piece at a time.
vb::Variant ValueArg(sqlite3_value* v, StatementWork& work) {
  return IsText(v) ? vb::Variant(TextArg(v, work)) : ToVariant(v);
}

// Format(value [, format [, firstdayofweek [, firstweekofyear]]]): Null
// gives Null (but a format's Null section); a Null format is none. Format$
// gives text only: where Format gives Null it raises 94. A value that the
// statement knows for a date (`OfDate`: jet_formatdate) is formatted as a
// date, as Jet formats a Date/Time value, also where the format says
// nothing of dates.
template <bool TextOnlyResult, bool OfDate = false>
void FormatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  vb::WeekSettings week;
  if (argc > 2) week.firstDayOfWeek = FirstDayOfWeekArg(argv[2]);
  if (argc > 3) week.firstWeekOfYear = FirstWeekOfYearArg(argv[3]);
  StatementTextBudget budget(ctx);
  const QString format = argc > 1 && !IsNull(argv[1]) ? TextArg(argv[1], budget.work()) : QString();
  const vb::Variant value = OfDate && !IsNull(argv[0]) ? vb::Variant(vb::DateValue{SerialArg(argv[0])})
                                                        : ValueArg(argv[0], budget.work());
  const vb::Variant result = vb::Format(value, format, week, &budget);
  if (!result.IsNull()) return ResultText(ctx, result.AsString(), budget.work());
  if (TextOnlyResult) vb::Raise(vb::err::InvalidUseOfNull);
  sqlite3_result_null(ctx);
}

// FormatNumber, FormatCurrency and FormatPercent(value [, decimals [,
// leadingdigit [, parentheses [, groups]]]]): a Null value or option raises
// 94, text that is not a number 13.
template <QString (*F)(const vb::Variant&, vb::NumberStyle, vb::TextBudget*)>
void StyledFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  vb::NumberStyle style;
  int32_t* options[] = {&style.decimals, &style.leadingDigit, &style.parentheses, &style.groups};
  for (int i = 1; i < argc; ++i) *options[i - 1] = OptionNumber(argv[i]);
  StatementTextBudget budget(ctx);
  ResultText(ctx, F(ToVariant(argv[0]), style, &budget), budget.work());
}

// FormatDateTime(date [, namedformat]): 0 (the default) to 4, else 5.
void FormatDateTimeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int32_t named = argc > 1 ? OptionNumber(argv[1]) : 0;
  ResultText(ctx, vb::FormatDateTime(ToVariant(argv[0]), named));
}

const JetFunctionDef kFormatFunctions[] = {
    {"format", 1, Guarded<FormatFn<false>>},
    {"format", 2, Guarded<FormatFn<false>>},
    {"format", 3, Guarded<FormatFn<false>>},
    {"format", 4, Guarded<FormatFn<false>>},
    {"jet_formatdate", 1, Guarded<FormatFn<false, true>>},
    {"jet_formatdate", 2, Guarded<FormatFn<false, true>>},
    {"jet_formatdate", 3, Guarded<FormatFn<false, true>>},
    {"jet_formatdate", 4, Guarded<FormatFn<false, true>>},
    {"jet_formatdate_text", 1, Guarded<FormatFn<true, true>>},
    {"jet_formatdate_text", 2, Guarded<FormatFn<true, true>>},
    {"jet_formatdate_text", 3, Guarded<FormatFn<true, true>>},
    {"jet_formatdate_text", 4, Guarded<FormatFn<true, true>>},
    {"format$", 1, Guarded<FormatFn<true>>},
    {"format$", 2, Guarded<FormatFn<true>>},
    {"format$", 3, Guarded<FormatFn<true>>},
    {"format$", 4, Guarded<FormatFn<true>>},
    {"formatnumber", 1, Guarded<StyledFn<vb::FormatNumber>>},
    {"formatnumber", 2, Guarded<StyledFn<vb::FormatNumber>>},
    {"formatnumber", 3, Guarded<StyledFn<vb::FormatNumber>>},
    {"formatnumber", 4, Guarded<StyledFn<vb::FormatNumber>>},
    {"formatnumber", 5, Guarded<StyledFn<vb::FormatNumber>>},
    {"formatcurrency", 1, Guarded<StyledFn<vb::FormatCurrency>>},
    {"formatcurrency", 2, Guarded<StyledFn<vb::FormatCurrency>>},
    {"formatcurrency", 3, Guarded<StyledFn<vb::FormatCurrency>>},
    {"formatcurrency", 4, Guarded<StyledFn<vb::FormatCurrency>>},
    {"formatcurrency", 5, Guarded<StyledFn<vb::FormatCurrency>>},
    {"formatpercent", 1, Guarded<StyledFn<vb::FormatPercent>>},
    {"formatpercent", 2, Guarded<StyledFn<vb::FormatPercent>>},
    {"formatpercent", 3, Guarded<StyledFn<vb::FormatPercent>>},
    {"formatpercent", 4, Guarded<StyledFn<vb::FormatPercent>>},
    {"formatpercent", 5, Guarded<StyledFn<vb::FormatPercent>>},
    {"formatdatetime", 1, Guarded<FormatDateTimeFn>},
    {"formatdatetime", 2, Guarded<FormatDateTimeFn>},
};

}  // namespace

std::span<const JetFunctionDef> JetFormatFunctions() { return kFormatFunctions; }

}  // namespace jetsql
