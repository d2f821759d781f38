#pragma once
// What both dialects' translations (JetDialect.cpp, SqliteDialect.cpp)
// write alike, from the texts of their already translated operands.
#include "platform/jetsql/JetSchema.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace jetsql {

// The tables a SELECT reads from, by the names they go by there (case-folded),
// with the table each stands for (empty for a subquery, a function or a
// common table); `outer` is the enclosing SELECT's.
struct TableScope {
  const TableScope* outer = nullptr;
  std::vector<std::pair<QString, QString>> tables;
};

// The declared type of `column` (of the table or alias `qualifier`,
// case-folded, or of any when it is empty): found in the innermost scope
// whose tables have it; nullopt when no table has it, when more than one
// does, or when it is a subquery's.
std::optional<JetType> ColumnTypeIn(const ColumnTypes* columns, const TableScope* scope, const QString& qualifier,
                                    const QString& column);

// A name as the engine reads it whatever it is: in double quotes.
QString QuoteName(const QString& name);

// The function a call of `name` is written as, given the kind of its first
// argument: Format (and Format$) of a Jet date is jet_formatdate (and
// jet_formatdate_text), which format the date as a date (a date's serial
// alone is a number to Format); every other call is the function itself.
QString CalledFunction(const QString& name, JetType firstArgument);

// The kind of a choice among values of these kinds: theirs when all that
// are not Null agree; Null when all are.
JetType BranchType(const std::vector<JetType>& kinds);

// Jet's choices as CASE, so that only the chosen value is evaluated; each
// raises 3075 for a wrong number of arguments.
//   IIf(c, a, b)               (CASE WHEN c THEN a ELSE b END)
//   Switch(c1, v1, c2, v2 ...) (CASE WHEN c1 THEN v1 WHEN c2 THEN v2 ... END):
//                              the conditions in turn up to the first true
//                              one; none true gives Null
//   Choose(i, v1, v2, ...)     (CASE jet_round(i) WHEN 1 THEN v1 ... END):
//                              the index rounded to a whole number (halves
//                              to even); out of range or Null gives Null
QString IifCase(const std::vector<QString>& args);
QString SwitchCase(const std::vector<QString>& args);
QString ChooseCase(const std::vector<QString>& args);

// Parts (each parenthesized as its place needs) joined by `op` (" AND ",
// " OR "); a long chain as a balanced tree of parenthesized groups, which
// keeps the engine's expression tree shallow.
QString BalancedChain(const std::vector<QString>& parts, const char* op);

// Texts joined by jet_concat (Null as ""), in groups of as many arguments
// as a call may have.
QString ConcatCalls(std::vector<QString> parts);

}  // namespace jetsql
