#include "tests/testkit/JetFunctionCases.h"

#include "tests/testkit/Errors.h"
#include "tests/testkit/Printing.h"

#include "platform/vb/Conversions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testkit {

namespace {

using vb::Variant;

const Variant N = Variant::Null();
Variant L(int32_t n) { return Variant(n); }
Variant D(double d) { return Variant(d); }
Variant S(const char* utf8) { return Variant(QString::fromUtf8(utf8)); }

// The serial of a date and time of the calendar.
Variant At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return Variant(vb::DateTimeToSerial(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)));
}

constexpr int kInvalidCall = 5, kOverflow = 6, kMismatch = 13, kNull = 94;
constexpr int kTooBig = 3035, kArguments = 3075, kUndefined = 3085;

}  // namespace

const std::vector<JetFunctionCase>& JetFunctionCases() {
  static const std::vector<JetFunctionCase> cases = {
      // DateAdd: months keep the day or take the month's last; n is rounded
      // (halves to even); "y", "d" and "w" add days.
      {R"(DateAdd("yyyy", 1, #2/29/2000#))", At(2001, 2, 28)},
      {R"(DateAdd("m", 1, #1/31/2000#))", At(2000, 2, 29)},
      {R"(DateAdd("M", -1, #3/31/2001 6:30 PM#))", At(2001, 2, 28, 18, 30)},
      {R"(DateAdd("q", 1, #11/30/1999#))", At(2000, 2, 29)},
      {R"(DateAdd("d", 1.5, #1/1/2000#))", At(2000, 1, 3)},
      {R"(DateAdd("d", 2.5, #1/1/2000#))", At(2000, 1, 3)},
      {R"(DateAdd("y", -1, #1/1/2000#))", At(1999, 12, 31)},
      {R"(DateAdd("w", 1, #1/1/2000#))", At(2000, 1, 2)},
      {R"(DateAdd("ww", 2, #1/1/2000#))", At(2000, 1, 15)},
      {R"(DateAdd("h", 25, #1/1/2000 10:00 PM#))", At(2000, 1, 2, 23)},
      {R"(DateAdd("n", -90, #1/1/2000#))", At(1999, 12, 31, 22, 30)},
      {R"(DateAdd("s", 30, #10:30#))", At(1899, 12, 30, 10, 30, 30)},
      {R"(DateAdd("YYYY", 1, "1/2/1850"))", At(1851, 1, 2)},
      {R"(DateAdd("d", 1, #1/2/1850 6:00 AM#))", At(1850, 1, 3, 6)},
      {R"(DateAdd("d", Null, #1/1/2000#))", N},
      {R"(DateAdd("d", 1, Null))", N},
      {R"(DateAdd("x", 1, #1/1/2000#))", {}, kInvalidCall},
      {R"(DateAdd("yyyy", -1901, #1/1/2000#))", {}, kInvalidCall},
      {R"(DateAdd("d", 1, #12/31/9999#))", {}, kInvalidCall},
      {R"(DateAdd("d", "x", #1/1/2000#))", {}, kMismatch},
      {R"(DateAdd("d", 1, "not a date"))", {}, kMismatch},
      {R"(DateAdd("d", 1, 3000000))", {}, kOverflow},
      {"DateAdd(Null, 1, #1/1/2000#)", {}, kNull},
      {R"(DateAdd("d", 1))", {}, kArguments},
      // DateDiff counts the boundaries crossed.
      {R"(DateDiff("yyyy", #12/31/1999 11:59 PM#, #1/1/2000#))", L(1)},
      {R"(DateDiff("yyyy", #1/1/2000#, #12/31/2000#))", L(0)},
      {R"(DateDiff("yyyy", #1/2/1850#, #1/1/1900#))", L(50)},
      {R"(DateDiff("q", #3/31/2000#, #4/1/2000#))", L(1)},
      {R"(DateDiff("m", #1/31/2000#, #2/1/2000#))", L(1)},
      {R"(DateDiff("m", #3/1/2000#, #1/31/2000#))", L(-2)},
      {R"(DateDiff("d", #1/1/2000 11:00 PM#, #1/2/2000 1:00 AM#))", L(1)},
      {R"(DateDiff("y", #1/1/2000#, #3/1/2000#))", L(60)},
      {R"(DateDiff("d", "1/1/2000", "1/31/2000"))", L(30)},
      {R"(DateDiff("w", #1/1/2000#, #1/14/2000#))", L(1)},
      {R"(DateDiff("w", #1/15/2000#, #1/1/2000#))", L(-2)},
      {R"(DateDiff("ww", #1/1/2000#, #1/2/2000#))", L(1)},  // Saturday to Sunday
      {R"(DateDiff("ww", #1/2/2000#, #1/8/2000#))", L(0)},  // Sunday to Saturday
      {R"(DateDiff("ww", #1/1/2000#, #1/2/2000#, 2))", L(0)},
      {R"(DateDiff("ww", #1/1/2000#, #1/3/2000#, 2))", L(1)},
      {R"(DateDiff("h", #1/1/2000 1:59 AM#, #1/1/2000 2:00 AM#))", L(1)},
      {R"(DateDiff("n", #10:00:59#, #10:01#))", L(1)},
      {R"(DateDiff("s", #10:00#, #10:01:30#))", L(90)},
      {R"(DateDiff("d", Null, #1/1/2000#))", N},
      {R"(DateDiff("s", #1/1/100#, #12/31/9999#))", {}, kOverflow},
      {R"(DateDiff("z", #1/1/2000#, #1/2/2000#))", {}, kInvalidCall},
      {R"(DateDiff("d", #1/1/2000#, #1/2/2000#, 8))", {}, kInvalidCall},
      {R"(DateDiff("d", #1/1/2000#, #1/2/2000#, 1, 4))", {}, kInvalidCall},
      {R"(DateDiff("d", #1/1/2000#))", {}, kArguments},
      // DatePart, and the week of the year by each first week.
      {R"(DatePart("yyyy", #3/15/2000 10:30:45 PM#))", L(2000)},
      {R"(DatePart("q", #3/15/2000 10:30:45 PM#))", L(1)},
      {R"(DatePart("m", #3/15/2000 10:30:45 PM#))", L(3)},
      {R"(DatePart("y", #3/15/2000 10:30:45 PM#))", L(75)},
      {R"(DatePart("d", #3/15/2000 10:30:45 PM#))", L(15)},
      {R"(DatePart("w", #3/15/2000 10:30:45 PM#))", L(4)},  // a Wednesday
      {R"(DatePart("h", #3/15/2000 10:30:45 PM#))", L(22)},
      {R"(DatePart("n", #3/15/2000 10:30:45 PM#))", L(30)},
      {R"(DatePart("s", #3/15/2000 10:30:45 PM#))", L(45)},
      {R"(DatePart("w", #3/15/2000#, 2))", L(3)},
      {R"(DatePart("ww", #1/1/2000#))", L(1)},
      {R"(DatePart("ww", #1/2/2000#))", L(2)},
      {R"(DatePart("ww", #12/31/2000#))", L(54)},
      {R"(DatePart("ww", #1/1/2000#, 2, 2))", L(52)},
      {R"(DatePart("ww", #1/3/2000#, 2, 2))", L(1)},
      {R"(DatePart("ww", #12/29/2003#, 2, 2))", L(1)},
      {R"(DatePart("ww", #12/31/2003#, 2, 2))", L(1)},
      {R"(DatePart("ww", #1/1/1999#, 2, 2))", L(53)},
      {R"(DatePart("ww", #1/1/2000#, 1, 3))", L(52)},
      {R"(DatePart("d", Null))", N},
      {R"(DatePart("x", #1/1/2000#))", {}, kInvalidCall},
      {R"(DatePart("ww", #1/1/2000#, 1, 5))", {}, kInvalidCall},
      {R"(DatePart("d"))", {}, kArguments},
      // DateSerial carries months and days; two-digit years as Jet maps them.
      {"DateSerial(2000, 2, 29)", At(2000, 2, 29)},
      {"DateSerial(2000, 13, 1)", At(2001, 1, 1)},
      {"DateSerial(2000, 0, 1)", At(1999, 12, 1)},
      {"DateSerial(2000, -1, 1)", At(1999, 11, 1)},
      {"DateSerial(2000, 3, 0)", At(2000, 2, 29)},
      {"DateSerial(2000, 1, 32)", At(2000, 2, 1)},
      {"DateSerial(2000, 1, -1)", At(1999, 12, 30)},
      {"DateSerial(99, 1, 1)", At(1999, 1, 1)},
      {"DateSerial(29, 1, 1)", At(2029, 1, 1)},
      {"DateSerial(30, 12, 31)", At(1930, 12, 31)},
      {"DateSerial(1850, 1, 2)", D(-18259)},
      {"DateSerial(2000.5, 1, 1)", At(2000, 1, 1)},
      {R"(DateSerial("2001", "2", "3"))", At(2001, 2, 3)},
      {"DateSerial(Null, 1, 1)", N},
      {"DateSerial(10000, 1, 1)", {}, kInvalidCall},
      {"DateSerial(-50, 1, 1)", {}, kInvalidCall},
      {"DateSerial(2000, 1, 40000)", {}, kOverflow},
      {R"(DateSerial("x", 1, 1))", {}, kMismatch},
      {"DateSerial(2000, 1)", {}, kArguments},
      // Weekday (Sunday = 1 unless told), Hour, Minute, Second.
      {"Weekday(#1/2/2000#)", L(1)},
      {"Weekday(#1/1/2000#)", L(7)},
      {"Weekday(#1/2/2000#, 2)", L(7)},
      {"Weekday(#1/3/2000#, 2)", L(1)},
      {"Weekday(#1/2/2000#, 0)", L(1)},
      {"Weekday(#1/2/1850 6:00 AM#)", L(4)},
      {R"(Weekday("March 15, 2000"))", L(4)},
      {"Weekday(Null)", N},
      {"Weekday(#1/1/2000#, 8)", {}, kInvalidCall},
      {"Weekday(#1/1/2000#, Null)", {}, kNull},
      {"Hour(#10:30:45 PM#)", L(22)},
      {"Minute(#10:30:45 PM#)", L(30)},
      {"Second(#10:30:45 PM#)", L(45)},
      {R"(Hour("6:15 AM"))", L(6)},
      {"Hour(#1/2/1850 6:00 AM#)", L(6)},
      {"Hour(0.75)", L(18)},
      {"Second(Null)", N},
      {R"(Hour("x"))", {}, kMismatch},
      {R"(IsDate("1/2/1850"))", L(-1)},
      {R"(IsDate("10:30 PM"))", L(-1)},
      {R"(IsDate("2/30/2000"))", L(0)},
      {R"(IsDate("x"))", L(0)},
      {"IsDate(Null)", L(0)},
      {"IsDate(5)", L(0)},
      // Date, Time and Now read one moment in a statement.
      {R"(IIf(Date() = Int(Now()) AND Hour(Now()) = Hour(Time()) AND Minute(Now()) = Minute(Time()) AND Second(Now()) = Second(Time()), "same", "differs"))",
       S("same")},
      {R"(IIf(Time() >= 0 AND Time() < 1 AND Date() > #1/1/2020#, "ok", "wrong"))", S("ok")},
      {R"(IIf(CDate("1/2/1850") < Date() AND DateDiff("d", Date(), Now()) = 0, "ok", "wrong"))", S("ok")},
      {"Date(1)", {}, kArguments},
      {"Time(1)", {}, kArguments},
      {"Now(1)", {}, kArguments},
      // StrComp and InStrRev: without regard to case unless compare is 0.
      {R"(StrComp("abc", "ABC"))", L(0)},
      {R"(StrComp("abc", "ABC", 0))", L(1)},
      {R"(StrComp("ABC", "abc", 0))", L(-1)},
      {R"(StrComp("a", "b"))", L(-1)},
      {R"(StrComp("b", "a", 1))", L(1)},
      {R"(StrComp("Muller", "Müller"))", L(-1)},
      {"StrComp(10, 9)", L(-1)},
      {R"(StrComp(Null, "a"))", N},
      {R"(StrComp("a", Null, 0))", N},
      {R"(StrComp("a", "b", 3))", {}, kInvalidCall},
      {R"(StrComp("a", "a", Null))", {}, kNull},
      {R"(StrComp("a"))", {}, kArguments},
      {R"(InStrRev("abcabc", "b"))", L(5)},
      {R"(InStrRev("abcabc", "b", 4))", L(2)},
      {R"(InStrRev("abcabc", "B"))", L(5)},
      {R"(InStrRev("abcabc", "B", -1, 0))", L(0)},
      {R"(InStrRev("abcabc", "bc", 5))", L(2)},
      {R"(InStrRev("abc", ""))", L(3)},
      {R"(InStrRev("abc", "", 2))", L(2)},
      {R"(InStrRev("", "a"))", L(0)},
      {R"(InStrRev("abc", "c", 5))", L(0)},
      {R"(InStrRev(Null, "a"))", N},
      {R"(InStrRev("abc", "a", 0))", {}, kInvalidCall},
      {R"(InStrRev("abc", "a", -2))", {}, kInvalidCall},
      {R"(InStrRev("abc"))", {}, kArguments},
      // Chr and Asc in the Windows-1252 code page.
      {"Chr(65)", S("A")},
      {"Chr(65.5)", S("B")},
      {"Chr(128)", S("€")},
      {"Chr(233)", S("é")},
      {R"(Chr("97"))", S("a")},
      {"Chr(Null)", N},
      {"Chr(256)", {}, kInvalidCall},
      {"Chr(-1)", {}, kInvalidCall},
      {R"(Chr("x"))", {}, kMismatch},
      {R"(Asc("A"))", L(65)},
      {R"(Asc("abc"))", L(97)},
      {R"(Asc("€uro"))", L(128)},
      {R"(Asc("é"))", L(233)},
      {R"(Asc("Ā"))", L(63)},
      {"Asc(1)", L(49)},
      {"Asc(Null)", N},
      {R"(Asc(""))", {}, kInvalidCall},
      {"Asc()", {}, kArguments},
      // Space and String, within the value cap.
      {"Space(3)", S("   ")},
      {"Space(0)", S("")},
      {"Space(Null)", N},
      {"Space(-1)", {}, kInvalidCall},
      {"Len(Space(70000000))", {}, kTooBig},
      {R"(String(3, "ab"))", S("aaa")},
      {"String(2, 65)", S("AA")},
      {"String(2, 321)", S("AA")},
      {R"(String(2, "€"))", S("€€")},
      {R"(String(0, "a"))", S("")},
      {R"(String(Null, "a"))", N},
      {"String(2, Null)", N},
      {R"(String(-1, "a"))", {}, kInvalidCall},
      {R"(String(2, ""))", {}, kInvalidCall},
      {"String(2, -1)", {}, kInvalidCall},
      {R"(Len(String(40000000, "é")))", {}, kTooBig},
      // Numbers: Round to even at a half; Sgn, Sqr, CBool, CSng.
      {"Round(2.5)", D(2)},
      {"Round(3.5)", D(4)},
      {"Round(-2.5)", D(-2)},
      {"Round(0.125, 2)", D(0.12)},
      {"Round(0.375, 2)", D(0.38)},
      {"Round(1234.5678, 2)", D(1234.57)},
      {"Round(7)", L(7)},
      {R"(Round("2.5"))", D(2)},
      {"Round(Null)", N},
      {"Round(1.5, -1)", {}, kInvalidCall},
      {"Round(2.5, Null)", {}, kNull},
      {R"(Round("x"))", {}, kMismatch},
      {"Round(1, 2, 3)", {}, kArguments},
      {"Sgn(-3.5)", L(-1)},
      {"Sgn(0)", L(0)},
      {"Sgn(7)", L(1)},
      {R"(Sgn("-2"))", L(-1)},
      {"Sgn(Null)", N},
      {R"(Sgn("x"))", {}, kMismatch},
      {"Sqr(16)", D(4)},
      {"Sqr(Null)", N},
      {"Sqr(-1)", {}, kInvalidCall},
      {"CBool(5)", L(-1)},
      {"CBool(0)", L(0)},
      {"CBool(0.1)", L(-1)},
      {R"(CBool("True"))", L(-1)},
      {R"(CBool("false"))", L(0)},
      {R"(CBool("1"))", L(-1)},
      {R"(CBool("yes"))", {}, kMismatch},
      {"CBool(Null)", {}, kNull},
      {"CSng(0.1)", D(static_cast<double>(0.1f))},
      {R"(CSng("1.5"))", D(1.5)},
      {"CSng(1E39)", {}, kOverflow},
      {"CSng(Null)", {}, kNull},
      {R"(CSng("x"))", {}, kMismatch},
      // Switch and Choose evaluate only what they pick (val(Null) fails).
      {R"(Switch(1 = 2, "a", 2 = 2, "b"))", S("b")},
      {R"(Switch(1 = 2, "a"))", N},
      {R"(Switch(1 = 1, "a", val(Null) = 1, "b"))", S("a")},
      {R"(Switch(1 = 2, val(Null), 2 = 2, "b"))", S("b")},
      {R"(Switch(Null, "a", 1 = 1, "b"))", S("b")},
      {R"(Switch(1 = 1, "a", 2))", {}, kArguments},
      {"Switch()", {}, kArguments},
      {R"(Choose(2, "a", "b", "c"))", S("b")},
      {R"(Choose(1.5, "a", "b"))", S("b")},
      {R"(Choose(2.5, "a", "b", "c"))", S("b")},
      {R"(Choose(0, "a"))", N},
      {R"(Choose(3, "a", "b"))", N},
      {R"(Choose(Null, "a"))", N},
      {R"(Choose(1, "a", val(Null)))", S("a")},
      {R"(Choose("2", "a", "b"))", S("b")},
      {"Choose(1)", {}, kArguments},
      {R"(Choose("x", "a"))", {}, kMismatch},
      // The allow-list stays closed: the engine's own functions are not
      // Jet's, and neither are their forms under Jet's names.
      {"NoSuch(1)", {}, kUndefined},
      {R"(printf("%d", 1))", {}, kUndefined},
      {"random()", {}, kUndefined},
      {"char(65)", {}, kUndefined},
      {"sqrt(4)", {}, kUndefined},
      {R"(julianday("now"))", {}, kUndefined},
      {R"(strftime("%Y", "now"))", {}, kUndefined},
      {R"(Trim("xax", "x"))", {}, kArguments},
      {R"(Format(1, "0", 1))", {}, kArguments},
      {R"(Date("now"))", {}, kArguments},
      {R"(Time("now"))", {}, kArguments},
  };
  return cases;
}

