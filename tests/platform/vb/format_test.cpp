// Dates read from text (date literals, CDate) and Format with its
// relatives, as the published references of the platform's Format function
// describe them, with U.S. English settings (the short date is DateText's,
// mm/dd/yyyy).
#include "platform/vb/DateParsing.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "tests/testkit/Errors.h"
#include "tests/testkit/Printing.h"

#include <gtest/gtest.h>

#include <optional>

using testutil::ErrorOf;
using vb::DateFromText;
using vb::DateValue;
using vb::Format;
using vb::Variant;

namespace {

TEST(DateFromText, ReadsTheFormsPeopleWrite) {
  const double jan2nd1850 = -18259;
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"1/2/1850", jan2nd1850},
      {"01-02-1850", jan2nd1850},
      {"01.02.1850", jan2nd1850},  // dots separate a date as blanks and dashes do
      {"04.28.14", 41757},
      {"1850-01-02", jan2nd1850},
      {"1850/1/2", jan2nd1850},
      {"2 Jan 1850", jan2nd1850},
      {"2-jan-1850", jan2nd1850},
      {"2 January 1850", jan2nd1850},
      {"January 2, 1850", jan2nd1850},
      {"Jan 2 1850", jan2nd1850},
      {"Sept 1, 1850", jan2nd1850 + 242},
      {"  1/2/1850  ", jan2nd1850},
      {"1/2/1850 6:00 AM", jan2nd1850 - 0.25},  // the time counts forward before 1900
      {"12/31/1899 6:00 PM", 1.75},
      {"1/2/50", 18265},  // 2-digit years: 1950
      {"1/2/29", 47120},  // ... but 2029
      {"10:30", 0.4375},
      {"10 PM", 22.0 / 24},
      // A first number that cannot be a month is the day.
      {"13/1/1850", jan2nd1850 + 11},
      {"13/1/2024", 45304},
      {"31.12.1999", 36525},
      {"2/30/1850", std::nullopt},
      {"13/13/1850", std::nullopt},
      {"1/2.1850", std::nullopt},
      {"1/2/1850 25:00", std::nullopt},
      {"Foo 2, 1850", std::nullopt},
      {"1/2/99999", std::nullopt},
      {"1850", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, serial] : cases) EXPECT_EQ(DateFromText(QString::fromUtf8(text)), serial) << text;
}

struct FormatCase {
  Variant value;
  const char* format;
  const char* text;
};

void ExpectFormats(std::initializer_list<FormatCase> cases, vb::WeekSettings week = {}) {
  for (const FormatCase& c : cases) {
    Variant got;
    const int error = ErrorOf([&] { got = Format(c.value, QString::fromUtf8(c.format), week); });
    EXPECT_EQ(error, 0) << c.format;
    EXPECT_EQ(got, Variant(QString::fromUtf8(c.text))) << c.format;
  }
}

// 27 January 1993 and 17:04:23, the dates of the Format function's own
// examples; 7 December 1958 20:50:35, of the date/time formats' examples.
const Variant kDate(DateValue{33996});
const Variant kTime(DateValue{(17 * 3600 + 4 * 60 + 23) / 86400.0});
const Variant kDateAndTime(DateValue{33996 + (17 * 3600 + 4 * 60 + 23) / 86400.0});
const Variant kDecember7th(DateValue{21526 + (20 * 3600 + 50 * 60 + 35) / 86400.0});

