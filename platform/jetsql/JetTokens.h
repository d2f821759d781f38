#pragma once
// The tokens of a statement in the Jet dialect. Used by the reading of
// statements (JetParser) and by the error mapping (which looks for the
// clause an error stands in).
#include <QString>
#include <vector>

namespace jetsql {

struct JetToken {
  enum class Kind {
    Space,     // blanks, tabs, line breaks
    Word,      // a name or keyword as written, with a "$" right after it (Left$)
    Name,      // [bracketed name]; text holds the name without brackets
    Text,      // a text literal; text holds its value (quotes removed)
    Number,    // 12, 1.5, 1E3
    Date,      // #...#; text holds what stands between the hashes
    Symbol,    // operators and punctuation: = <> <= ( ) , . ! ; & + - * / \ ^ ...
    Blob,      // x'0A1B' (SQLite's dialect); text holds the hex digits
    Parameter, // ?, ?3, :name, @name, $name (SQLite's dialect); text as written
  };
  Kind kind;
  QString text;
  int position = 0;  // where the token starts in the statement
  bool Is(Kind k, const char* t) const;
  bool IsWord(const char* keyword) const { return Is(Kind::Word, keyword); }
  bool IsSymbol(const char* symbol) const { return Is(Kind::Symbol, symbol); }
};

using JetTokens = std::vector<JetToken>;

// Splits a statement into tokens. Raises 3075 for an unterminated text
// literal, bracketed name or date literal, and for a NUL character anywhere.
JetTokens TokenizeJetSql(const QString& sql);

// Splits a statement in SQLite's dialect with Jet's additions
// (SqliteDialect.h) into tokens: SQLite's comments ("--" to the end of the
// line, "/* ... */") are blanks; names are words (letters, digits, "_" and
// "$"), [bracketed] or `quoted`; "..." is a text literal as in Jet;
// x'..' a blob; 0x1F and 1e3 numbers; #...# a Jet date literal; ?, ?3,
// :name, @name and $name parameters. Raises 3075 for an unterminated
// literal, name or date, a malformed blob or number, and a NUL character.
JetTokens TokenizeSqliteSql(const QString& sql);

// Ends the tokens at the first ";": a statement is read alone. Anything but
// blanks after it raises 3142.
void CutAtSemicolon(JetTokens& tokens);

// Which clause of the outermost statement the given character offset stands
// in: the keyword that opened it ("SELECT", "FROM", "WHERE", "ORDER", ...),
// upper-case; empty before the first one.
QString ClauseAt(const QString& sql, int offset);

}  // namespace jetsql