namespace {

// The names under which the obituary file's dialect calls the engine's own
// function (or its own SQL reads the case otherwise): a case that calls one
// is Jet's alone, and the obituary file's answers to such calls are tested
// against the engine itself.
bool CallsWhatTheEngineAnswers(const QString& expression) {
  static const QRegularExpression engine(
      QStringLiteral(R"(\b(round|date|time|trim|ltrim|rtrim|instr|replace|abs|hex|exp|log|sin|cos|tan|)"
                     R"(printf|random|char|sqrt|julianday|strftime|min|max|like|glob)\s*\()"),
      QRegularExpression::CaseInsensitiveOption);
  return engine.match(expression).hasMatch();
}

// What Jet's Yes/No functions answer for True: Jet's -1, the obituary
// file's 1.
bool IsTruthCall(const QString& expression) {
  static const QRegularExpression truth(QStringLiteral(R"(^\s*(IsDate|IsNull|IsNumeric|CBool)\s*\()"),
                                        QRegularExpression::CaseInsensitiveOption);
  return truth.match(expression).hasMatch();
}

}  // namespace

void ExpectJetFunctionCases(const std::function<vb::Variant(const QString& expression)>& evaluate,
                            CaseDialect dialect) {
  for (const JetFunctionCase& c : JetFunctionCases()) {
    const QString expression = QString::fromUtf8(c.expression);
    Variant expected = c.value;
    if (dialect == CaseDialect::ObituaryFile) {
      if (CallsWhatTheEngineAnswers(expression)) continue;
      if (IsTruthCall(expression) && expected == Variant(int32_t{-1})) expected = Variant(int32_t{1});
    }
    Variant value;
    EXPECT_EQ(testutil::ErrorOf([&] { value = evaluate(expression); }), c.error) << c.expression;
    if (c.error == 0) {
      EXPECT_EQ(value, expected) << c.expression;
    }
  }
}

}  // namespace testkit