// Format function (Visual Basic for Applications), its examples and named
// formats:
// https://learn.microsoft.com/office/vba/language/reference/user-interface-help/format-function-visual-basic-for-applications
TEST(Format, TheReferenceExamplesAndNamedFormats) {
  ExpectFormats({
      {kTime, "h:m:s", "17:4:23"},
      {kTime, "hh:mm:ss AMPM", "05:04:23 PM"},
      {kDate, "dddd, mmm d yyyy", "Wednesday, Jan 27 1993"},
      {Variant(int32_t{23}), "", "23"},
      {Variant(5459.4), "##,##0.00", "5,459.40"},
      {Variant(334.9), "###0.00", "334.90"},
      {Variant(int32_t{5}), "0.00%", "500.00%"},
      {Variant("HELLO"), "<", "hello"},
      {Variant("This is it"), ">", "THIS IS IT"},
      // Named date and time formats, in any letter case.
      {kDateAndTime, "General Date", "01/27/1993 5:04:23 PM"},
      {kDate, "General Date", "01/27/1993"},
      {kTime, "general date", "5:04:23 PM"},
      {kDateAndTime, "Long Date", "Wednesday, January 27, 1993"},
      {kDateAndTime, "Medium Date", "27-Jan-93"},
      {kDateAndTime, "Short Date", "01/27/1993"},
      {kDate, "SHORT DATE", "01/27/1993"},
      {kDateAndTime, "Long Time", "5:04:23 PM"},
      {kDateAndTime, "Medium Time", "05:04 PM"},
      {kDateAndTime, "Short Time", "17:04"},
      {Variant(33996.0), "short date", "01/27/1993"},   // a number is a serial
      {Variant("January 27, 1993"), "Short Date", "01/27/1993"},
      {Variant("not a date"), "Short Date", "not a date"},
      // Named number formats.
      {Variant(12345.67), "General Number", "12345.67"},
      {Variant(0.5), "General Number", "0.5"},
      {Variant(12345.67), "Currency", "$12,345.67"},
      {Variant(-12345.67), "Currency", "($12,345.67)"},
      {Variant(12345.67), "Fixed", "12345.67"},
      {Variant(0.5), "fixed", "0.50"},
      {Variant(12345.67), "Standard", "12,345.67"},
      {Variant(12345.67), "Percent", "1234567.00%"},
      {Variant(0.5), "percent", "50.00%"},
      {Variant(12345.67), "Scientific", "1.23E+04"},
      {Variant(int32_t{0}), "Yes/No", "No"},
      {Variant(int32_t{-1}), "yes/no", "Yes"},
      {Variant(0.5), "True/False", "True"},
      {Variant(int32_t{0}), "TRUE/FALSE", "False"},
      {Variant(int32_t{2}), "On/Off", "On"},
      {Variant(int32_t{0}), "on/off", "Off"},
      {Variant("7"), "Yes/No", "Yes"},
      {Variant("x"), "Yes/No", "x"},
      // Without a format.
      {Variant(0.5), "", "0.5"},
      {Variant(-0.5), "", "-0.5"},
      {Variant(1.5), "", "1.5"},
      {kDateAndTime, "", "01/27/1993 5:04:23 PM"},
  });
}

