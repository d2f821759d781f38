// LIKE pattern matching.
//
// A pattern is read as segments of one-character elements ("?", "#", a
// list, a letter) with a star between two segments. The first segment must
// match at the start of the text and the last at its end; each segment
// between them is taken at its leftmost place after the one before, since
// that leaves the most text to the segments after it (a star takes any
// run). So no character is read again for every place a star could end, as
// backtracking would ("*aaa...ab" over a long run of "a" is quadratic
// there): a segment of letters is found by a linear string search, one
// with wildcards or lists by Shift-And, which follows every partial match
// at once in a bitset.
#include "platform/jetsql/JetLike.h"

#include "platform/jetsql/JetCollation.h"
#include "platform/jetsql/JetDialect.h"
#include "platform/jetsql/StatementLimits.h"
#include "platform/jetsql/TextSearch.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jetsql {

namespace {

[[noreturn]] void RaiseInvalidPattern() { vb::Raise(vb::err::InvalidPattern); }

char32_t Fold(char32_t c) { return QChar::toCaseFolded(c); }

// The characters of a text one by one, pairs of surrogates as one.
class CodePoints {
 public:
  explicit CodePoints(QStringView s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  // The character `ahead` characters further on, or 0 past the end.
  char32_t Peek(int ahead = 0) const {
    qsizetype i = i_;
    for (int k = 0; k < ahead && i < s_.size(); ++k) i += Width(i);
    return i < s_.size() ? At(i) : 0;
  }
  char32_t Take() {
    const char32_t c = At(i_);
    i_ += Width(i_);
    return c;
  }

 private:
  bool Pair(qsizetype i) const {
    return s_[i].isHighSurrogate() && i + 1 < s_.size() && s_[i + 1].isLowSurrogate();
  }
  qsizetype Width(qsizetype i) const { return Pair(i) ? 2 : 1; }
  char32_t At(qsizetype i) const {
    return Pair(i) ? QChar::surrogateToUcs4(s_[i], s_[i + 1]) : s_[i].unicode();
  }

  QStringView s_;
  qsizetype i_ = 0;
};

// The elements of a pattern, one character each, kept in one string: a
// letter is its case-folded character, the wildcards and lists are codes
// above every character, so that a run of letters is a piece of the string
// that a plain string search finds.
constexpr char32_t kAnyChar = 0x200000;
constexpr char32_t kDigit = 0x200001;
constexpr char32_t kSetBase = 0x400000;  // + the list's index

bool IsLetterElement(char32_t e) { return e < kAnyChar; }

// A list "[...]" or "[!...]": single characters (case-folded) and ranges in
// the text order (as intervals of ranks). Repeated entries are merged as
// the list is read, so a long list keeps no more than its distinct entries.
class CharSet {
 public:
  CharSet(bool negated, bool byCode) : negated_(negated), byCode_(byCode) {}

  void AddSingle(char32_t c) {
    singles_.push_back(c);
    if (singles_.size() > kCompactAt) CompactSingles();
  }
  // A descending range is Jet's invalid pattern; in GLOB it holds nothing.
  void AddRange(char32_t lo, char32_t hi) {
    const uint32_t from = Rank(lo), to = Rank(hi);
    if (from > to) {
      if (!byCode_) RaiseInvalidPattern();
      return;
    }
    ranges_.emplace_back(from, to);
    if (ranges_.size() > kCompactAt) CompactRanges();
  }
  void Close() {
    CompactSingles();
    CompactRanges();
  }
  bool Empty() const { return singles_.empty() && ranges_.empty(); }
  bool Negated() const { return negated_; }

  bool Contains(char32_t c) const {
    bool in = std::binary_search(singles_.begin(), singles_.end(), c);
    if (!in && !ranges_.empty()) {
      const uint32_t rank = Rank(c);
      const auto after = std::upper_bound(
          ranges_.begin(), ranges_.end(), rank,
          [](uint32_t r, const std::pair<uint32_t, uint32_t>& range) { return r < range.first; });
      in = after != ranges_.begin() && rank <= std::prev(after)->second;
    }
    return in != negated_;
  }

 private:
  static constexpr size_t kCompactAt = 1 << 16;

  uint32_t Rank(char32_t c) const { return byCode_ ? static_cast<uint32_t>(c) : CollationRank(c); }

  void CompactSingles() {
    std::sort(singles_.begin(), singles_.end());
    singles_.erase(std::unique(singles_.begin(), singles_.end()), singles_.end());
  }
  void CompactRanges() {
    std::sort(ranges_.begin(), ranges_.end());
    size_t kept = 0;
    for (const auto& r : ranges_) {
      if (kept > 0 && r.first <= ranges_[kept - 1].second + 1)
        ranges_[kept - 1].second = std::max(ranges_[kept - 1].second, r.second);
      else
        ranges_[kept++] = r;
    }
    ranges_.resize(kept);
  }

