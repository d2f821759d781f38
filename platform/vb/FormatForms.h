#pragma once
// The three forms of a Format section (FormatNumbers.cpp, FormatDates.cpp,
// FormatText.cpp), each writing one value by one section.
#include "platform/vb/TextBudget.h"

#include <QString>

namespace vb::fmt {

// A number by a number section: 0 # . , % E+ E- e+ e- and literal text.
// `withSign`: a negative value that does not round to zero gets a leading
// "-" (the only or the positive section); otherwise the sign is the
// section's business.
void WriteNumber(QStringView section, double value, bool withSign, BudgetedText& out);

// A section's text as it stands, quotes and backslashes resolved (the
// Null section of a number format).
void WriteAsText(QStringView section, BudgetedText& out);

// A date serial by a date section. The first day of the week (1 Sunday ...
// 7 Saturday) and first week of the year (1 to 3) are those of "w" and
// "ww".
void WriteDate(QStringView section, double serial, int firstDayOfWeek, int firstWeekOfYear, BudgetedText& out);

// A text by a text section: @ & < > ! and literal text.
void WriteText(QStringView section, const QString& text, BudgetedText& out);

// The date formats Format knows by name, as date sections.
inline constexpr char16_t kShortDate[] = u"mm/dd/yyyy";
inline constexpr char16_t kLongDate[] = u"dddd, mmmm d, yyyy";
inline constexpr char16_t kMediumDate[] = u"dd-mmm-yy";
inline constexpr char16_t kLongTime[] = u"h:mm:ss AM/PM";
inline constexpr char16_t kMediumTime[] = u"hh:mm AM/PM";
inline constexpr char16_t kShortTime[] = u"hh:mm";

}  // namespace vb::fmt