// User-defined numeric formats (Format function), its table of examples:
// https://learn.microsoft.com/office/vba/language/reference/user-interface-help/user-defined-numeric-formats-format-function
TEST(Format, UserDefinedNumericFormats) {
  const struct {
    const char* format;
    const char* five;
    const char* minusFive;
    const char* half;
  } table[] = {
      {"", "5", "-5", "0.5"},
      {"0", "5", "-5", "1"},
      {"0.00", "5.00", "-5.00", "0.50"},
      {"#,##0", "5", "-5", "1"},
      {"#,##0.00;;;Nil", "5.00", "-5.00", "0.50"},
      {"$#,##0;($#,##0)", "$5", "($5)", "$1"},
      {"$#,##0.00;($#,##0.00)", "$5.00", "($5.00)", "$0.50"},
      {"0%", "500%", "-500%", "50%"},
      {"0.00%", "500.00%", "-500.00%", "50.00%"},
      {"0.00E+00", "5.00E+00", "-5.00E+00", "5.00E-01"},
      {"0.00E-00", "5.00E00", "-5.00E00", "5.00E-01"},
  };
  for (const auto& row : table) {
    ExpectFormats({{Variant(int32_t{5}), row.format, row.five},
                   {Variant(int32_t{-5}), row.format, row.minusFive},
                   {Variant(0.5), row.format, row.half}});
  }
  EXPECT_EQ(Format(Variant::Null(), "#,##0.00;;;Nil"), Variant("Nil"));
  ExpectFormats({
      {Variant(int32_t{-5}), "0;(0)", "(5)"},
      {Variant(int32_t{0}), "0;(0);\\Z\\e\\r\\o", "Zero"},
      {Variant(int32_t{0}), "$#,##0;;\\Z\\e\\r\\o", "Zero"},
      {Variant(int32_t{-5}), "$#,##0;;\\Z\\e\\r\\o", "-$5"},  // an empty section takes the first one's form
      {Variant(int32_t{5}), "0;(0);\"none\"", "5"},
      {Variant(100000000.0), "##0,,", "100"},  // commas after the digits scale by 1,000 each
      {Variant(1234567.0), "#,##0,", "1,235"},
      {Variant(1234567.0), "0,.00", "1234.57"},
      {Variant(1234567.0), "#,#", "1,234,567"},
      {Variant(12345.0), "0.00E+00", "1.23E+04"},
      {Variant(0.000123), "0.0e-0", "1.2e-4"},
      {Variant(9.999), "0.00E+00", "1.00E+01"},
      {Variant(int32_t{0}), "0.00E+00", "0.00E+00"},
      {Variant(0.256), "0%", "26%"},
      {Variant(3.14159), "0.00", "3.14"},
      {Variant(2.5), "0", "3"},  // halves away from zero
      {Variant(-2.5), "0", "-3"},
      {Variant(1.005), "0.00", "1.01"},
      {Variant(1234567.891), "#,##0", "1,234,568"},
      {Variant(0.5), "#.##", ".5"},
      {Variant(5.0), "#.##", "5."},
      {Variant(1.5), "0.0#", "1.5"},
      {Variant(1.25), "0.0#", "1.25"},
      {Variant(int32_t{7}), "000", "007"},
      {Variant(-0.001), "0.00", "0.00"},
      {Variant(42.0), "$#,##0.00", "$42.00"},
      {Variant(5551234.0), "000-0000", "555-1234"},
      {Variant(5.5), ".00", "5.50"},
      {Variant("12.5"), "0.00", "12.50"},
      {Variant("abc"), "0.00", "abc"},
      {Variant(5.0), "0 \"items\"", "5 items"},
      {Variant(5.0), "\\#0", "#5"},
  });
}

// User-defined date/time formats (Format function), its examples (for
// 7 December 1958, 20:50:35) and its symbols:
// https://learn.microsoft.com/office/vba/language/reference/user-interface-help/user-defined-datetime-formats-format-function
TEST(Format, UserDefinedDateAndTimeFormats) {
  ExpectFormats({
      {kDecember7th, "m/d/yy", "12/7/58"},
      {kDecember7th, "d-mmm", "7-Dec"},
      {kDecember7th, "d-mmmm-yy", "7-December-58"},
      {kDecember7th, "d mmmm", "7 December"},
      {kDecember7th, "mmmm yy", "December 58"},
      {kDecember7th, "hh:mm AM/PM", "08:50 PM"},
      {kDecember7th, "h:mm:ss a/p", "8:50:35 p"},
      {kDecember7th, "h:mm", "20:50"},
      {kDecember7th, "h:mm:ss", "20:50:35"},
      {kDecember7th, "m/d/yy h:mm", "12/7/58 20:50"},
      {kDateAndTime, "q", "1"},
      {kDateAndTime, "w", "4"},  // a Wednesday, counted from Sunday
      {kDateAndTime, "ww", "5"},
      {kDateAndTime, "y", "27"},
      {kDateAndTime, "yy", "93"},
      {kDateAndTime, "yyyy", "1993"},
      {kDateAndTime, "c", "01/27/1993 5:04:23 PM"},
      {kDate, "c", "01/27/1993"},
      {kTime, "c", "5:04:23 PM"},
      {kDateAndTime, "ddddd", "01/27/1993"},
      {kDateAndTime, "dddddd", "Wednesday, January 27, 1993"},
      {kDateAndTime, "ttttt", "5:04:23 PM"},
      {kDateAndTime, "h:nn A/P", "5:04 P"},
      {kDateAndTime, "hh:nn am/pm", "05:04 pm"},
      {kDate, "h:nn AMPM", "12:00 AM"},
      {kDateAndTime, "ddd dd mm", "Wed 27 01"},
      {kDateAndTime, "\\Y\\e\\a\\r\\: yyyy", "Year: 1993"},
      {kDateAndTime, "\"Day \"d", "Day 27"},
      {Variant(-18259.0), "mmmm", "January"},  // a number is a serial
      {Variant("January 2, 1850"), "yyyy-mm-dd", "1850-01-02"},
      {Variant("not a date"), "yyyy", "not a date"},
  });
  // The first day of the week and first week of the year of "w" and "ww".
  ExpectFormats({{kDateAndTime, "w", "3"}, {Variant(DateValue{36526}), "ww", "52"}}, {2, 2});
}

