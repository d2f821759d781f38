#pragma once
// The calendar the platform's date functions and Format share: days of the
// week and weeks of the year counted from a chosen first day and first
// week, and the English names of months and days.
#include <QDate>
#include <QString>

namespace vb {

// The day of the week, 1 for `firstDay` (1 Sunday ... 7 Saturday).
int DayOfWeek(const QDate& d, int firstDay);

// The first day of the week that holds `d`.
QDate WeekStart(const QDate& d, int firstDay);

// The week of the year: 1 from the first day of week 1, which is the week
// of 1 January (`firstWeek` 1), the first week with at least four days of
// the year (2) or the first whole week (3). A day before week 1 is in the
// last week of the year before, and with weeks counted from the first
// four-day or whole week the last days of December may be in week 1 of
// the next year. Counted from the week of 1 January, 31 December can be in
// week 54.
int WeekOfYear(const QDate& d, int firstDay, int firstWeek);

// "January" ... "December" for 1 to 12, "Jan" ... "Dec" abbreviated.
QString MonthName(int month, bool abbreviate);

// "Sunday" ... "Saturday" for 1 (Sunday) to 7, "Sun" ... "Sat" abbreviated.
QString DayName(int dayFromSunday, bool abbreviate);

}  // namespace vb
