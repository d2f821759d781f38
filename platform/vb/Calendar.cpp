#include "platform/vb/Calendar.h"

namespace vb {

namespace {

// The first day of week 1 of a year.
QDate FirstWeekStart(int year, int firstDay, int firstWeek) {
  const QDate jan1(year, 1, 1);
  const QDate start = WeekStart(jan1, firstDay);
  if (firstWeek == 1) return start;
  const qint64 daysInYear = 7 - start.daysTo(jan1);
  return daysInYear >= (firstWeek == 2 ? 4 : 7) ? start : start.addDays(7);
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

QString Named(const char* name, bool abbreviate) {
  const QString full = QLatin1String(name);
  return abbreviate ? full.left(3) : full;
}

}  // namespace

int DayOfWeek(const QDate& d, int firstDay) {
  const int fromSunday = d.dayOfWeek() % 7 + 1;  // Qt counts Monday as 1, Sunday as 7
  return (fromSunday - firstDay + 7) % 7 + 1;
}

QDate WeekStart(const QDate& d, int firstDay) { return d.addDays(1 - DayOfWeek(d, firstDay)); }

int WeekOfYear(const QDate& d, int firstDay, int firstWeek) {
  QDate first = FirstWeekStart(d.year(), firstDay, firstWeek);
  if (d < first) first = FirstWeekStart(d.year() - 1, firstDay, firstWeek);
  else if (firstWeek != 1 && d >= FirstWeekStart(d.year() + 1, firstDay, firstWeek)) return 1;
  return static_cast<int>(first.daysTo(WeekStart(d, firstDay)) / 7 + 1);
}

QString MonthName(int month, bool abbreviate) { return Named(kMonthNames[month - 1], abbreviate); }

QString DayName(int dayFromSunday, bool abbreviate) { return Named(kDayNames[dayFromSunday - 1], abbreviate); }

}  // namespace vb
