#pragma once
// The bounds of a piece of text work that may be long (Format on a format
// of megabytes): the longest text it may make, and a look at its caller's
// clock as it goes. A database statement gives its cap on values and its
// time limit (3360 past it); the work raises 3035 itself for a text past
// the cap, before it is made.
#include <QString>
#include <cstddef>
#include <limits>

namespace vb {

class TextBudget {
 public:
  virtual ~TextBudget() = default;
  // The most UTF-16 code units a text may have.
  virtual qsizetype MaxLength() const { return std::numeric_limits<qsizetype>::max(); }
  // Called after every few thousand characters read or made; may raise.
  virtual void Work(size_t pieces) { (void)pieces; }
};

// Raises 3035 when a text of `length` code units is past the budget's cap
// (no budget: no cap).
void CheckTextLength(const TextBudget* budget, qsizetype length);

// A text made piece by piece within a budget: every append checks the cap
// first (3035), and the work is reported to the budget in batches.
class BudgetedText {
 public:
  explicit BudgetedText(TextBudget* budget) : budget_(budget) {}
  ~BudgetedText();
  BudgetedText(const BudgetedText&) = delete;
  BudgetedText& operator=(const BudgetedText&) = delete;

  void Append(QStringView s);
  void Append(QChar c);
  // `s` `times` times; the whole length is checked before anything is made.
  void AppendRepeated(QStringView s, qsizetype times);
  // Counts `pieces` of work done without making text (reading a format).
  void Work(size_t pieces);
  qsizetype size() const { return text_.size(); }
  QString Take();

 private:
  void Grow(qsizetype by);
  TextBudget* budget_;
  QString text_;
  size_t pending_ = 0;
};

// The text in upper or lower case, changed a few thousand characters at a
// time with the work reported to the budget as it goes.
QString UpperCase(const QString& text, BudgetedText& work);
QString LowerCase(const QString& text, BudgetedText& work);

}  // namespace vb
