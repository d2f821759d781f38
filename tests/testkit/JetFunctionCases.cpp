#include "tests/testkit/JetFunctionCases.h"

#include "tests/testkit/Errors.h"
#include "tests/testkit/Printing.h"

#include "platform/vb/Conversions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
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
      // Dots separate a date as slashes and dashes do; a first number that
      // cannot be a month is the day.
      {R"(IsDate("04.28.14"))", L(-1)},
      {R"(CDate("04.28.14"))", At(2014, 4, 28)},
      {R"(IsDate("13/1/2024"))", L(-1)},
      {R"(CDate("13/1/2024"))", At(2024, 1, 13)},
      {"Day(#13/1/2024#) * 100 + Month(#13/1/2024#)", L(1301)},
      {R"(IsDate("13/13/2024"))", L(0)},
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
      // InStrRev compares binary unless told otherwise (its reference:
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/instrrev-function).
      {R"(InStrRev("abcabc", "B"))", L(0)},
      {R"(InStrRev("abcabc", "B", -1, 0))", L(0)},
      {R"(InStrRev("abcabc", "B", -1, 1))", L(5)},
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
      // A single's value is its text's: seven significant digits.
      {"CSng(0.1)", D(0.1)},
      {"CStr(CSng(75.3421115))", S("75.34211")},
      {"CStr(CSng(1 / 3))", S(".3333333")},
      {R"(CSng("1.5"))", D(1.5)},
      {"CSng(1E39)", {}, kOverflow},
      {"CSng(Null)", {}, kNull},
      {R"(CSng("x"))", {}, kMismatch},
      // Format: named formats in any letter case, sections, the date, text
      // and number symbols, U.S. English settings with DateText's short
      // date. Format function and its user-defined formats:
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/format-function-visual-basic-for-applications
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/user-defined-numeric-formats-format-function
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/user-defined-datetime-formats-format-function
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/user-defined-string-formats-format-function
      {R"(Format(#1/27/1993#, "Short Date"))", S("01/27/1993")},
      {R"(Format(#1/27/1993 5:04:23 PM#, "short date"))", S("01/27/1993")},
      {R"(Format(#1/27/1993 5:04:23 PM#, "Long Date"))", S("Wednesday, January 27, 1993")},
      {R"(Format(#1/27/1993 5:04:23 PM#, "Medium Date"))", S("27-Jan-93")},
      {R"(Format(#1/27/1993 5:04:23 PM#, "General Date"))", S("01/27/1993 5:04:23 PM")},
      {R"(Format(#5:04:23 PM#, "LONG TIME"))", S("5:04:23 PM")},
      {R"(Format(#5:04:23 PM#, "Medium Time"))", S("05:04 PM")},
      {R"(Format(#5:04:23 PM#, "Short Time"))", S("17:04")},
      {R"(Format(1234.5, "General Number"))", S("1234.5")},
      {R"(Format(1234.5, "Currency"))", S("$1,234.50")},
      {R"(Format(-1234.5, "currency"))", S("($1,234.50)")},
      {R"(Format(1234.5, "Fixed"))", S("1234.50")},
      {R"(Format(1234.5, "Standard"))", S("1,234.50")},
      {R"(Format(0.5, "Percent"))", S("50.00%")},
      {R"(Format(1234.5, "Scientific"))", S("1.23E+03")},
      {R"(Format(0, "Yes/No"))", S("No")},
      {R"(Format(3, "yes/no"))", S("Yes")},
      {R"(Format(True, "True/False"))", S("True")},
      {R"(Format(0, "On/Off"))", S("Off")},
      {R"sql(Format(-5, "0;(0)"))sql", S("(5)")},
      {R"(Format(0, "0;(0);\Z\e\r\o"))", S("Zero")},
      {R"(Format(Null, "#,##0.00;;;Nil"))", S("Nil")},
      {R"(Format(Null, "0.00"))", N},
      {R"(Format(5459.4, "##,##0.00"))", S("5,459.40")},
      {R"(Format(5, "0.00%"))", S("500.00%")},
      {R"(Format(0.5, "0.00E+00"))", S("5.00E-01")},
      {R"(Format(5, "0.00E-00"))", S("5.00E00")},
      {R"(Format(100000000, "##0,,"))", S("100")},
      {R"(Format(0.5))", S("0.5")},
      {R"(Format(1, "0", 1))", S("1")},
      {R"(Format(#1/27/1993#, "q"))", S("1")},
      {R"(Format(#1/27/1993#, "w"))", S("4")},
      {R"(Format(#1/27/1993#, "w", 2))", S("3")},
      {R"(Format(#1/27/1993#, "ww"))", S("5")},
      {R"(Format(#1/1/2000#, "ww", 2, 2))", S("52")},
      {R"(Format(#1/27/1993#, "y"))", S("27")},
      {R"(Format(#1/27/1993 5:04:23 PM#, "c"))", S("01/27/1993 5:04:23 PM")},
      {R"(Format(#1/27/1993#, "ddddd"))", S("01/27/1993")},
      {R"(Format(#1/27/1993#, "dddddd"))", S("Wednesday, January 27, 1993")},
      {R"(Format(#5:04:23 PM#, "ttttt"))", S("5:04:23 PM")},
      {R"(Format(#5:04:23 PM#, "hh:mm:ss AMPM"))", S("05:04:23 PM")},
      {R"(Format(#5:04:23 PM#, "h:nn a/p"))", S("5:04 p")},
      {R"(Format(#1/27/1993#, "dddd, mmm d yyyy"))", S("Wednesday, Jan 27 1993")},
      {R"(Format(#1/27/1993#, "\Y\e\a\r yyyy"))", S("Year 1993")},
      {R"(Format(#1/27/1993#, """Day ""d"))", S("Day 27")},
      {R"(Format("x", ">"))", S("X")},
      {R"(Format("HELLO", "<"))", S("hello")},
      {R"(Format("8888888", "(@@@)&&&-&&&&"))", S("(   )888-8888")},
      {R"(Format("abc", "!@@@@@"))", S("abc  ")},
      {R"(Format("1/2/1850", "yyyy"))", S("1850")},
      {R"(Format("x", "Short Date"))", S("x")},
      {R"(Format(1E10, "yyyy"))", {}, kOverflow},
      {R"(Format(#1/1/2000#, "w", 8))", {}, kInvalidCall},
      {R"(Format(#1/1/2000#, "ww", 1, 4))", {}, kInvalidCall},
      {R"(Format(#1/1/2000#, "w", Null))", {}, kNull},
      // A format whose text would be past the cap on values.
      {R"(Len(Format(#1/27/1993#, String(7000000, "c"))))", {}, kTooBig},
      // FormatNumber, FormatCurrency, FormatPercent and FormatDateTime:
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/formatnumber-function
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/formatdatetime-function
      {"FormatNumber(20000)", S("20,000.00")},
      {"FormatNumber(0.2, 2, 0)", S(".20")},
      {"FormatNumber(-50, 1, -1, -1)", S("(50.0)")},
      {"FormatNumber(10000000, 1, -1, -1, 0)", S("10000000.0")},
      {R"(FormatNumber("8012.36"))", S("8,012.36")},
      {"FormatCurrency(10456.45)", S("$10,456.45")},
      {"FormatCurrency(-10456.45)", S("($10,456.45)")},
      {"FormatPercent(0.8)", S("80.00%")},
      {"FormatPercent(0.8, 0)", S("80%")},
      {"FormatNumber(Null)", {}, kNull},
      {R"(FormatNumber("x"))", {}, kMismatch},
      {"FormatNumber(1, -2)", {}, kInvalidCall},
      {"FormatNumber(1, Null)", {}, kNull},
      {"FormatNumber(1, 2, 3, 4, 5, 6)", {}, kArguments},
      {"FormatDateTime(#1/27/1993 5:04:23 PM#)", S("01/27/1993 5:04:23 PM")},
      {"FormatDateTime(#1/27/1993 5:04:23 PM#, 1)", S("Wednesday, January 27, 1993")},
      {"FormatDateTime(#1/27/1993 5:04:23 PM#, 2)", S("01/27/1993")},
      {"FormatDateTime(#1/27/1993 5:04:23 PM#, 3)", S("5:04:23 PM")},
      {"FormatDateTime(#1/27/1993 5:04:23 PM#, 4)", S("17:04")},
      {"FormatDateTime(#1/27/1993#, 5)", {}, kInvalidCall},
      {R"(FormatDateTime("x"))", {}, kMismatch},
      {"FormatDateTime(Null)", {}, kNull},
      {"FormatDateTime()", {}, kArguments},
      // The "$" forms: the plain functions with text results, so a Null
      // argument raises 94 (the Variant forms "allow Null to be propagated"):
      // https://learn.microsoft.com/office/vba/Language/concepts/getting-started/returning-strings-from-functions
      {R"(Left$("abc", 2))", S("ab")},
      {R"(Right$("abc", 2))", S("bc")},
      {R"(Mid$("abcdef", 2, 3))", S("bcd")},
      {R"(Mid$("abcdef", 5))", S("ef")},
      {R"(Trim$("  a  "))", S("a")},
      {R"(LTrim$("  a  "))", S("a  ")},
      {R"(RTrim$("  a  "))", S("  a")},
      {R"(UCase$("aé"))", S("AÉ")},
      {R"(LCase$("AÉ"))", S("aé")},
      {"Str$(5)", S(" 5")},
      {"Chr$(65)", S("A")},
      {"Space$(2)", S("  ")},
      {R"(String$(3, "x"))", S("xxx")},
      {R"(Format$(0.5, "0.00"))", S("0.50")},
      {R"(Format$(Null, "0;;;\N\i\l"))", S("Nil")},
      {"Left$(Null, 1)", {}, kNull},
      {"UCase$(Null)", {}, kNull},
      {"Str$(Null)", {}, kNull},
      {"String$(2, Null)", {}, kNull},
      {R"(Format$(Null, "0"))", {}, kNull},
      {R"(Mid$("abc"))", {}, kArguments},
      {R"(Left$("abc", 1, 2))", {}, kArguments},
      // Oct, Atn, CCur and CByte.
      {"Oct(8)", S("10")},
      {"Oct(-1)", S("177777")},
      {"Oct(-32769)", S("37777677777")},
      {"Oct(Null)", N},
      {R"(Oct("x"))", {}, kMismatch},
      {"Atn(1) * 4", D(std::atan(1.0) * 4)},
      {"Atn(Null)", N},
      {"CCur(1.23456)", D(1.2346)},
      {R"(CCur("12.5"))", D(12.5)},
      {"CCur(1E16)", {}, kOverflow},
      {"CCur(Null)", {}, kNull},
      {"CByte(255.4)", L(255)},
      {"CByte(2.5)", L(2)},
      {"CByte(256)", {}, kOverflow},
      {"CByte(-1)", {}, kOverflow},
      {"CByte(Null)", {}, kNull},
      {R"(CByte("x"))", {}, kMismatch},
      // TimeSerial, TimeValue, CVDate, MonthName, WeekdayName.
      {"TimeSerial(17, 4, 23)", At(1899, 12, 30, 17, 4, 23)},
      {"TimeSerial(12 - 6, -15, 0)", At(1899, 12, 30, 5, 45)},
      {"TimeSerial(25, 0, 0)", At(1899, 12, 31, 1)},
      {"TimeSerial(0, -1, 0)", At(1899, 12, 29, 23, 59)},
      {"TimeSerial(Null, 0, 0)", N},
      {"TimeSerial(40000, 0, 0)", {}, kOverflow},
      {R"(TimeSerial("x", 0, 0))", {}, kMismatch},
      {"TimeSerial(1, 2)", {}, kArguments},
      {R"(TimeValue("4:35:17 PM"))", At(1899, 12, 30, 16, 35, 17)},
      {R"(TimeValue("1/2/1850 6:00 AM"))", At(1899, 12, 30, 6)},
      {"TimeValue(Null)", N},
      {R"(TimeValue("x"))", {}, kMismatch},
      {R"(CVDate("1/2/1850"))", D(-18259)},
      {"CVDate(Null)", N},
      {R"(CVDate("x"))", {}, kMismatch},
      {"MonthName(1)", S("January")},
      {"MonthName(12, True)", S("Dec")},
      {"MonthName(2, 0)", S("February")},
      {"MonthName(13)", {}, kInvalidCall},
      {"MonthName(Null)", {}, kNull},
      {"MonthName()", {}, kArguments},
      {"WeekdayName(1)", S("Sunday")},
      {"WeekdayName(7, True)", S("Sat")},
      {"WeekdayName(1, False, 2)", S("Monday")},
      {"WeekdayName(7, 0, 2)", S("Sunday")},
      {"WeekdayName(0)", {}, kInvalidCall},
      {"WeekdayName(1, 0, 8)", {}, kInvalidCall},
      // StrReverse and StrConv.
      {R"(StrReverse("abc"))", S("cba")},
      {R"(StrReverse(""))", S("")},
      {"StrReverse(123)", S("321")},
      {"StrReverse(Null)", {}, kNull},
      {R"(StrConv("mary o'brien-SMITH", 3))", S("Mary O'brien-smith")},
      {R"(StrConv("abc", 1))", S("ABC")},
      {R"(StrConv("ABC", 2))", S("abc")},
      {R"(StrConv("ab", 128))", S("扡")},
      {R"(StrConv(StrConv("ab", 128), 64))", S("ab")},
      {R"(Len(StrConv("ab", 64)))", L(4)},
      {"StrConv(Null, 1)", N},
      {R"(StrConv("a", 4))", {}, kInvalidCall},
      {R"(StrConv("a", 192))", {}, kInvalidCall},
      {R"(StrConv("a", Null))", {}, kNull},
      {R"(StrConv("a"))", {}, kArguments},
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
      {R"(Format(1, "0", 1, 1, 1))", {}, kArguments},
      {R"(Date("now"))", {}, kArguments},
      {R"(Time("now"))", {}, kArguments},
  };
  return cases;
}

const std::vector<JetFunctionCase>& JetPathFunctionCases() {
  static const std::vector<JetFunctionCase> cases = {
      // Abs with Jet's rules (text is read as a number, 13 when it is not).
      {"Abs(-5)", L(5)},
      {"Abs(-2.5)", D(2.5)},
      {R"(Abs("-3"))", D(3)},
      {"Abs(Null)", N},
      {R"(Abs("x"))", {}, kMismatch},
      {"Abs(1, 2)", {}, kArguments},
      // Hex: 16 bits for a whole number that fits them, else 32:
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/hex-function
      {"Hex(255)", S("FF")},
      {"Hex(-1)", S("FFFF")},
      {"Hex(-32769)", S("FFFF7FFF")},
      {"Hex(65536)", S("10000")},
      {"Hex(-1.5)", S("FFFFFFFE")},
      {"Hex(2.5)", S("2")},
      {R"(Hex("255"))", S("FF")},
      {"Hex(Null)", N},
      {"Hex(2147483648)", {}, kOverflow},
      {R"(Hex("x"))", {}, kMismatch},
      {"Hex(1, 2)", {}, kArguments},
      // Exp, Log and the trigonometric functions.
      {"Exp(0)", D(1)},
      {"Exp(1)", D(std::exp(1.0))},
      {"Exp(Null)", N},
      {"Exp(710)", {}, kOverflow},
      {"Log(1)", D(0)},
      {"Log(Exp(2))", D(std::log(std::exp(2.0)))},
      {"Log(0)", {}, kInvalidCall},
      {"Log(-1)", {}, kInvalidCall},
      {"Log(2, 8)", {}, kArguments},
      {"Sin(0)", D(0)},
      {"Cos(0)", D(1)},
      {"Tan(1)", D(std::tan(1.0))},
      {"Cos(Null)", N},
      {R"(Sin("x"))", {}, kMismatch},
      {"Tan()", {}, kArguments},
      // Replace: the text from start on, binary unless told otherwise:
      // https://learn.microsoft.com/office/vba/language/reference/user-interface-help/replace-function
      {R"(Replace("abcabc", "b", "x"))", S("axcaxc")},
      {R"(Replace("abcabc", "b", "x", 3))", S("caxc")},
      {R"(Replace("abcabc", "b", "x", 1, 1))", S("axcabc")},
      {R"(Replace("aBc", "b", "x"))", S("aBc")},
      {R"(Replace("aBc", "b", "x", 1, -1, 1))", S("axc")},
      {R"(Replace("abc", "", "x"))", S("abc")},
      {R"(Replace("abc", "b", ""))", S("ac")},
      {R"(Replace("abc", "b", "x", 5))", S("")},
      {R"(Replace("aaa", "aa", "b"))", S("ba")},
      {R"(Replace("abc", "b", "x", 1, 0))", S("abc")},
      {R"(Replace(Null, "a", "b"))", {}, kNull},
      {R"(Replace("a", Null, "b"))", {}, kNull},
      {R"(Replace("a", "a", "b", 0))", {}, kInvalidCall},
      {R"(Replace("a", "a", "b", 1, -2))", {}, kInvalidCall},
      {R"(Replace("a", "a", "b", 1, -1, 3))", {}, kInvalidCall},
      {R"(Replace("a", "a"))", {}, kArguments},
      {R"(Len(Replace(String(1000, "a"), "a", String(70000, "b"))))", {}, kTooBig},
  };
  return cases;
}

namespace {

// The names under which the obituary file's dialect calls the engine's own
// function, and the operators its own SQL reads otherwise: a case that uses
// one is Jet's alone, and the obituary file's answers to such calls are
// tested against the engine itself.
bool CallsWhatTheEngineAnswers(const QString& expression) {
  static const QRegularExpression engine(
      QStringLiteral(R"(\b(round|date|time|trim|ltrim|rtrim|instr|replace|abs|hex|exp|log|sin|cos|tan|)"
                     R"(printf|random|char|sqrt|julianday|strftime|min|max|like|glob)\s*\()"),
      QRegularExpression::CaseInsensitiveOption);
  // And "/" of two whole numbers divides as whole numbers in SQLite.
  static const QRegularExpression dates(QStringLiteral("#[^#]*#"));
  static const QRegularExpression wholeDivision(QStringLiteral(R"((^|[^\d.])\d+\s*/\s*\d+($|[^\d.]))"));
  return engine.match(expression).hasMatch() ||
         QString(expression).remove(dates).contains(wholeDivision);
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
                            CaseDialect dialect, const std::vector<JetFunctionCase>& cases) {
  for (const JetFunctionCase& c : cases) {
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