  bool negated_;
  bool byCode_;  // GLOB: ranges by character code
  std::vector<char32_t> singles_;
  std::vector<std::pair<uint32_t, uint32_t>> ranges_;  // sorted and merged by Close
};

using Segment = std::u32string_view;

}  // namespace

class LikePattern::Compiled {
 public:
  Compiled(const QString& pattern, const LikeRules& rules, StatementWork& work);

  // A character as the pattern compares it: case-folded but in GLOB.
  char32_t Fold(char32_t c) const { return glob_ ? c : jetsql::Fold(c); }
  // Whether the text, each character as Fold gives it, matches.
  bool Matches(std::u32string_view text, StatementWork& work) const;
  // Whether the element matches a case-folded character. (No character
  // folds to a digit but a digit, so "#" reads the folded one too.)
  bool Matches(char32_t e, char32_t c) const {
    if (IsLetterElement(e)) return c == e;
    if (e == kAnyChar) return true;
    if (e == kDigit) return c >= U'0' && c <= U'9';
    return sets_[e - kSetBase].Contains(c);
  }

 private:
  void ParseSet(CodePoints& p);
  void Star() {
    // Stars side by side (or with only "[]" between them) are one star.
    if (starAt_.empty() || starAt_.back() != elements_.size()) starAt_.push_back(elements_.size());
  }
  // Whether the segment matches `text`, which has the segment's length.
  bool MatchesAt(Segment segment, std::u32string_view text, StatementWork& work) const;
  // The segment's leftmost place in `text`, or npos.
  size_t Find(Segment segment, std::u32string_view text, StatementWork& work) const;

  std::u32string elements_;
  std::vector<size_t> starAt_;  // where in elements_ each star stood
  std::vector<CharSet> sets_;
  bool glob_;
  bool matchesNothing_ = false;  // an escape with nothing after it, a GLOB list without its end
};

LikePattern::Compiled::Compiled(const QString& pattern, const LikeRules& rules, StatementWork& work)
    : glob_(rules.glob) {
  CodePoints p(pattern);
  while (!p.AtEnd() && !matchesNothing_) {
    work.Add(1);
    const char32_t c = p.Take();
    if (rules.escape && c == *rules.escape) {
      if (p.AtEnd()) {
        matchesNothing_ = true;
        return;
      }
      elements_ += Fold(p.Take());
    } else if (c == U'*' || (rules.sqlWildcards && c == U'%')) {
      Star();
    } else if (c == U'?' || (rules.sqlWildcards && c == U'_')) {
      elements_ += kAnyChar;
    } else if (c == U'#' && !glob_) {
      elements_ += kDigit;
    } else if (c == U'[') {
      ParseSet(p);
    } else {
      elements_ += Fold(c);
    }
  }
}

// The list after a "[" up to its "]". In Jet an empty list "[]" matches no
// character at all and is dropped; in GLOB a "]" first is in the list.
void LikePattern::Compiled::ParseSet(CodePoints& p) {
  const char32_t negation = glob_ ? U'^' : U'!';
  const bool negated = p.Peek() == negation;
  if (negated) p.Take();
  CharSet set(negated, glob_);
  StatementWork work;
  if (glob_ && p.Peek() == U']') set.AddSingle(p.Take());
  for (;;) {
    if (p.AtEnd()) {
      if (!glob_) RaiseInvalidPattern();
      matchesNothing_ = true;
      return;
    }
    work.Add(1);
    const char32_t c = p.Take();
    if (c == U']') break;
    if (p.Peek() == U'-' && p.Peek(1) != 0 && p.Peek(1) != U']') {
      p.Take();
      set.AddRange(c, p.Take());
    } else {
      set.AddSingle(Fold(c));
    }
  }
  if (set.Empty() && !negated && !glob_) return;
  set.Close();
  elements_ += kSetBase + static_cast<char32_t>(sets_.size());
  sets_.push_back(std::move(set));
}

bool LikePattern::Compiled::Matches(std::u32string_view text, StatementWork& work) const {
  if (matchesNothing_) return false;
  const Segment all(elements_);
  if (starAt_.empty()) return text.size() == all.size() && MatchesAt(all, text, work);
  const Segment head = all.substr(0, starAt_.front());
  const Segment tail = all.substr(starAt_.back());
  if (text.size() < head.size() + tail.size()) return false;
  if (!MatchesAt(head, text.substr(0, head.size()), work) ||
      !MatchesAt(tail, text.substr(text.size() - tail.size()), work))
    return false;
  std::u32string_view rest = text.substr(head.size(), text.size() - head.size() - tail.size());
  for (size_t s = 0; s + 1 < starAt_.size(); ++s) {
    const Segment segment = all.substr(starAt_[s], starAt_[s + 1] - starAt_[s]);
    const size_t at = Find(segment, rest, work);
    if (at == std::u32string_view::npos) return false;
    rest.remove_prefix(at + segment.size());
  }
  return true;
}

bool LikePattern::Compiled::MatchesAt(Segment segment, std::u32string_view text, StatementWork& work) const {
  for (size_t j = 0; j < segment.size(); ++j) {
    if (!Matches(segment[j], text[j])) return false;
    work.Add(1);
  }
  return true;
}

namespace {

// The leftmost place of a segment with wildcards or lists, by Shift-And:
// after a character is read, bit j of the state says that the segment's
// first j + 1 elements match the text that ends there. A character's mask
// (the elements that match it) is worked out once for each character met
// and kept, up to a bound on memory.
template <typename Pattern>
class ShiftAndSearch {
 public:
  ShiftAndSearch(const Pattern& pattern, Segment segment)
      : pattern_(pattern), segment_(segment), words_((segment.size() + 63) / 64), scratch_(words_) {
    ascii_.fill(kNone);
  }

