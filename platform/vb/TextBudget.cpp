#include "platform/vb/TextBudget.h"

#include "platform/vb/VbError.h"

#include <algorithm>

namespace vb {

namespace {

// The work reported to the budget at once.
constexpr size_t kWorkBatch = 4096;

QString CaseChanged(const QString& text, bool upper, BudgetedText& work) {
  constexpr qsizetype kPiece = 4096;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    qsizetype n = std::min(kPiece, text.size() - i);
    if (i + n < text.size() && text[i + n - 1].isHighSurrogate()) --n;  // a pair stays in one piece
    const QString piece = text.mid(i, n);
    out += upper ? piece.toUpper() : piece.toLower();
    work.Work(static_cast<size_t>(n));
    i += n;
  }
  return out;
}

}  // namespace

void CheckTextLength(const TextBudget* budget, qsizetype length) {
  if (budget && length > budget->MaxLength()) Raise(err::ResourceExceeded);
}

BudgetedText::~BudgetedText() = default;

void BudgetedText::Grow(qsizetype by) {
  CheckTextLength(budget_, text_.size() + by);
  Work(static_cast<size_t>(by));
}

void BudgetedText::Work(size_t pieces) {
  pending_ += pieces;
  if (pending_ < kWorkBatch || !budget_) return;
  const size_t done = pending_;
  pending_ = 0;
  budget_->Work(done);
}

void BudgetedText::Append(QStringView s) {
  Grow(s.size());
  text_ += s;
}

void BudgetedText::Append(QChar c) {
  Grow(1);
  text_ += c;
}

void BudgetedText::AppendRepeated(QStringView s, qsizetype times) {
  if (times <= 0 || s.isEmpty()) return;
  if (budget_ && times > (budget_->MaxLength() - text_.size()) / s.size()) Raise(err::ResourceExceeded);
  for (qsizetype i = 0; i < times; ++i) Append(s);
}

QString UpperCase(const QString& text, BudgetedText& work) { return CaseChanged(text, true, work); }
QString LowerCase(const QString& text, BudgetedText& work) { return CaseChanged(text, false, work); }

QString BudgetedText::Take() {
  if (budget_ && pending_ > 0) budget_->Work(pending_);
  pending_ = 0;
  return std::move(text_);
}

}  // namespace vb
