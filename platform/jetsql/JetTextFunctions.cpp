// The Jet functions of texts and characters. Null in gives Null out; counts
// and positions of Left, Right and Mid, and the options of InStrRev and
// StrComp, raise 94 for Null; Replace and StrReverse, whose results are
// always text, raise 94 for a Null text, and so do the "$" forms (Left$,
// ...). Characters are those of the Windows-1252 code page, as Jet's Chr
// and Asc have them. A text of any length is read and made a piece at a
// time with the statement's clock looked at as it goes (TextArg,
// ResultText).
#include "platform/jetsql/DbText.h"
#include "platform/jetsql/JetCollation.h"
#include "platform/jetsql/JetFunctionSupport.h"
#include "platform/jetsql/StatementLimits.h"
#include "platform/jetsql/TextSearch.h"

#include "platform/vb/Conversions.h"
#include "platform/win/Cp1252.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace jetsql {

namespace {

// A one-argument text function: Null in, Null out.
template <QString (*T)(const QString&, StatementTextBudget&)>
void TextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  StatementTextBudget budget(ctx);
  const QString text = TextArg(argv[0], budget.work());
  ResultText(ctx, T(text, budget), budget.work());
}

QString UCase(const QString& s, StatementTextBudget& budget) {
  vb::BudgetedText work(&budget);
  return vb::UpperCase(s, work);
}
QString LCase(const QString& s, StatementTextBudget& budget) {
  vb::BudgetedText work(&budget);
  return vb::LowerCase(s, work);
}
template <QString (*T)(const QString&)>
QString Trimmed(const QString& s, StatementTextBudget&) {
  return T(s);
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  StatementWork work;
  sqlite3_result_int64(ctx, TextArg(argv[0], work).size());
}

// Left, Right and Mid: a part of the text.
void ResultPart(sqlite3_context* ctx, sqlite3_value* text, qsizetype (*from)(qsizetype size, int32_t a),
                int32_t a, int32_t length) {
  if (IsNull(text)) return sqlite3_result_null(ctx);
  StatementWork work;
  const QString s = TextArg(text, work);
  ResultText(ctx, s.mid(from(s.size(), a), length), work);
}

qsizetype FromStart(qsizetype, int32_t) { return 0; }
qsizetype FromEnd(qsizetype size, int32_t n) { return std::max<qsizetype>(size - n, 0); }
qsizetype FromPosition(qsizetype, int32_t start) { return start - 1; }

void Left(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int32_t n = CountArg(argv[1], 0);
  ResultPart(ctx, argv[0], FromStart, 0, n);
}

void Right(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int32_t n = CountArg(argv[1], 0);
  ResultPart(ctx, argv[0], FromEnd, n, n);
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int32_t start = CountArg(argv[1], 1);
  const int32_t length = argc > 2 ? CountArg(argv[2], 0) : -1;
  ResultPart(ctx, argv[0], FromPosition, start, length);
}

std::u16string_view Utf16(const QString& s) {
  return std::u16string_view(QStringView(s).utf16(), static_cast<size_t>(s.size()));
}

// The text with every character case-folded, code unit for code unit (a
// folded character keeps its length in UTF-16).
std::u16string CaseFolded(std::u16string_view s, StatementWork& work) {
  std::u16string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    const char16_t c = out[i];
    if (QChar::isHighSurrogate(c) && i + 1 < out.size() && QChar::isLowSurrogate(out[i + 1])) {
      const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, out[i + 1]));
      if (QChar::requiresSurrogates(folded)) {
        out[i] = QChar::highSurrogate(folded);
        out[i + 1] = QChar::lowSurrogate(folded);
      }
      ++i;
    } else {
      const char32_t folded = QChar::toCaseFolded(char32_t(c));
      if (!QChar::requiresSurrogates(folded)) out[i] = static_cast<char16_t>(folded);
    }
    work.Add(1);
  }
  return out;
}

