#pragma once
// The syntax of a statement in SQLite's dialect with Jet's additions
// (SqliteDialect.h): a SELECT statement read into a tree, which the
// translation then writes out for the engine (SqliteDialect.cpp).
#include "platform/jetsql/JetTokens.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

namespace jetsql {

struct SqlQuery;
struct SqlWindow;

struct SqlExpr {
  enum class Kind {
    Number,     // text: as written (12, 1.5, 1e3, 0x1F)
    Text,       // text: the value
    Blob,       // text: the hex digits
    Null,
    Boolean,    // TRUE / FALSE; flag: TRUE
    Keyword,    // CURRENT_DATE, CURRENT_TIME, CURRENT_TIMESTAMP
    Date,       // a #...# literal; number: its serial
    Parameter,  // text: as written
    Column,     // names: [schema.][table.]column
    Call,       // text: the name as written; args; flag: DISTINCT; star: f(*);
                // filter: FILTER (WHERE ...); over: OVER ...
    Unary,      // op: "-", "+" or "~"; args[0]
    Not,        // args[0]
    Chain,      // args[0] ops[0] args[1] ops[1] ...: binary operators of one
                // precedence level, left to right; ops upper-case ("AND",
                // "||", "MOD", "IS NOT", "IS DISTINCT FROM", ...)
    Collate,    // args[0] COLLATE text
    Cast,       // CAST(args[0] AS text)
    Like,       // args[0] op args[1] [ESCAPE args[2]]; op: LIKE, GLOB,
                // MATCH or REGEXP; flag: NOT
    Between,    // args[0] BETWEEN args[1] AND args[2]; flag: NOT
    In,         // args[0] IN (args[1], ...), IN (query), IN table (names,
                // with args[1..] when it is a table-valued function:
                // tableIn); flag: NOT
    Case,       // flag: args[0] is the base; then WHEN/THEN pairs;
                // hasElse: the last is the ELSE value
    Exists,     // EXISTS (query)
    Subquery,   // (query)
    Vector,     // (args[0], args[1], ...)
  };
  Kind kind;
  QString text;
  QStringList names;
  double number = 0;
  bool flag = false;
  bool star = false;
  bool hasElse = false;
  bool tableIn = false;
  std::vector<SqlExpr*> args;
  std::vector<QString> ops;
  SqlExpr* filter = nullptr;
  SqlWindow* over = nullptr;
  SqlQuery* query = nullptr;
};

struct SqlOrderTerm {
  SqlExpr* expr = nullptr;
  QString direction;  // "", "ASC" or "DESC"
  QString nulls;      // "", "NULLS FIRST" or "NULLS LAST"
};

// OVER name, or OVER ([base] [PARTITION BY ...] [ORDER BY ...] [frame]).
struct SqlWindow {
  QString name;  // the window named, or the base of a parenthesized one
  bool parenthesized = false;
  std::vector<SqlExpr*> partitionBy;
  std::vector<SqlOrderTerm> orderBy;
  // The frame's words and bounds in order ("ROWS", "BETWEEN", an
  // expression, "PRECEDING", "AND", "CURRENT", "ROW", ...).
  struct Piece {
    QString word;
    SqlExpr* expr = nullptr;
  };
  std::vector<Piece> frame;
};

struct SqlSource {
  enum class Kind { Table, Function, Subquery, Join };
  Kind kind;
  QStringList names;           // Table, Function: [schema.]name
  std::vector<SqlExpr*> args;  // Function
  QString alias;               // Table, Function, Subquery
  QString indexed;             // Table: "INDEXED BY x" or "NOT INDEXED", as words
  SqlQuery* query = nullptr;   // Subquery
  SqlSource* left = nullptr;   // Join
  SqlSource* right = nullptr;  // Join
  QString join;                // Join: "," or the join's words ("LEFT OUTER JOIN", ...)
  SqlExpr* on = nullptr;       // Join: ON ...
  QStringList usingNames;      // Join: USING (...)
  bool parenthesized = false;  // Join: written in parentheses
};

struct SqlResultColumn {
  SqlExpr* expr = nullptr;  // nullptr for "*" and "table.*"
  QStringList starTable;    // "table" of "table.*"
  QString alias;
};

// One SELECT of a compound statement, or a VALUES list.
struct SqlCore {
  bool values = false;
  std::vector<std::vector<SqlExpr*>> rows;  // VALUES
  QString quantifier;                       // "", "DISTINCT" or "ALL"
  QString top;                              // Jet's TOP n: the number
  std::vector<SqlResultColumn> columns;
  SqlSource* from = nullptr;
  SqlExpr* where = nullptr;
  std::vector<SqlExpr*> groupBy;
  SqlExpr* having = nullptr;
  std::vector<std::pair<QString, SqlWindow*>> windows;  // WINDOW name AS (...)
};

struct SqlCte {
  QString name;
  QStringList columns;
  QString materialized;  // "", "MATERIALIZED" or "NOT MATERIALIZED"
  SqlQuery* query = nullptr;
};

struct SqlQuery {
  bool recursive = false;
  std::vector<SqlCte> ctes;
  std::vector<SqlCore> cores;
  std::vector<QString> compounds;  // between cores: "UNION", "UNION ALL", "INTERSECT", "EXCEPT"
  std::vector<SqlOrderTerm> orderBy;
  SqlExpr* limit = nullptr;
  SqlExpr* offset = nullptr;
};

// The tree of a statement; it owns every node.
struct SqlSyntax {
  SqlQuery* query = nullptr;
  std::deque<SqlExpr> exprs;
  std::deque<SqlQuery> queries;
  std::deque<SqlSource> sources;
  std::deque<SqlWindow> windows;
};

// Reads one statement (without its ";") of SQLite's SELECT grammar: WITH,
// compound SELECTs and VALUES, joins of every kind, table-valued
// functions, ORDER BY with COLLATE and NULLS FIRST/LAST, LIMIT and OFFSET,
// window functions; SQLite's expressions and precedence (CASE, CAST,
// COLLATE, IS [NOT] [DISTINCT FROM], GLOB, MATCH, REGEXP, ESCAPE, ISNULL,
// NOTNULL, row values, ->, ->>, ...), and Jet's additions: #date#
// literals, TOP n, table!column, and the operators Mod, "\" and "^" at
// Jet's places among SQLite's levels. Raises 3129 for a statement that is
// not a query, 3027 for one that would change data, 3131 for a syntax
// error in a FROM clause and 3075 for any other syntax error or nesting
// deeper than kMaxNesting.
std::unique_ptr<SqlSyntax> ParseSqliteStatement(const JetTokens& tokens);

}  // namespace jetsql