// User-defined string formats (Format function):
// https://learn.microsoft.com/office/vba/language/reference/user-interface-help/user-defined-string-formats-format-function
TEST(Format, UserDefinedStringFormats) {
  ExpectFormats({
      {Variant("abc"), "@@@@@@", "   abc"},
      {Variant("abc"), "!@@@@@@", "abc   "},
      {Variant("abc"), "&&&&&&", "abc"},
      {Variant("8888888"), "(@@@)&&&-&&&&", "(   )888-8888"},
      {Variant("12345"), "@-@", "1234-5"},
      {Variant("12345"), "!@-@", "1-2345"},
      {Variant("ab"), ">@@@", " AB"},
      {Variant("AbC"), "<&&&", "abc"},
      {Variant("x"), ">", "X"},
      {Variant(""), "@;\\e\\m\\p\\t\\y", "empty"},
      {Variant("y"), "@;\\e\\m\\p\\t\\y", "y"},
      {Variant(int32_t{5}), "@@@", "  5"},
  });
  EXPECT_EQ(Format(Variant::Null(), "@;\\e\\m\\p\\t\\y"), Variant::Null());
  EXPECT_EQ(Format(Variant::Null(), "0.00"), Variant::Null());
  EXPECT_EQ(Format(Variant::Null(), "Short Date"), Variant::Null());
}

