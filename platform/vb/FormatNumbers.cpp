// The number form of Format: digit placeholders, the decimal point,
// thousands groups and scales, percent and the exponent, with the literal
// text of the section in its place.
#include "platform/vb/FormatForms.h"
#include "platform/vb/FormatTokens.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>

namespace vb::fmt {

namespace {

// What a number section asks for, read from its tokens.
struct Layout {
  bool hasPoint = false;
  bool scientific = false;
  qsizetype intPlaceholders = 0;
  qsizetype minInt = 0;   // integer digits always shown: the placeholders from the first "0" on
  qsizetype fracPlaceholders = 0;
  qsizetype minFrac = 0;  // decimals always shown: the placeholders up to the last "0"
  qsizetype expZeros = 0;  // exponent digits always shown
  qsizetype percents = 0;
  qsizetype scale = 0;     // commas after the last integer placeholder: each divides by 1,000
  bool grouping = false;   // a comma before an integer placeholder
};

enum class Part { Integer, Fraction, Exponent };

Layout LayoutOf(QStringView section, BudgetedText& work) {
  Layout l;
  Part part = Part::Integer;
  qsizetype firstZero = -1;
  qsizetype commas = 0;  // commas since the last integer placeholder
  Tokens tokens(section, work);
  Token t;
  while (tokens.Next(&t)) {
    switch (t.kind) {
      case Kind::Zero:
      case Kind::Hash:
        if (part == Part::Integer) {
          l.grouping = l.grouping || commas > 0;
          commas = 0;
          if (t.kind == Kind::Zero && firstZero < 0) firstZero = l.intPlaceholders;
          l.intPlaceholders += t.count;
        } else if (part == Part::Fraction) {
          l.fracPlaceholders += t.count;
          if (t.kind == Kind::Zero) l.minFrac = l.fracPlaceholders;
        } else if (t.kind == Kind::Zero) {
          l.expZeros += t.count;
        }
        break;
      case Kind::Comma:
        if (part == Part::Integer) commas += t.count;
        break;
      case Kind::Point:
        if (part == Part::Integer) {
          part = Part::Fraction;
          l.hasPoint = true;
        }
        break;
      case Kind::Percent: l.percents += t.count; break;
      case Kind::Exponent:
        part = Part::Exponent;
        l.scientific = true;
        break;
      default: break;
    }
  }
  l.scale = commas;
  l.minInt = firstZero < 0 ? 0 : l.intPlaceholders - firstZero;
  return l;
}

// The digits a number shows.
struct Digits {
  QString integer;   // "" when no integer digit is shown
  QString fraction;  // the decimals shown
  qsizetype exponent = 0;
};

// |value| as 15 significant decimal digits d0 d1 ... d14 and the decimal
// exponent of d0 (the platform keeps 15 digits, so that 1.005 is 1.005).
QString SignificantDigits(double value, qsizetype* exponent) {
  const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde+x
  const qsizetype ePos = e.indexOf(u'e');
  *exponent = e.mid(ePos + 1).toInt();
  return e.left(ePos).remove(u'.');
}

// The digits rounded half away from zero to the first `keep` of them (none
// when `keep` is 0 or less, when only the carry can be left); a carry past
// the first digit adds one to the exponent.
QString RoundedTo(QString digits, qsizetype keep, qsizetype* exponent) {
  if (keep >= digits.size()) return digits;
  const bool up = keep >= 0 && digits[keep] >= u'5';
  digits.truncate(std::max<qsizetype>(keep, 0));
  if (!up) return digits;
  qsizetype k = keep - 1;
  while (k >= 0 && digits[k] == u'9') digits[k--] = u'0';
  if (k >= 0) {
    digits[k] = QChar(digits[k].unicode() + 1);
  } else {
    digits.prepend(u'1');
    ++*exponent;
  }
  return digits;
}

void DropTrailingZeros(QString& fraction, qsizetype keep) {
  qsizetype n = fraction.size();
  while (n > keep && fraction[n - 1] == u'0') --n;
  fraction.truncate(n);
}

// |value| with `decimals` decimals, rounded half away from zero.
Digits Plain(double value, const Layout& l) {
  qsizetype exponent = 0;
  const QString significant = SignificantDigits(value, &exponent);
  const QString digits = RoundedTo(significant, exponent + 1 + l.fracPlaceholders, &exponent);
  const qsizetype intDigits = exponent + 1;
  Digits d;
  if (value == 0 || digits.isEmpty()) {
    d.integer = QStringLiteral("0");
  } else if (intDigits <= 0) {
    d.integer = QStringLiteral("0");
    d.fraction = QString(-intDigits, u'0') + digits;
  } else {
    d.integer = digits.left(intDigits);
    if (d.integer.size() < intDigits) d.integer += QString(intDigits - d.integer.size(), u'0');
    d.fraction = digits.mid(intDigits);
  }
  if (d.fraction.size() < l.fracPlaceholders) d.fraction += QString(l.fracPlaceholders - d.fraction.size(), u'0');
  d.fraction.truncate(l.fracPlaceholders);
  DropTrailingZeros(d.fraction, l.minFrac);
  if (d.integer == QLatin1String("0") && l.minInt == 0) d.integer.clear();
  if (d.integer.size() < l.minInt) d.integer.prepend(QString(l.minInt - d.integer.size(), u'0'));
  return d;
}

// |value| as a mantissa with as many integer digits as the section has
// integer placeholders (below 1 when it has none) and an exponent.
Digits Scientific(double value, const Layout& l) {
  const qsizetype k = l.intPlaceholders, f = l.fracPlaceholders;
  Digits d;
  QString digits;
  if (value == 0) {
    digits = QString(k + f, u'0');
  } else {
    qsizetype x = 0;
    digits = RoundedTo(SignificantDigits(value, &x), k + f, &x);
    if (digits.size() < k + f) digits += QString(k + f - digits.size(), u'0');
    d.exponent = x + 1 - k;
  }
  d.integer = digits.left(k);
  d.fraction = digits.mid(k, f);
  DropTrailingZeros(d.fraction, l.minFrac);
  return d;
}

bool AnyNonZero(const Digits& d) {
  for (const QString* s : {&d.integer, &d.fraction}) {
    for (QChar c : *s) {
      if (c >= u'1' && c <= u'9') return true;
    }
  }
  return false;
}

// Writes the section's tokens with the digits in their places.
class Writer {
 public:
  Writer(const Layout& l, const Digits& d, BudgetedText& out) : l_(l), d_(d), out_(out) {}

