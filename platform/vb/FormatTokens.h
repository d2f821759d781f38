#pragma once
// The reading of a Format format text into sections and tokens, shared by
// the number, date and text forms of Format (Format.cpp, FormatNumbers.cpp,
// FormatDates.cpp). Tokens are read one at a time from views of the format,
// and a run of one placeholder is one token with a count, so that a format
// of megabytes is read in time and memory in proportion to it, never more.
#include "platform/vb/TextBudget.h"

#include <QString>
#include <array>

namespace vb::fmt {

enum class Kind {
  Literal,      // `text` shown as it is (plain characters, "quoted", \x)
  Zero,         // 0: a digit, or a zero where the number has none
  Hash,         // #: a digit, or nothing
  Point,        // .: the decimal point (a second one is a plain ".")
  Comma,        // ,: thousands groups, or a scale of 1,000
  Percent,      // %: the number times 100, and "%"
  Exponent,     // E+ E- e+ e- before a digit placeholder; `text` as written
  At,           // @: a character, or a blank
  Amp,          // &: a character, or nothing
  Lower,        // <: the text in lower case
  Upper,        // >: the text in upper case
  LeftToRight,  // !: text placeholders filled from the left
  Date,         // a run of a date letter (`letter`: d m y h n s w q c t)
  AmPm,         // AM/PM, A/P (any case) or AMPM; `text` as written
};

struct Token {
  Kind kind = Kind::Literal;
  qsizetype count = 1;  // placeholders and date letters: the run's length
  char16_t letter = 0;  // Date: the letter in lower case
  QStringView text;     // the characters it was read from (a view of the
                        // format), of a literal without quotes or "\"

  // Appends the characters the token was read from, for a form that shows
  // it as it stands (a "0" in a text form, an "@" in a number form).
  void AppendSource(BudgetedText& out) const;
};

// The tokens of one section, read in order.
class Tokens {
 public:
  Tokens(QStringView section, BudgetedText& work) : s_(section), work_(work) {}
  // The next token; false at the end of the section.
  bool Next(Token* t);

 private:
  void Advance(qsizetype n);
  QStringView s_;
  BudgetedText& work_;
  qsizetype i_ = 0;
};

// The sections of a format, separated by ";" outside quotes. The forms use
// at most four (number and date forms: positive, negative, zero, Null; the
// text form: text, empty text); a fifth and later are not read.
struct Sections {
  std::array<QStringView, 4> part;
  int count = 0;  // 1 to 4
};
Sections SplitSections(QStringView format, BudgetedText& work);

// What a section holds: what tells the number, date and text forms apart,
// and how the text form fills its placeholders.
struct Contents {
  bool date = false;    // date letters or AM/PM
  bool text = false;    // @ & < > !
  bool digits = false;  // 0 #
  qsizetype textPlaceholders = 0;  // @ and &
  int caseChange = 0;              // 1 upper, -1 lower: the last "<" or ">" decides
  bool leftToRight = false;        // "!"
};
Contents ContentsOf(QStringView section, BudgetedText& work);

}  // namespace vb::fmt
