// Format and its relatives: named formats, the choice of a format's form
// and section, and the styles of FormatNumber, FormatCurrency and
// FormatPercent. The forms themselves are in FormatNumbers.cpp,
// FormatDates.cpp and FormatText.cpp.
#include "platform/vb/Format.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/DateParsing.h"
#include "platform/vb/FormatForms.h"
#include "platform/vb/FormatTokens.h"
#include "platform/vb/VbError.h"

#include <optional>

namespace vb {

namespace {

// A number as Format shows it without a format: as its text, with a digit
// before the point (0.5, -0.5).
QString GeneralNumberText(double x) {
  QString text = NumberToText(x);
  if (text.startsWith(u'.')) text.prepend(u'0');
  else if (text.startsWith(QLatin1String("-."))) text.insert(1, u'0');
  return text;
}

QString GeneralText(const Variant& value) {
  switch (value.type()) {
    case Variant::Type::String: return value.AsString();
    case Variant::Type::Double: return GeneralNumberText(value.AsDouble());
    default: return CStr(value);  // whole numbers, True/False, DateText
  }
}

// The value as a number; nullopt for text that is not one.
std::optional<double> NumberOf(const Variant& value) {
  switch (value.type()) {
    case Variant::Type::String:
      try {
        return NumberFromText(value.AsString());
      } catch (const VbError&) {  // beyond a double: not a number Format can show
        return std::nullopt;
      }
    case Variant::Type::Date: return value.AsDate().serial;
    default: return value.ToDouble();
  }
}

// The value as a date serial: text is read as a date, else as a number.
std::optional<double> SerialOf(const Variant& value) {
  if (value.type() == Variant::Type::String) {
    if (const std::optional<double> serial = DateFromText(value.AsString())) return serial;
  }
  return NumberOf(value);
}

// The section of a number or date form for a value: the second for a
// negative value, the third for zero, when the format has them and they
// are not empty. `withSign`: the first section shows a negative sign.
QStringView SectionFor(const fmt::Sections& sections, double value, bool* withSign) {
  int i = 0;
  if (value < 0 && sections.count >= 2) i = 1;
  else if (value == 0 && sections.count >= 3) i = 2;
  if (sections.part[i].isEmpty()) i = 0;
  *withSign = i == 0;
  return sections.part[i];
}

struct NamedFormat {
  const char* name;
  enum Form { GeneralDate, Date, GeneralNumber, Number, Choice } form;
  const char16_t* format = nullptr;  // Date: a date section; Number: a number format
  const char* zero = nullptr;        // Choice: the texts of zero and of any other number
  const char* other = nullptr;
};

const NamedFormat kNamedFormats[] = {
    {"General Date", NamedFormat::GeneralDate},
    {"Long Date", NamedFormat::Date, fmt::kLongDate},
    {"Medium Date", NamedFormat::Date, fmt::kMediumDate},
    {"Short Date", NamedFormat::Date, fmt::kShortDate},
    {"Long Time", NamedFormat::Date, fmt::kLongTime},
    {"Medium Time", NamedFormat::Date, fmt::kMediumTime},
    {"Short Time", NamedFormat::Date, fmt::kShortTime},
    {"General Number", NamedFormat::GeneralNumber},
    {"Currency", NamedFormat::Number, u"$#,##0.00;($#,##0.00)"},
    {"Fixed", NamedFormat::Number, u"0.00"},
    {"Standard", NamedFormat::Number, u"#,##0.00"},
    {"Percent", NamedFormat::Number, u"0.00%"},
    {"Scientific", NamedFormat::Number, u"0.00E+00"},
    {"Yes/No", NamedFormat::Choice, nullptr, "No", "Yes"},
    {"True/False", NamedFormat::Choice, nullptr, "False", "True"},
    {"On/Off", NamedFormat::Choice, nullptr, "Off", "On"},
};

const NamedFormat* NamedFormatOf(const QString& format) {
  for (const NamedFormat& f : kNamedFormats) {
    if (format.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
  }
  return nullptr;
}

bool IsTextForm(const fmt::Contents& c) { return c.text && !c.digits && !c.date; }

// A number (or a date's serial) by the section its sign chooses, in the
// form that section has.
void FormatNumberBy(const fmt::Sections& sections, double number, const Variant& value, WeekSettings week,
                    BudgetedText& out) {
  bool withSign = true;
  const QStringView section = SectionFor(sections, number, &withSign);
  const fmt::Contents contents = fmt::ContentsOf(section, out);
  if (contents.date) return fmt::WriteDate(section, number, week.firstDayOfWeek, week.firstWeekOfYear, out);
  if (IsTextForm(contents)) return fmt::WriteText(section, GeneralText(value), out);
  fmt::WriteNumber(section, number, withSign, out);
}

// The value by a user-defined format (or a named one's format). A number
// takes the section its sign chooses; text takes the text form when the
// first section has it, else is read as a date (date form) or a number,
// and comes back unchanged when it cannot be.
void FormatBy(const Variant& value, QStringView format, WeekSettings week, BudgetedText& out) {
  const fmt::Sections sections = fmt::SplitSections(format, out);
  if (value.type() != Variant::Type::String) return FormatNumberBy(sections, *NumberOf(value), value, week, out);
  const QString& text = value.AsString();
  const fmt::Contents first = fmt::ContentsOf(sections.part[0], out);
  if (IsTextForm(first)) return fmt::WriteText(sections.part[text.isEmpty() && sections.count >= 2 ? 1 : 0], text, out);
  const std::optional<double> number = first.date ? SerialOf(value) : NumberOf(value);
  if (!number) return out.Append(text);
  FormatNumberBy(sections, *number, value, week, out);
}

void FormatByName(const NamedFormat& named, const Variant& value, WeekSettings week, BudgetedText& out) {
  switch (named.form) {
    case NamedFormat::GeneralDate: {
      const std::optional<double> serial = SerialOf(value);
      return out.Append(serial ? DateText(DateValue{*serial}) : GeneralText(value));
    }
    case NamedFormat::Date:
    case NamedFormat::Number: return FormatBy(value, QStringView(named.format), week, out);
    case NamedFormat::GeneralNumber: {
      const std::optional<double> number = NumberOf(value);
      return out.Append(number ? GeneralNumberText(*number) : GeneralText(value));
    }
    case NamedFormat::Choice: {
      const std::optional<double> number = NumberOf(value);
      if (!number) return out.Append(GeneralText(value));
      return out.Append(QString::fromLatin1(*number == 0 ? named.zero : named.other));
    }
  }
}

// ---------------------------------------------------------------- styles

double NumberArgument(const Variant& value) {
  if (value.IsNull()) Raise(err::InvalidUseOfNull);
  const std::optional<double> number = NumberOf(value);
  if (!number) Raise(err::TypeMismatch);
  return *number;
}

bool Setting(int32_t tristate, bool usual) { return tristate == -2 ? usual : tristate != 0; }

// The number format of a style: "#,##0.00", "$#,##0.00;($#,##0.00)", ...
QString StyleFormat(NumberStyle style, bool money, bool percent, TextBudget* budget) {
  if (style.decimals < -1) Raise(err::InvalidProcedureCall);
  const qsizetype decimals = style.decimals == -1 ? 2 : style.decimals;
  CheckTextLength(budget, decimals);
  const bool leading = Setting(style.leadingDigit, true);
  QString body = money ? QStringLiteral("$") : QString();
  if (Setting(style.groups, true)) body += leading ? QStringLiteral("#,##0") : QStringLiteral("#,###");
  else body += leading ? u'0' : u'#';
  if (decimals > 0) body += u'.' + QString(decimals, u'0');
  if (percent) body += u'%';
  return Setting(style.parentheses, money) ? body + QStringLiteral(";(") + body + u')' : body;
}

QString Styled(const Variant& value, NumberStyle style, bool money, bool percent, TextBudget* budget) {
  const double number = NumberArgument(value);
  return Format(Variant(number), StyleFormat(style, money, percent, budget), {}, budget).AsString();
}

}  // namespace

Variant Format(const Variant& value, const QString& format, WeekSettings week, TextBudget* budget) {
  BudgetedText out(budget);
  const NamedFormat* named = format.isEmpty() ? nullptr : NamedFormatOf(format);
  if (value.IsNull()) {
    if (named) return Variant::Null();
    const fmt::Sections sections = fmt::SplitSections(format, out);
    if (sections.count < 4) return Variant::Null();
    fmt::WriteAsText(sections.part[3], out);
    return Variant(out.Take());
  }
  if (format.isEmpty()) out.Append(GeneralText(value));
  else if (named) FormatByName(*named, value, week, out);
  else FormatBy(value, format, week, out);
  return Variant(out.Take());
}

QString FormatNumber(const Variant& value, NumberStyle style, TextBudget* budget) {
  return Styled(value, style, false, false, budget);
}

QString FormatCurrency(const Variant& value, NumberStyle style, TextBudget* budget) {
  return Styled(value, style, true, false, budget);
}

QString FormatPercent(const Variant& value, NumberStyle style, TextBudget* budget) {
  return Styled(value, style, false, true, budget);
}

QString FormatDateTime(const Variant& date, int32_t namedFormat) {
  static const char16_t* const kForms[] = {nullptr, fmt::kLongDate, fmt::kShortDate, fmt::kLongTime, fmt::kShortTime};
  if (namedFormat < 0 || namedFormat > 4) Raise(err::InvalidProcedureCall);
  if (date.IsNull()) Raise(err::InvalidUseOfNull);
  const std::optional<double> serial = SerialOf(date);
  if (!serial) Raise(err::TypeMismatch);
  if (namedFormat == 0) return DateText(DateValue{*serial});
  BudgetedText out(nullptr);
  fmt::WriteDate(QStringView(kForms[namedFormat]), *serial, 1, 1, out);
  return out.Take();
}

}  // namespace vb