  void Run(QStringView section) {
    Tokens tokens(section, out_);
    Token t;
    while (tokens.Next(&t)) Write(t);
  }

 private:
  // Integer digits [from, to) (clipped to those there are), with a comma
  // before every group of three when the section groups them.
  void IntegerDigits(qsizetype from, qsizetype to) {
    const qsizetype n = d_.integer.size();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < std::min(to, n); ++i) {
      if (l_.grouping && i > 0 && (n - i) % 3 == 0) out_.Append(u',');
      out_.Append(d_.integer[i]);
    }
  }

  // A section without integer placeholders shows its integer digits right
  // before the point or the exponent.
  void IntegerDigitsWithoutPlaceholders() {
    if (l_.intPlaceholders == 0) IntegerDigits(0, d_.integer.size());
  }

  void Placeholders(qsizetype count) {
    switch (part_) {
      case Part::Integer: {
        // The integer digits are right-aligned on the placeholders; the
        // first placeholder takes those beyond them.
        const qsizetype shift = d_.integer.size() - l_.intPlaceholders;
        IntegerDigits(placed_ == 0 ? 0 : placed_ + shift, placed_ + count + shift);
        placed_ += count;
        break;
      }
      case Part::Fraction:
        if (placed_ < d_.fraction.size()) out_.Append(QStringView(d_.fraction).mid(placed_, count));
        placed_ += count;
        break;
      case Part::Exponent:
        if (!exponentShown_) {
          const QString digits = QString::number(std::llabs(d_.exponent));
          if (digits.size() < l_.expZeros) out_.AppendRepeated(u"0", l_.expZeros - digits.size());
          out_.Append(digits);
          exponentShown_ = true;
        }
        break;
    }
  }

  void Write(const Token& t) {
    switch (t.kind) {
      case Kind::Zero:
      case Kind::Hash: return Placeholders(t.count);
      case Kind::Comma: return;
      case Kind::Point:
        if (part_ != Part::Integer) return out_.Append(u'.');
        IntegerDigitsWithoutPlaceholders();
        out_.Append(u'.');
        part_ = Part::Fraction;
        placed_ = 0;
        return;
      case Kind::Percent: return out_.AppendRepeated(u"%", t.count);
      case Kind::Exponent:
        if (part_ == Part::Exponent) return out_.Append(t.text);
        if (part_ == Part::Integer) IntegerDigitsWithoutPlaceholders();
        part_ = Part::Exponent;
        out_.Append(t.text[0]);
        if (d_.exponent < 0) out_.Append(u'-');
        else if (t.text[1] == u'+') out_.Append(u'+');
        return;
      default: return t.AppendSource(out_);
    }
  }

  const Layout& l_;
  const Digits& d_;
  BudgetedText& out_;
  Part part_ = Part::Integer;
  qsizetype placed_ = 0;  // placeholders of the current part written
  bool exponentShown_ = false;
};

}  // namespace

void WriteNumber(QStringView section, double value, bool withSign, BudgetedText& out) {
  const Layout l = LayoutOf(section, out);
  const double scaled = std::fabs(value) * std::pow(100.0, static_cast<double>(l.percents)) /
                  std::pow(1000.0, static_cast<double>(l.scale));
  if (!std::isfinite(scaled)) Raise(err::Overflow);
  const Digits d = l.scientific ? Scientific(scaled, l) : Plain(scaled, l);
  if (withSign && value < 0 && AnyNonZero(d)) out.Append(u'-');
  Writer(l, d, out).Run(section);
}

void WriteAsText(QStringView section, BudgetedText& out) {
  Tokens tokens(section, out);
  Token t;
  while (tokens.Next(&t)) t.AppendSource(out);
}

}  // namespace vb::fmt