// The texts a search compares: as they are, or case-folded.
struct SearchTexts {
  std::u16string text, sought;
};
SearchTexts Compared(std::u16string_view text, std::u16string_view sought, bool binary,
                     StatementWork& work) {
  if (binary) return {std::u16string(text), std::u16string(sought)};
  return {CaseFolded(text, work), CaseFolded(sought, work)};
}

// InStr([start,] text, sought[, compare]): compare 0 is binary, otherwise
// (and by default) without regard to case, as Jet compares text. Positions
// count UTF-16 code units. The search is linear in both texts, so that a
// long sought text in a long text cannot outlast the time limit in one call.
void InStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const bool withStart = argc >= 3;
  const int32_t start = withStart ? CountArg(argv[0], 1) : 1;
  sqlite3_value* text = argv[withStart ? 1 : 0];
  sqlite3_value* sought = argv[withStart ? 2 : 1];
  const bool binary = argc == 4 && vb::CLng(ToVariant(argv[3])) == 0;
  if (IsNull(text) || IsNull(sought)) return sqlite3_result_null(ctx);
  StatementWork work;
  const QString s = TextArg(text, work), t = TextArg(sought, work);
  if (start > s.size() + 1) return sqlite3_result_int(ctx, 0);
  const SearchTexts c = Compared(Utf16(s).substr(start - 1), Utf16(t), binary, work);
  const size_t at = FindRun<char16_t>(c.text, c.sought, work);
  sqlite3_result_int64(ctx, at == std::u16string_view::npos ? 0 : static_cast<int64_t>(at) + start);
}

// InStrRev(text, sought [, start [, compare]]): the position of the last
// `sought` that ends at or before `start` (-1, the default, is the end);
// 0 when there is none, when `text` is empty or `start` lies beyond it;
// `start` itself for an empty `sought`. A start of 0 or below -1 raises 5.
// Without a compare argument the texts compare binary (unlike InStr).
void InStrRev(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  int32_t start = argc > 2 ? OptionNumber(argv[2]) : -1;
  if (start == 0 || start < -1) vb::Raise(vb::err::InvalidProcedureCall);
  const bool text = argc >= 4 && TextCompare(argv[3]);
  if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
  StatementWork work;
  const QString s = TextArg(argv[0], work), t = TextArg(argv[1], work);
  if (start == -1) start = static_cast<int32_t>(s.size());
  if (s.isEmpty() || start > s.size()) return sqlite3_result_int(ctx, 0);
  if (t.isEmpty()) return sqlite3_result_int(ctx, start);
  if (start < t.size()) return sqlite3_result_int(ctx, 0);
  // The last run ending by `start` is the first of the reversed run in the
  // reversed text before it: linear, as InStr's search.
  SearchTexts c = Compared(Utf16(s).substr(0, start), Utf16(t), !text, work);
  std::reverse(c.text.begin(), c.text.end());
  std::reverse(c.sought.begin(), c.sought.end());
  const size_t at = FindRun<char16_t>(c.text, c.sought, work);
  if (at == std::u16string_view::npos) return sqlite3_result_int(ctx, 0);
  sqlite3_result_int64(ctx, static_cast<int64_t>(start) - static_cast<int64_t>(at + t.size()) + 1);
}

// StrComp(a, b [, compare]): -1, 0 or 1 as a sorts before, with or after b;
// compared as Jet compares text (without regard to case) unless compare is
// 0 (binary: by character codes).
void StrComp(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const bool text = argc < 3 || TextCompare(argv[2]);
  if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
  StatementWork work;
  const QString a = TextArg(argv[0], work), b = TextArg(argv[1], work);
  const int order = text ? CompareJetText(a, b) : QString::compare(a, b, Qt::CaseSensitive);
  sqlite3_result_int(ctx, (order > 0) - (order < 0));
}

// The character of a code of the code page: 0 to 255, else 5.
QString CharacterOfCode(int32_t code) {
  if (code < 0 || code > 255) vb::Raise(vb::err::InvalidProcedureCall);
  return win::cp1252::Decode(QByteArray(1, static_cast<char>(code)));
}

