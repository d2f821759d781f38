#pragma once
// The collation with which text compares and sorts as in Jet's general sort
// order (registered as kJetCollation by RegisterJetFunctions).
#include <QStringView>

#include <cstdint>

namespace jetsql {

// Compares two texts as Jet's general sort order does: first by their
// letters without regard to case or accents ("Çelik" among the C names,
// "Ødegård" among the O names; Æ, Œ, ß and Þ as two letters), then, for
// texts equal so far, by their accents, still without regard to case. So
// "Muller" < "Müller" < "Mullers", "abc" = "ABC" and "Müller" = "MÜLLER",
// while "Muller" <> "Müller". <0, 0 or >0.
int CompareJetText(QStringView a, QStringView b);

// The place of one character in that order, for the ranges of LIKE lists:
// a character sorts between two others exactly when its rank lies between
// theirs, and characters that compare equal (differing in case only) have
// one rank.
uint32_t CollationRank(char32_t c);

// The same for the engine: two texts as database bytes (UTF-8, or
// Windows-1252 when not valid UTF-8). ASCII runs compare byte by byte
// without a decoding.
int JetTextCollation(void*, int size1, const void* text1, int size2, const void* text2);

}  // namespace jetsql