TEST(Format, DatesOutsideTheCalendarAreOverflow) {
  EXPECT_EQ(ErrorOf([] { Format(Variant(1e10), "yyyy"); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { Format(Variant(1e10), "Long Date"); }), vb::err::Overflow);
}

// FormatNumber, FormatCurrency, FormatPercent, FormatDateTime:
// https://learn.microsoft.com/office/vba/language/reference/user-interface-help/formatnumber-function
TEST(Format, FormatNumberCurrencyPercentAndDateTime) {
  using vb::NumberStyle;
  const struct {
    QString (*function)(const Variant&, NumberStyle, vb::TextBudget*);
    Variant value;
    NumberStyle style;
    const char* text;
  } cases[] = {
      {vb::FormatNumber, Variant(20000.0), {}, "20,000.00"},
      {vb::FormatNumber, Variant(20000.0), {5}, "20,000.00000"},
      {vb::FormatNumber, Variant(0.2), {}, "0.20"},
      {vb::FormatNumber, Variant(0.2), {2, 0}, ".20"},
      {vb::FormatNumber, Variant(-50.0), {}, "-50.00"},
      {vb::FormatNumber, Variant(-50.0), {1, -1, -1}, "(50.0)"},
      {vb::FormatNumber, Variant(10000000.0), {1, -1, -1, 0}, "10000000.0"},
      {vb::FormatNumber, Variant(1234.5), {0}, "1,235"},
      {vb::FormatNumber, Variant("8012.36"), {}, "8,012.36"},
      {vb::FormatCurrency, Variant(10456.45), {}, "$10,456.45"},
      {vb::FormatCurrency, Variant(-10456.45), {}, "($10,456.45)"},
      {vb::FormatCurrency, Variant(-5.0), {0, -2, 0}, "-$5"},
      {vb::FormatPercent, Variant(0.8), {}, "80.00%"},
      {vb::FormatPercent, Variant(12.5), {1}, "1,250.0%"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.function(c.value, c.style, nullptr).toStdString(), c.text) << c.text;
  EXPECT_EQ(ErrorOf([] { vb::FormatNumber(Variant("x")); }), vb::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { vb::FormatNumber(Variant::Null()); }), vb::err::InvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { vb::FormatNumber(Variant(1.0), {-2}); }), vb::err::InvalidProcedureCall);

  const std::pair<int, const char*> dateTimes[] = {{0, "01/27/1993 5:04:23 PM"},
                                                   {1, "Wednesday, January 27, 1993"},
                                                   {2, "01/27/1993"},
                                                   {3, "5:04:23 PM"},
                                                   {4, "17:04"}};
  for (const auto& [named, text] : dateTimes) EXPECT_EQ(vb::FormatDateTime(kDateAndTime, named).toStdString(), text);
  EXPECT_EQ(ErrorOf([] { vb::FormatDateTime(kDate, 5); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([] { vb::FormatDateTime(Variant("x")); }), vb::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { vb::FormatDateTime(Variant::Null()); }), vb::err::InvalidUseOfNull);
}

// A budget that caps the text at `cap` code units and ends the work (with
// 3360, as a statement past its time limit) once `workCap` pieces are done.
class TestBudget : public vb::TextBudget {
 public:
  TestBudget(qsizetype cap, size_t workCap) : cap_(cap), workCap_(workCap) {}
  qsizetype MaxLength() const override { return cap_; }
  void Work(size_t pieces) override {
    done_ += pieces;
    if (done_ > workCap_) vb::Raise(vb::err::QueryTooComplex);
  }
  size_t done() const { return done_; }

 private:
  qsizetype cap_;
  size_t workCap_, done_ = 0;
};

// A format of megabytes is read in time and memory in proportion to it: a
// text past the cap is refused before it is made, and the work is seen as
// it goes, so that the caller can end it.
TEST(Format, LongFormatsStayWithinTheBudget) {
  const QString zeros(1000000, u'0');
  {
    TestBudget ample(1 << 24, size_t(1) << 40);
    const QString text = Format(Variant(int32_t{1}), zeros, {}, &ample).AsString();
    EXPECT_EQ(text.size(), zeros.size());
    EXPECT_TRUE(text.endsWith(QLatin1String("01")));
    EXPECT_GE(ample.done(), size_t(zeros.size()));
  }
  {
    // One "c" is 10 characters: 200,000 of them are past a cap of 1,000,000.
    TestBudget capped(1000000, size_t(1) << 40);
    EXPECT_EQ(ErrorOf([&] { Format(kDate, QString(200000, u'c'), {}, &capped); }), vb::err::ResourceExceeded);
    EXPECT_EQ(ErrorOf([&] { Format(kDate, QString(2000000, u'@'), {}, &capped); }), vb::err::ResourceExceeded);
    EXPECT_EQ(ErrorOf([&] { vb::FormatNumber(Variant(1.0), {2000000}, &capped); }), vb::err::ResourceExceeded);
  }
  for (const QString& format : {zeros, QString(1000000, u'c'), QString(500000, u'\\') + QString(500000, u'x')}) {
    TestBudget shortOfTime(1 << 26, 100000);
    EXPECT_EQ(ErrorOf([&] { Format(kDate, format, {}, &shortOfTime); }), vb::err::QueryTooComplex);
    EXPECT_LT(shortOfTime.done(), size_t(200000));  // ended as soon as the work was past the limit
  }
}

}  // namespace
