// The text form of Format: character placeholders filled from the right
// (or from the left after "!"), upper or lower case, and the literal text
// of the section in its place.
#include "platform/vb/FormatForms.h"
#include "platform/vb/FormatTokens.h"

#include <algorithm>

namespace vb::fmt {

namespace {

qsizetype Clamp(qsizetype v, qsizetype high) { return std::clamp<qsizetype>(v, 0, high); }

}  // namespace

void WriteText(QStringView section, const QString& text, BudgetedText& out) {
  const Contents l = ContentsOf(section, out);
  const QString value = l.caseChange == 0 ? text : l.caseChange > 0 ? UpperCase(text, out) : LowerCase(text, out);
  const qsizetype n = l.textPlaceholders, length = value.size();
  // Right to left, the characters are right-aligned on the placeholders and
  // the first takes those beyond them; left to right, the last does.
  const qsizetype shift = l.leftToRight ? 0 : length - n;
  qsizetype placed = 0;
  Tokens tokens(section, out);
  Token t;
  while (tokens.Next(&t)) {
    switch (t.kind) {
      case Kind::At:
      case Kind::Amp: {
        const qsizetype from = Clamp(placed == 0 && !l.leftToRight ? 0 : placed + shift, length);
        const qsizetype to = Clamp(placed + t.count == n && l.leftToRight ? length : placed + t.count + shift, length);
        const qsizetype shown = std::max<qsizetype>(to - from, 0);
        const qsizetype empty = std::max<qsizetype>(t.count - std::min(shown, t.count), 0);
        const QStringView blanks = t.kind == Kind::At ? u" " : u"";
        if (!l.leftToRight) out.AppendRepeated(blanks, empty);
        out.Append(QStringView(value).mid(from, shown));
        if (l.leftToRight) out.AppendRepeated(blanks, empty);
        placed += t.count;
        break;
      }
      case Kind::Lower:
      case Kind::Upper:
      case Kind::LeftToRight: break;
      default: t.AppendSource(out);
    }
  }
  // Without placeholders the text follows the section's literal text.
  if (n == 0) out.Append(value);
}

}  // namespace vb::fmt