// The first character of a text (a pair of surrogates is one); 5 for "".
QString FirstCharacter(const QString& s) {
  if (s.isEmpty()) vb::Raise(vb::err::InvalidProcedureCall);
  return s.left(s.front().isHighSurrogate() && s.size() > 1 ? 2 : 1);
}

// Chr(code): the rounded code (halves to even) 0 to 255; else 5.
void Chr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, CharacterOfCode(vb::CLng(NumberArg(argv[0]))));
}

// Asc(text): the code of its first character; 63 ("?") for a character the
// code page lacks; 5 for the empty text.
void Asc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  StatementWork work;
  const QByteArray code = win::cp1252::Encode(FirstCharacter(TextArg(argv[0], work)));
  sqlite3_result_int(ctx, static_cast<unsigned char>(code.at(0)));
}

// The characters of a long text between two looks at the statement's clock.
constexpr int64_t kCharactersBetweenLooks = 4096;

// `count` times `character`. The text's length is checked against the
// value cap before anything is made (3035), and the statement's time limit
// is looked at as it grows (3360).
void ResultRepeated(sqlite3_context* ctx, const QString& character, int32_t count) {
  const QByteArray unit = character.toUtf8();
  const int64_t bytes = int64_t(unit.size()) * count;
  if (bytes > kMaxValueBytes) vb::Raise(vb::err::ResourceExceeded);
  std::unique_ptr<char, void (*)(void*)> out(static_cast<char*>(sqlite3_malloc64(bytes + 1)), sqlite3_free);
  if (!out) throw std::bad_alloc();
  for (int64_t done = 0; done < count; done += kCharactersBetweenLooks) {
    CheckStatementTime();
    const int64_t n = std::min(kCharactersBetweenLooks, count - done);
    char* at = out.get() + done * unit.size();
    if (done == 0) {
      for (int64_t i = 0; i < n; ++i) std::memcpy(at + i * unit.size(), unit.constData(), unit.size());
    } else {
      std::memcpy(at, out.get(), n * unit.size());  // the first piece again
    }
  }
  sqlite3_result_text64(ctx, out.release(), static_cast<sqlite3_uint64>(bytes), sqlite3_free, SQLITE_UTF8);
}

// Space(n): n blanks; n below 0 raises 5.
void Space(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  ResultRepeated(ctx, QStringLiteral(" "), CountArg(argv[0], 0));
}

// String(n, character): n times the first character of a text, or of a
// code (beyond 255 taken Mod 256); n or a code below 0 and "" raise 5.
void StringFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
  const int32_t count = CountArg(argv[0], 0);
  QString character;
  if (IsText(argv[1])) {
    StatementWork work;
    character = FirstCharacter(TextArg(argv[1], work));
  } else {
    const int32_t code = vb::CLng(NumberArg(argv[1]));
    character = CharacterOfCode(code < 0 ? code : code % 256);
  }
  ResultRepeated(ctx, character, count);
}

// The first run of `sought` in `text` at or after `from`, or npos.
size_t RunFrom(std::u16string_view text, std::u16string_view sought, size_t from, StatementWork& work) {
  const size_t at = FindRun<char16_t>(text.substr(from), sought, work);
  return at == std::u16string_view::npos ? at : from + at;
}

