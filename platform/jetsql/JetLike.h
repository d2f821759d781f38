#pragma once
// LIKE patterns, read once and matched against many texts.
#include <QString>

#include <memory>
#include <optional>

namespace jetsql {

// What a pattern's characters mean beyond Jet's own wildcards ("*" any run
// of characters, none included; "?" one character; "#" one digit;
// "[abc]", "[a-z]", "[!...]" one character of, or not of, a list).
struct LikeRules {
  // "%" any run and "_" one character too, as in SQLite's LIKE (the
  // obituary file's dialect); in Jet they are ordinary characters.
  bool sqlWildcards = false;
  // The character of an ESCAPE clause: the character after it stands for
  // itself; the escape as the pattern's last character matches nothing.
  std::optional<char32_t> escape;
  // SQLite's GLOB instead: "*" any run, "?" one character, "[...]" and
  // "[^...]" one character of, or not of, a list (a "]" first in the list
  // is one of its characters, ranges by character code, a range whose ends
  // are in descending order holds nothing); case tells letters apart, "#"
  // is an ordinary character, and a list without its "]" matches nothing.
  bool glob = false;
};

// A LIKE pattern. Letters compare without regard to case; a range "[a-z]"
// holds every character that sorts between its ends in the viewers' text
// order (JetCollation: "ü" sorts with "u", so it is in "[a-z]"), without
// regard to case. Reading it raises 93 ("Invalid pattern string") for an
// unclosed "[" or a range whose ends are in descending order. Reading and
// matching look at the running statement's time limit (3360); what the
// pattern keeps grows with its length, never with its lists' lengths.
class LikePattern {
 public:
  LikePattern(const QString& pattern, const LikeRules& rules);
  ~LikePattern();
  LikePattern(const LikePattern&) = delete;
  LikePattern& operator=(const LikePattern&) = delete;

  bool Matches(const QString& value) const;

 private:
  class Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace jetsql
