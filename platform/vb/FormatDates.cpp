// The date form of Format: the date and time letters, AM/PM markers and
// the literal text of the section in its place.
#include "platform/vb/Calendar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/FormatForms.h"
#include "platform/vb/FormatTokens.h"

#include <QDateTime>
#include <span>

namespace vb::fmt {

namespace {

QString Padded(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }
QString Number(int n, qsizetype width) { return width >= 2 ? Padded(n, 2) : QString::number(n); }

int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// The lengths a run of each letter is read in, longest first ("yyy" is
// "yy" then "y", "dddddddd" is "dddddd" then "dd").
std::span<const qsizetype> PieceLengths(char16_t letter) {
  static constexpr qsizetype kDays[] = {6, 5, 4, 3, 2, 1}, kMonths[] = {4, 3, 2, 1}, kYears[] = {4, 2, 1},
                             kPairs[] = {2, 1}, kTimes[] = {5}, kOne[] = {1};
  switch (letter) {
    case u'd': return kDays;
    case u'm': return kMonths;
    case u'y': return kYears;
    case u'h': case u'n': case u's': case u'w': return kPairs;
    case u't': return kTimes;
    default: return kOne;
  }
}

bool HasAmPm(QStringView section, BudgetedText& work) {
  Tokens tokens(section, work);
  Token t;
  while (tokens.Next(&t)) {
    if (t.kind == Kind::AmPm) return true;
  }
  return false;
}

class DateWriter {
 public:
  DateWriter(double serial, int firstDay, int firstWeek, bool twelveHour, BudgetedText& out)
      : serial_(serial), firstDay_(firstDay), firstWeek_(firstWeek), twelveHour_(twelveHour), out_(out) {
    const QDateTime dt = SerialToDateTime(serial);
    d_ = dt.date();
    t_ = dt.time();
  }

  void Run(QStringView section) {
    Tokens tokens(section, out_);
    Token t;
    while (tokens.Next(&t)) {
      if (t.kind == Kind::Date) {
        Letters(t.letter, t.count);
        afterHour_ = t.letter == u'h';
      } else if (t.kind == Kind::AmPm) {
        AmPm(t.text);
      } else {
        t.AppendSource(out_);
      }
    }
  }

 private:
  QString LongTime() const {
    return QString::number(Hour12(t_.hour())) + u':' + Padded(t_.minute(), 2) + u':' + Padded(t_.second(), 2) +
           (t_.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
  }

  // One piece of a run: `letter` `length` times; `minutes` for an "m" or
  // "mm" right after an hour.
  QString Piece(char16_t letter, qsizetype length, bool minutes) const {
    switch (letter) {
      case u'd':
        switch (length) {
          case 1: case 2: return Number(d_.day(), length);
          case 3: case 4: return DayName(DayOfWeek(d_, 1), length == 3);
          case 5: return Padded(d_.month(), 2) + u'/' + Padded(d_.day(), 2) + u'/' + Padded(d_.year(), 4);
          default:
            return DayName(DayOfWeek(d_, 1), false) + QStringLiteral(", ") + MonthName(d_.month(), false) + u' ' +
                   QString::number(d_.day()) + QStringLiteral(", ") + Padded(d_.year(), 4);
        }
      case u'm':
        if (minutes && length <= 2) return Number(t_.minute(), length);
        if (length >= 3) return MonthName(d_.month(), length == 3);
        return Number(d_.month(), length);
      case u'y':
        if (length == 4) return Padded(d_.year(), 4);
        if (length == 2) return Padded(d_.year() % 100, 2);
        return QString::number(d_.dayOfYear());
      case u'h': return Number(twelveHour_ ? Hour12(t_.hour()) : t_.hour(), length);
      case u'n': return Number(t_.minute(), length);
      case u's': return Number(t_.second(), length);
      case u'w': return QString::number(length == 2 ? WeekOfYear(d_, firstDay_, firstWeek_) : DayOfWeek(d_, firstDay_));
      case u'q': return QString::number((d_.month() - 1) / 3 + 1);
      case u'c': return DateText(DateValue{serial_});
      default: return LongTime();  // ttttt
    }
  }

  // A run of one letter, read in the longest pieces the letter has; a run
  // of one piece repeated is written without making each piece again.
  void Letters(char16_t letter, qsizetype count) {
    bool first = true;
    for (const qsizetype length : PieceLengths(letter)) {
      if (count < length) continue;
      if (first && letter == u'm' && afterHour_ && length <= 2) {
        out_.Append(Piece(letter, length, true));
        count -= length;
      }
      first = false;
      out_.AppendRepeated(Piece(letter, length, false), count / length);
      count %= length;
    }
    if (count > 0) out_.AppendRepeated(QString(QChar(letter)), count);  // "tttt" after a "ttttt"
  }

  // AM/PM and A/P give the half of the marker as written, AMPM the
  // system's "AM" or "PM".
  void AmPm(QStringView marker) {
    const bool pm = t_.hour() >= 12;
    const qsizetype slash = marker.indexOf(u'/');
    if (slash < 0) return out_.Append(pm ? u"PM" : u"AM");
    out_.Append(pm ? marker.mid(slash + 1) : marker.left(slash));
  }

  const double serial_;
  const int firstDay_, firstWeek_;
  const bool twelveHour_;
  BudgetedText& out_;
  QDate d_;
  QTime t_;
  bool afterHour_ = false;
};

}  // namespace

void WriteDate(QStringView section, double serial, int firstDayOfWeek, int firstWeekOfYear, BudgetedText& out) {
  const bool twelveHour = HasAmPm(section, out);
  DateWriter(serial, firstDayOfWeek, firstWeekOfYear, twelveHour, out).Run(section);
}

}  // namespace vb::fmt