  size_t Find(std::u32string_view text, StatementWork& work) {
    const size_t m = segment_.size();
    const size_t lastWord = (m - 1) / 64;
    const uint64_t lastBit = uint64_t(1) << ((m - 1) % 64);
    std::vector<uint64_t> state(words_, 0);
    size_t top = 0;  // the words of the state after it are 0
    for (size_t i = 0; i < text.size(); ++i) {
      const uint64_t* mask = MaskOf(text[i], work);
      // A partial match grows by one bit at most: one word more at most.
      const size_t used = std::min(words_, top + 1);
      uint64_t carry = 1;  // a new partial match may start at every character
      for (size_t k = 0; k < used; ++k) {
        const uint64_t w = state[k];
        state[k] = ((w << 1) | carry) & mask[k];
        carry = w >> 63;
      }
      top = used;
      while (top > 0 && state[top - 1] == 0) --top;
      if (state[lastWord] & lastBit) return i + 1 - m;
      work.Add(used);
    }
    return std::u32string_view::npos;
  }

 private:
  static constexpr int64_t kNone = -1;
  // The words of masks kept (8 MB); past it masks are worked out each time.
  static constexpr size_t kKeptWords = size_t(1) << 20;

  const uint64_t* MaskOf(char32_t c, StatementWork& work) {
    int64_t& kept = c < ascii_.size() ? ascii_[c] : others_.try_emplace(c, kNone).first->second;
    if (kept != kNone) return masks_.data() + kept;
    uint64_t* mask = scratch_.data();
    if (masks_.size() + words_ <= kKeptWords) {
      kept = static_cast<int64_t>(masks_.size());
      masks_.resize(masks_.size() + words_, 0);
      mask = masks_.data() + kept;
    } else {
      std::fill(scratch_.begin(), scratch_.end(), 0);
    }
    for (size_t j = 0; j < segment_.size(); ++j) {
      if (pattern_.Matches(segment_[j], c)) mask[j / 64] |= uint64_t(1) << (j % 64);
    }
    work.Add(segment_.size());
    return mask;
  }

  const Pattern& pattern_;
  Segment segment_;
  size_t words_;
  std::vector<uint64_t> masks_;  // the masks kept, words_ each
  std::array<int64_t, 128> ascii_;  // where a character's mask is kept, or kNone
  std::unordered_map<char32_t, int64_t> others_;
  std::vector<uint64_t> scratch_;
};

}  // namespace

size_t LikePattern::Compiled::Find(Segment segment, std::u32string_view text, StatementWork& work) const {
  if (segment.empty()) return 0;
  if (std::all_of(segment.begin(), segment.end(), IsLetterElement)) return FindRun(text, segment, work);
  return ShiftAndSearch<Compiled>(*this, segment).Find(text, work);
}

LikePattern::LikePattern(const QString& pattern, const LikeRules& rules) {
  StatementWork work;
  compiled_ = std::make_unique<Compiled>(pattern, rules, work);
}

LikePattern::~LikePattern() = default;

bool LikePattern::Matches(const QString& value) const {
  StatementWork work;
  std::u32string text;
  text.reserve(static_cast<size_t>(value.size()));
  for (CodePoints p(value); !p.AtEnd(); work.Add(1)) text += compiled_->Fold(p.Take());
  return compiled_->Matches(text, work);
}

bool JetLike(const QString& value, const QString& pattern) {
  return LikePattern(pattern, LikeRules{}).Matches(value);
}

}  // namespace jetsql
