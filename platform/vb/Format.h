#pragma once
// The platform's Format function and its relatives FormatNumber,
// FormatCurrency, FormatPercent and FormatDateTime, with U.S. English
// settings: "." for the decimal point, "," for thousands, "$" before
// money, English month and day names, and the short date of DateText
// (mm/dd/yyyy).
#include "platform/vb/TextBudget.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace vb {

// The first day of the week (1 Sunday ... 7 Saturday) and first week of
// the year (1 the week of 1 January, 2 the first with four days of the
// year, 3 the first whole week) for the date letters "w" and "ww".
struct WeekSettings {
  int firstDayOfWeek = 1;
  int firstWeekOfYear = 1;
};

// Format(value, format): the value as text.
//
// Without a format: numbers with a digit before the point (0.5), dates as
// DateText, text as it is.
//
// Named formats (without regard to case): "General Date" (DateText), "Long
// Date" (Wednesday, January 27, 1993), "Medium Date" (27-Jan-93), "Short
// Date" (01/27/1993), "Long Time" (5:04:23 PM), "Medium Time" (05:04 PM),
// "Short Time" (17:04), "General Number" (as without a format), "Currency"
// ($1,234.50, ($1,234.50) below zero), "Fixed" (1234.50), "Standard"
// (1,234.50), "Percent" (50.00%), "Scientific" (1.23E+03), "Yes/No",
// "True/False", "On/Off" (No, False, Off for 0).
//
// Otherwise the format is read in sections separated by ";" and is one of
// three forms: a date form when it has date letters or AM/PM, a text form
// when it has @ & < > or ! and no digit placeholder, else a number form.
//   number form: 0 # . , % E+ E- e+ e-; up to four sections: positive (and
//                all values when alone), negative (shown without the sign),
//                zero, Null; an empty section takes the first one's form.
//                Halves round away from zero, on the number's first 15
//                digits. Commas between digit placeholders group the
//                thousands; those right after the last integer
//                placeholder divide by 1,000 each.
//   date form:   d dd ddd dddd ddddd (short date) dddddd (long date), w ww
//                (by `week`), m mm mmm mmmm (minutes right after an hour),
//                q, y (day of the year) yy yyyy, h hh n nn s ss (12-hour
//                with an AM/PM marker), ttttt (long time), c (DateText),
//                AM/PM am/pm A/P a/p (the marker's half as written), AMPM;
//                sections as in the number form.
//   text form:   @ (a character or a blank), & (a character or nothing),
//                filled from the right unless "!" fills them from the left;
//                < lower case, > upper case (the last one decides); two
//                sections: text, and the empty text. Without placeholders
//                the text follows the format's literal text.
// Everything else is literal text; "..." and \x quote. A number form reads
// text as a number and a date form reads it as a date (or a number as a
// serial); text that cannot be read so comes back unchanged. A serial
// outside the dates raises 6.
//
// Null gives Null, except with a format of four sections: the fourth
// section's text as it stands ("#,##0.00;;;Nil" gives "Nil").
//
// The budget (none: no bounds) caps the text made (3035) and sees the work
// as the format is read and the text made, so that a format of megabytes
// ends within its caller's limits.
Variant Format(const Variant& value, const QString& format = QString(), WeekSettings week = {},
               TextBudget* budget = nullptr);

// The optional arguments of FormatNumber, FormatCurrency and FormatPercent:
// decimals (-1: the setting, 2; below -1 raises 5), and for the leading
// zero below 1, parentheses around a negative value and thousands groups
// -2 for the setting (U.S.: a leading zero, groups, parentheses for money
// only), 0 for no and any other value for yes.
struct NumberStyle {
  int32_t decimals = -1;
  int32_t leadingDigit = -2;
  int32_t parentheses = -2;
  int32_t groups = -2;
};

// FormatNumber(1234.5) is "1,234.50"; FormatCurrency: "$1,234.50",
// "($1,234.50)"; FormatPercent(0.8): "80.00%". The value must be a number,
// or text that reads as one (else 13).
QString FormatNumber(const Variant& value, NumberStyle style = {}, TextBudget* budget = nullptr);
QString FormatCurrency(const Variant& value, NumberStyle style = {}, TextBudget* budget = nullptr);
QString FormatPercent(const Variant& value, NumberStyle style = {}, TextBudget* budget = nullptr);

// FormatDateTime(date, named): 0 DateText, 1 long date, 2 short date, 3
// long time, 4 short time (hh:mm); any other raises 5. The date is a
// serial, a date or text that reads as a date (else 13).
QString FormatDateTime(const Variant& date, int32_t namedFormat = 0);

}  // namespace vb