// Replace(text, find, replacement [, start [, count [, compare]]]): the
// text from `start` on (1 by default; beyond its end: "") with the first
// `count` runs of `find` (-1, the default: every run) replaced, left to
// right and not overlapping; compare 0 (the default) is binary, 1, 2 and -1
// without regard to case. The texts must not be Null (94); a start below 1
// or a count below -1 raises 5. The runs are counted first, so that a
// result past the cap on values is refused before it is made.
void Replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < 3; ++i) {
    if (IsNull(argv[i])) vb::Raise(vb::err::InvalidUseOfNull);
  }
  const int32_t start = argc > 3 ? OptionNumber(argv[3]) : 1;
  const int32_t count = argc > 4 ? OptionNumber(argv[4]) : -1;
  if (start < 1 || count < -1) vb::Raise(vb::err::InvalidProcedureCall);
  const bool text = argc > 5 && TextCompare(argv[5]);
  StatementWork work;
  const QString whole = TextArg(argv[0], work);
  const QString find = TextArg(argv[1], work), replacement = TextArg(argv[2], work);
  if (start > whole.size()) return ResultText(ctx, QString());
  const QString tail = whole.mid(start - 1);
  if (find.isEmpty() || count == 0) return ResultText(ctx, tail, work);
  std::u16string folded, foldedFind;
  std::u16string_view searched = Utf16(tail), sought = Utf16(find);
  if (text) {
    folded = CaseFolded(searched, work);
    foldedFind = CaseFolded(sought, work);
    searched = folded;
    sought = foldedFind;
  }
  const size_t npos = std::u16string_view::npos;
  int64_t runs = 0;
  for (size_t at = RunFrom(searched, sought, 0, work); at != npos && (count < 0 || runs < count);
       at = RunFrom(searched, sought, at + sought.size(), work))
    ++runs;
  CheckResultLength(ctx, tail.size() + runs * (replacement.size() - find.size()));
  QString out;
  out.reserve(tail.size() + runs * (replacement.size() - find.size()));
  size_t from = 0;
  for (int64_t k = 0; k < runs; ++k) {
    const size_t at = RunFrom(searched, sought, from, work);
    out += QStringView(tail).mid(static_cast<qsizetype>(from), static_cast<qsizetype>(at - from));
    out += replacement;
    work.Add(replacement.size());
    from = at + sought.size();
  }
  out += QStringView(tail).mid(static_cast<qsizetype>(from));
  ResultText(ctx, out, work);
}

// StrReverse(text): the characters in the reverse order (a pair of
// surrogates stays one character); Null raises 94.
void StrReverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) vb::Raise(vb::err::InvalidUseOfNull);
  StatementWork work;
  const QString s = TextArg(argv[0], work);
  const qsizetype n = s.size();
  QString out(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) {
    if (s[i].isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
      out[n - 2 - i] = s[i];
      out[n - 1 - i] = s[i + 1];
      ++i;
    } else {
      out[n - 1 - i] = s[i];
    }
    work.Add(1);
  }
  ResultText(ctx, out, work);
}

// Word separators of StrConv's proper case.
bool SeparatesWords(QChar c) {
  switch (c.unicode()) {
    case 0: case 9: case 10: case 11: case 12: case 13: case 32: return true;
    default: return false;
  }
}

// Every letter lower case but the first of each word.
QString ProperCase(const QString& s, vb::BudgetedText& work) {
  QString out = vb::LowerCase(s, work);
  bool wordStart = true;
  for (qsizetype i = 0; i < out.size(); ++i) {
    if (wordStart && !SeparatesWords(out[i])) {
      const QString upper = out.mid(i, out[i].isHighSurrogate() ? 2 : 1).toUpper();
      if (upper.size() == (out[i].isHighSurrogate() ? 2 : 1)) out.replace(i, upper.size(), upper);
    }
    wordStart = SeparatesWords(out[i]);
    work.Work(1);
  }
  return out;
}

// vbUnicode: each byte of the text's UTF-16 (low byte first) as a
// character of the code page. vbFromUnicode: the text in the code page,
// two bytes to a character (low byte first; an odd last byte alone).
QString BytesAsCharacters(const QString& s, vb::BudgetedText& work) {
  QByteArray bytes;
  bytes.reserve(s.size() * 2);
  for (const QChar c : s) {
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
    work.Work(1);
  }
  return win::cp1252::Decode(bytes);
}

QString CharactersAsBytes(const QString& s, vb::BudgetedText& work) {
  const QByteArray bytes = win::cp1252::Encode(s);
  QString out((bytes.size() + 1) / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); i += 2) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    out[i / 2] = QChar(static_cast<char16_t>(low | high << 8));
    work.Work(2);
  }
  return out;
}

