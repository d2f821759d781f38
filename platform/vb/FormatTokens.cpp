#include "platform/vb/FormatTokens.h"

#include <algorithm>

namespace vb::fmt {

namespace {

bool StartsWithNoCase(QStringView s, qsizetype at, const char* word) {
  return s.mid(at).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

bool IsDateLetter(char16_t lower) {
  switch (lower) {
    case u'd': case u'm': case u'y': case u'h': case u'n': case u's': case u'w': case u'q': case u'c':
      return true;
    default: return false;
  }
}

// The kind of a placeholder character of the number and text forms.
bool PlaceholderKind(QChar c, Kind* kind) {
  switch (c.unicode()) {
    case u'0': *kind = Kind::Zero; return true;
    case u'#': *kind = Kind::Hash; return true;
    case u'.': *kind = Kind::Point; return true;
    case u',': *kind = Kind::Comma; return true;
    case u'%': *kind = Kind::Percent; return true;
    case u'@': *kind = Kind::At; return true;
    case u'&': *kind = Kind::Amp; return true;
    case u'<': *kind = Kind::Lower; return true;
    case u'>': *kind = Kind::Upper; return true;
    case u'!': *kind = Kind::LeftToRight; return true;
    default: return false;
  }
}

const char* const kAmPmMarkers[] = {"AM/PM", "AMPM", "A/P"};

// The length of the AM/PM marker at `at`, or 0.
qsizetype AmPmAt(QStringView s, qsizetype at) {
  for (const char* marker : kAmPmMarkers) {
    if (StartsWithNoCase(s, at, marker)) return static_cast<qsizetype>(qstrlen(marker));
  }
  return 0;
}

bool ExponentAt(QStringView s, qsizetype at) {
  return (s[at] == u'E' || s[at] == u'e') && at + 2 < s.size() && (s[at + 1] == u'+' || s[at + 1] == u'-') &&
         (s[at + 2] == u'0' || s[at + 2] == u'#');
}

// A character that begins no token of its own: plain text.
bool IsPlain(QStringView s, qsizetype at) {
  const QChar c = s[at];
  Kind kind = Kind::Literal;
  if (c == u'"' || c == u'\\' || PlaceholderKind(c, &kind)) return false;
  const char16_t lower = c.toLower().unicode();
  if (IsDateLetter(lower) || lower == u't') return false;
  return AmPmAt(s, at) == 0 && !ExponentAt(s, at);
}

}  // namespace

void Token::AppendSource(BudgetedText& out) const { out.Append(text); }

void Tokens::Advance(qsizetype n) {
  i_ += n;
  work_.Work(static_cast<size_t>(n));
}

bool Tokens::Next(Token* t) {
  if (i_ >= s_.size()) return false;
  *t = Token();
  const QChar c = s_[i_];
  if (c == u'"') {
    const qsizetype close = s_.indexOf(u'"', i_ + 1);
    const qsizetype end = close < 0 ? s_.size() : close;
    t->text = s_.mid(i_ + 1, end - i_ - 1);
    Advance(std::min(end + 1, s_.size()) - i_);
    return true;
  }
  if (c == u'\\') {
    t->text = s_.mid(i_ + (i_ + 1 < s_.size() ? 1 : 0), 1);
    Advance(std::min<qsizetype>(2, s_.size() - i_));
    return true;
  }
  if (const qsizetype n = AmPmAt(s_, i_)) {
    *t = {Kind::AmPm, 1, 0, s_.mid(i_, n)};
    Advance(n);
    return true;
  }
  if (ExponentAt(s_, i_)) {
    *t = {Kind::Exponent, 1, 0, s_.mid(i_, 2)};
    Advance(2);
    return true;
  }
  const char16_t lower = c.toLower().unicode();
  Kind kind = Kind::Literal;
  const bool placeholder = PlaceholderKind(c, &kind);
  if (placeholder || IsDateLetter(lower) || lower == u't') {
    // A run of one placeholder (every "." stands alone) or of one letter.
    qsizetype j = i_ + 1;
    if (!placeholder || kind != Kind::Point) {
      while (j < s_.size() && (placeholder ? s_[j] == c : s_[j].toLower() == lower)) ++j;
    }
    const qsizetype n = j - i_;
    if (placeholder) *t = {kind, n, 0, s_.mid(i_, n)};
    else if (lower != u't' || n >= 5) *t = {Kind::Date, n, lower, s_.mid(i_, n)};  // "ttttt" is the long time
    else t->text = s_.mid(i_, n);                                                  // a shorter run plain text
    Advance(n);
    return true;
  }
  qsizetype j = i_ + 1;
  while (j < s_.size() && IsPlain(s_, j)) ++j;
  t->text = s_.mid(i_, j - i_);
  Advance(j - i_);
  return true;
}

Sections SplitSections(QStringView format, BudgetedText& work) {
  Sections out;
  qsizetype start = 0;
  bool quoted = false;
  qsizetype i = 0;
  for (; i < format.size() && out.count < 3; ++i) {
    const QChar c = format[i];
    if (c == u'"') quoted = !quoted;
    else if (c == u'\\' && !quoted) ++i;
    else if (c == u';' && !quoted) {
      out.part[out.count++] = format.mid(start, i - start);
      start = i + 1;
    }
    work.Work(1);
  }
  // The last section read runs to the next ";" outside quotes or the end.
  qsizetype end = i;
  for (; end < format.size(); ++end) {
    const QChar c = format[end];
    if (c == u'"') quoted = !quoted;
    else if (c == u'\\' && !quoted) ++end;
    else if (c == u';' && !quoted) break;
    work.Work(1);
  }
  out.part[out.count++] = format.mid(start, std::min(end, format.size()) - start);
  return out;
}

Contents ContentsOf(QStringView section, BudgetedText& work) {
  Contents c;
  Tokens tokens(section, work);
  Token t;
  while (tokens.Next(&t)) {
    switch (t.kind) {
      case Kind::Date:
      case Kind::AmPm: c.date = true; break;
      case Kind::At:
      case Kind::Amp:
        c.textPlaceholders += t.count;
        c.text = true;
        break;
      case Kind::Lower:
      case Kind::Upper:
        c.caseChange = t.kind == Kind::Upper ? 1 : -1;
        c.text = true;
        break;
      case Kind::LeftToRight:
        c.leftToRight = true;
        c.text = true;
        break;
      case Kind::Zero:
      case Kind::Hash: c.digits = true; break;
      default: break;
    }
  }
  return c;
}

}  // namespace vb::fmt
