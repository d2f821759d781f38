#pragma once
// The obituary file's dialect: SQLite's own SQL, with the viewers' text
// order and the Jet forms the obituary viewer has always taken.
//
// The obituary viewer reads an SQLite file, and a user's condition is the
// engine's SQL: every form, operator and function of SQLite 3 means what it
// means in SQLite (the version the program runs on), with these decided
// exceptions and additions.
//
// Decided where Jet and SQLite differ
//   - Text compares and sorts in the viewers' order (kJetCollation: without
//     regard to case or accents first, then by accents), as in the
//     cemetery viewer: Lastname = 'brown' finds Brown, ORDER BY puts BROWN
//     and Brown together. The translation gives the collation to the left
//     side of every comparison (=, ==, <>, !=, <, <=, >, >=, IS, IS NOT,
//     IS [NOT] DISTINCT FROM, BETWEEN), to the operand of IN, to the base
//     of CASE x WHEN, and to every ORDER BY and GROUP BY term (not to a
//     column number), unless the user wrote a COLLATE there: then SQLite's
//     own rules choose among the collations written. Functions keep
//     SQLite's meaning: instr, replace, GLOB and the engine's other text
//     functions tell case apart, as SQLite's do.
//   - LIKE takes Jet's wildcards beside SQLite's: "*" and "%" any run of
//     characters, "?" and "_" one character, "#" one digit, "[abc]",
//     "[a-z]" and "[!...]" one character of a list (so "#" and "[" are
//     never ordinary characters in a pattern; "[#]" and "[[]" are); letters
//     without regard to case, ranges in the viewers' text order. ESCAPE
//     works as in SQLite.
//   - "text" in double quotes is a text value, as in Jet, never a name
//     (SQLite would read it as a name when a column is called so: a search
//     for the surname "Stone" must not compare with the column STONE).
//     Names are written bare, [in brackets] or `in back quotes`.
//   - "&" joins texts as in Jet (Null counts as ""); SQLite's bitwise AND of
//     numbers has no use on an obituary's columns.
//   - Format is Jet's Format whatever its arguments (SQLite's format is an
//     alias of printf, which stays); val(x) is the number at the start of a
//     text, and val of Null fails the statement with 3464.
// Jet's forms that SQLite lacks, kept
//   - #date# literals (the serial of the date, see JetDialect.h); Mod, "\"
//     and "^" (binding between SQLite's "+ -" and "* / %", in Jet's order;
//     "^" above a sign); TOP n (LIMIT n); DISTINCTROW; table!column.
//   - Jet's functions (JetDialect.h: RegisterJetFunctions) under every name
//     and number of arguments the engine does not have itself: Left, Mid,
//     Len, UCase, IIf, Switch, Choose, Nz, IsNull, DateSerial, DateDiff,
//     CDate, Year, ..., the $ forms. A name the engine has for that number
//     of arguments is the engine's: round, trim, instr(a, b), replace(a, b,
//     c), date, time, hex, abs, exp, log (base 10 in SQLite), sin, cos,
//     tan, min, max, ...
//   - What Jet's functions answer as True is SQLite's True, 1, so that a
//     truth test agrees however it is written: IsNull(x) = True,
//     (x Is Null) = True, Not IsNull(x), IsNull(x) <> 0.
//   - A date of Jet's forms (a #date# literal, and what DateSerial, DateAdd,
//     CDate, CVDate, DateValue, TimeSerial, TimeValue and Now give) where
//     text is wanted (&, ||, LIKE, GLOB, and the text arguments of Jet's
//     functions and of SQLite's text functions) is its date text, as in
//     the cemetery viewer: DateSerial(2024, 1, 5) & '' is "01/05/2024".
//     Compared with anything but a number or another such date, it compares
//     as dates: the other side is read as a date (a text that is no date
//     is Null, so the comparison selects no row), so DeathDate >
//     #1/1/1950# selects the deaths after 1950 on a text column.
//   - The functions the translation writes itself (jet_concat, jet_mod,
//     jet_datetext, ...) cannot be called: 3085.
// Errors: SQLite's answers become Jet's numbers as everywhere
// (platform/sqlite/SqliteErrors.h); a syntax error is 3075 (3131 in a FROM
// clause); text after the first ";" is 3142; a statement that is not a
// query 3129, one that would write 3027; nesting deeper than
// jetsql::kMaxNesting 3075.
#include <QString>

namespace jetsql {

class ColumnTypes;

// Turns one statement of the obituary file's dialect into the engine's
// SQL. `columns` tells the declared types of the file's columns (text,
// number or other); without it every column is of a kind not known.
QString TranslateSqliteSql(const QString& sql, const ColumnTypes* columns = nullptr);

}  // namespace jetsql