// StrConv(text, conversion [, localeID]): 1 upper case, 2 lower case, 3
// proper case (the first letter of every word upper case, the rest lower;
// words are separated by blanks, tabs, line feeds, vertical tabs, form
// feeds, carriage returns and NUL), 64 from the code page to Unicode, 128
// from Unicode to the code page, a case with one of the last two. The
// East Asian conversions (4, 8, 16, 32) do not exist with U.S. settings
// and raise 5, as do 64 with 128 and unknown bits. Null text gives Null; a
// Null conversion or locale raises 94.
void StrConv(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int32_t conversion = OptionNumber(argv[1]);
  if (argc > 2) OptionNumber(argv[2]);
  const int32_t bytes = conversion & ~3;
  if (bytes != 0 && bytes != 64 && bytes != 128) vb::Raise(vb::err::InvalidProcedureCall);
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  StatementTextBudget budget(ctx);
  vb::BudgetedText work(&budget);
  QString s = TextArg(argv[0], budget.work());
  switch (conversion & 3) {
    case 1: s = vb::UpperCase(s, work); break;
    case 2: s = vb::LowerCase(s, work); break;
    case 3: s = ProperCase(s, work); break;
    default: break;
  }
  if (bytes == 64) s = BytesAsCharacters(s, work);
  if (bytes == 128) s = CharactersAsBytes(s, work);
  ResultText(ctx, s, budget.work());
}

const JetFunctionDef kTextFunctions[] = {
    {"trim", 1, Guarded<TextFunction<Trimmed<vb::Trim>>>},
    {"ltrim", 1, Guarded<TextFunction<Trimmed<vb::LTrim>>>},
    {"rtrim", 1, Guarded<TextFunction<Trimmed<vb::RTrim>>>},
    {"ucase", 1, Guarded<TextFunction<UCase>>},
    {"lcase", 1, Guarded<TextFunction<LCase>>},
    {"len", 1, Guarded<Len>},
    {"left", 2, Guarded<Left>},
    {"right", 2, Guarded<Right>},
    {"mid", 2, Guarded<Mid>},
    {"mid", 3, Guarded<Mid>},
    {"instr", 2, Guarded<InStr>},
    {"instr", 3, Guarded<InStr>},
    {"instr", 4, Guarded<InStr>},
    {"instrrev", 2, Guarded<InStrRev>},
    {"instrrev", 3, Guarded<InStrRev>},
    {"instrrev", 4, Guarded<InStrRev>},
    {"strcomp", 2, Guarded<StrComp>},
    {"strcomp", 3, Guarded<StrComp>},
    {"chr", 1, Guarded<Chr>},
    {"asc", 1, Guarded<Asc>},
    {"space", 1, Guarded<Space>},
    {"string", 2, Guarded<StringFn>},
    {"replace", 3, Guarded<Replace>},
    {"replace", 4, Guarded<Replace>},
    {"replace", 5, Guarded<Replace>},
    {"replace", 6, Guarded<Replace>},
    {"strreverse", 1, Guarded<StrReverse>},
    {"strconv", 2, Guarded<StrConv>},
    {"strconv", 3, Guarded<StrConv>},
    // The "$" forms: the same functions, always text.
    {"trim$", 1, Guarded<TextOnly<TextFunction<Trimmed<vb::Trim>>>>},
    {"ltrim$", 1, Guarded<TextOnly<TextFunction<Trimmed<vb::LTrim>>>>},
    {"rtrim$", 1, Guarded<TextOnly<TextFunction<Trimmed<vb::RTrim>>>>},
    {"ucase$", 1, Guarded<TextOnly<TextFunction<UCase>>>},
    {"lcase$", 1, Guarded<TextOnly<TextFunction<LCase>>>},
    {"left$", 2, Guarded<TextOnly<Left>>},
    {"right$", 2, Guarded<TextOnly<Right>>},
    {"mid$", 2, Guarded<TextOnly<Mid>>},
    {"mid$", 3, Guarded<TextOnly<Mid>>},
    {"chr$", 1, Guarded<TextOnly<Chr>>},
    {"space$", 1, Guarded<TextOnly<Space>>},
    {"string$", 2, Guarded<TextOnly<StringFn>>},
};

}  // namespace

std::span<const JetFunctionDef> JetTextFunctions() { return kTextFunctions; }

}  // namespace jetsql
