#pragma once
// What the Jet functions of the dialect share (JetFunctions.cpp,
// JetDateFunctions.cpp, JetTextFunctions.cpp): reading their arguments,
// giving their results, turning a platform error into the statement's
// failure, and their tables of names.
#include "platform/jetsql/FunctionRegistry.h"
#include "platform/jetsql/JetDialect.h"
#include "platform/jetsql/StatementLimits.h"

#include "platform/vb/TextBudget.h"
#include "platform/vb/VbError.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <new>
#include <span>
#include <sqlite3.h>

namespace jetsql {

bool IsNull(sqlite3_value* v);
bool IsText(sqlite3_value* v);  // text or blob

void ResultText(sqlite3_context* ctx, const QString& text);
// True is the dialect's: Jet's -1, SQLite's 1.
void ResultBoolean(sqlite3_context* ctx, bool value);

// A count or position argument: Null raises 94, one below `minimum` 5.
int32_t CountArg(sqlite3_value* v, int32_t minimum);
// A number operand: text is read as a number (13 when it is not one).
double NumberArg(sqlite3_value* v);
// A date argument as a serial: numbers are serials, texts are read as dates
// (or as numbers); other text raises 13.
double SerialArg(sqlite3_value* v);
// An argument that chooses how a function works (an interval, a compare
// mode, a first day of the week): Null raises 94.
QString OptionText(sqlite3_value* v);
int32_t OptionNumber(sqlite3_value* v);
// The first day of the week (1 Sunday ... 7 Saturday; 0, the system's
// choice, is Sunday) and the first week of the year (1 the week of
// 1 January, 2 the first with four days of the year, 3 the first whole
// week; 0 is 1); other values raise 5, Null 94.
int FirstDayOfWeekArg(sqlite3_value* v);
int FirstWeekOfYearArg(sqlite3_value* v);
// The compare argument of StrComp, InStrRev and Replace: 0 binary; 1
// (text), 2 (database) and -1 (the compare option) compare without regard
// to case, as Jet compares text; any other value raises 5. False for
// binary.
bool TextCompare(sqlite3_value* v);

// Text arguments this long together (bytes) make a call long enough to look
// at the statement's clock when it is done: the engine looks only every few
// thousand of its steps, and a few calls on texts of megabytes can outlast
// the limit within them. Shorter calls are left to the engine.
bool LongArguments(int argc, sqlite3_value** argv);
// A text result of `length` characters: raises 3035 when it cannot be
// within the connection's cap on values (its UTF-8 has at least as many
// bytes as it has UTF-16 code units), before it is built.
void CheckResultLength(sqlite3_context* ctx, qsizetype length);

// Texts of any length (up to the cap on values) are read and made a piece
// at a time, and the statement's clock is looked at as they go
// (StatementWork), so that a call on a text of megabytes ends soon after
// its statement is past the time limit, not when the call is done.
QString TextArg(sqlite3_value* v, StatementWork& work);
void ResultText(sqlite3_context* ctx, const QString& text, StatementWork& work);

// The statement's bounds as the platform's text budget (vb::Format, the
// case of long texts): the connection's cap on values and the clock.
class StatementTextBudget : public vb::TextBudget {
 public:
  explicit StatementTextBudget(sqlite3_context* ctx);
  qsizetype MaxLength() const override { return cap_; }
  void Work(size_t pieces) override { work_.Add(pieces); }
  StatementWork& work() { return work_; }

 private:
  qsizetype cap_;
  StatementWork work_;
};

// Runs a function body; a platform error fails the statement with its number,
// and so does the time limit after a call on long texts.
template <JetFunctionBody F>
void Guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  try {
    F(ctx, argc, argv);
    if (LongArguments(argc, argv)) CheckStatementTime();
  } catch (const vb::VbError& e) {
    const QByteArray msg = JetFunctionErrorMessage(e.Number(), e.Description()).toUtf8();
    sqlite3_result_error(ctx, msg.constData(), static_cast<int>(msg.size()));
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  } catch (...) {
    sqlite3_result_error(ctx, "internal error in a Jet function", -1);
  }
}

// The "$" form of a function (Left$, UCase$, String$, ...): the same body,
// but its result is always text, so a Null argument raises 94 where the
// plain form gives Null.
template <JetFunctionBody F>
void TextOnly(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (IsNull(argv[i])) vb::Raise(vb::err::InvalidUseOfNull);
  }
  F(ctx, argc, argv);
}

// An entry of the tables of functions: one per name and number of
// arguments, so that a connection can tell, by both, the Jet function from
// an engine's function of the same name.
struct JetFunctionDef {
  const char* name;
  int argc;  // -1: any number (jet_concat, and the names the engine shares)
  JetFunctionBody fn;
  // False for what reads the clock: its result may differ between statements.
  bool deterministic = true;
};

// The functions of dates and times (JetDateFunctions.cpp), of texts and
// characters (JetTextFunctions.cpp), of numbers (JetNumberFunctions.cpp)
// and Format with its relatives (JetFormatFunctions.cpp).
std::span<const JetFunctionDef> JetDateFunctions();
std::span<const JetFunctionDef> JetTextFunctions();
std::span<const JetFunctionDef> JetNumberFunctions();
std::span<const JetFunctionDef> JetFormatFunctions();
// The engine's own functions that could outlast a statement's time limit in
// one call, redone with the engine's meaning (EngineFunctions.cpp); the
// obituary file's dialect calls these in place of the engine's.
std::span<const JetFunctionDef> GuardedEngineFunctions();

}  // namespace jetsql
