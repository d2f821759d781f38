// The reading of statements in SQLite's dialect with Jet's additions.
#include "platform/jetsql/SqliteSyntax.h"
#include "platform/jetsql/TokenCursor.h"

#include "platform/vb/DateParsing.h"
#include "platform/vb/VbError.h"

namespace jetsql {

namespace {

// SQLite's keywords that never stand for a name outside quotes (the others
// fall back to names, as in the engine), and Jet's operator Mod.
const char* const kReserved[] = {
    "ALL",       "AND",     "AS",       "BETWEEN", "CASE",    "COLLATE", "CROSS",   "DISTINCT",
    "ELSE",      "ESCAPE",  "EXCEPT",   "EXISTS",  "FROM",    "FULL",    "GROUP",   "HAVING",
    "IN",        "INDEXED", "INNER",    "INTERSECT", "INTO",  "IS",      "ISNULL",  "JOIN",
    "LEFT",      "LIMIT",   "NATURAL",  "NOT",     "NOTNULL", "NULL",    "ON",      "OR",
    "ORDER",     "OUTER",   "RIGHT",    "SELECT",  "THEN",    "UNION",   "USING",   "VALUES",
    "WHEN",      "WHERE",   "WINDOW",   "MOD",     "INSERT",  "UPDATE",  "DELETE",  "CREATE",
    "DROP",      "ALTER",   "TABLE",    "SET",     "DEFAULT", "CHECK",   "CONSTRAINT",
    "REFERENCES", "PRIMARY", "UNIQUE",  "FOREIGN", "COMMIT",  "TRANSACTION", "RETURNING",
    "NOTHING",   "TO",      "ADD",      "AUTOINCREMENT", "DEFERRABLE", "INDEX", "DISTINCTROW",
    "TOP"};

// Statements that would change the database.
const char* const kWritingStatements[] = {"DELETE", "INSERT", "UPDATE", "CREATE", "DROP", "ALTER",
                                          "REPLACE"};

bool IsOneOf(const JetToken& t, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (t.IsWord(w)) return true;
  }
  return false;
}

bool IsReservedWord(const JetToken& t) {
  if (t.kind != JetToken::Kind::Word) return false;
  for (const char* w : kReserved) {
    if (t.IsWord(w)) return true;
  }
  return false;
}

class Parser : TokenCursor {
 public:
  Parser(const JetTokens& tokens, SqlSyntax& out) : TokenCursor(tokens, IsReservedWord), out_(out) {}

  void Statement() {
    if (t_.empty()) vb::Raise(vb::err::InvalidStatement);
    if (!AtWord("SELECT") && !AtWord("WITH") && !AtWord("VALUES")) {
      for (const char* w : kWritingStatements) {
        if (AtWord(w)) vb::Raise(vb::err::ReadOnlyDb);
      }
      vb::Raise(vb::err::InvalidStatement);
    }
    out_.query = ParseQuery();
    if (k_ < t_.size()) Fail("unexpected " + Peek()->text);
  }

 private:
  // A name that may be a text literal too: SQLite takes 'alias' and
  // "alias" where an alias stands.
  bool AtAlias() const {
    const JetToken* t = Peek();
    return AtName() || (t && t->kind == JetToken::Kind::Text);
  }

  SqlExpr* New(SqlExpr::Kind kind) {
    out_.exprs.push_back(SqlExpr{kind, {}, {}, 0, false, false, false, false, {}, {}, nullptr, nullptr, nullptr});
    return &out_.exprs.back();
  }

  // ------------------------------------------------------------ statements

  SqlQuery* ParseQuery() {
    Nesting nesting(*this);
    const bool outerFrom = inFrom_;
    inFrom_ = false;
    out_.queries.emplace_back();
    SqlQuery* q = &out_.queries.back();
    if (TakeWord("WITH")) {
      q->recursive = TakeWord("RECURSIVE");
      do {
        q->ctes.push_back(ParseCte());
      } while (TakeSymbol(","));
    }
    // WITH before anything but a query (DELETE, ...) is no query.
    if (!q->ctes.empty() && !AtWord("SELECT") && !AtWord("VALUES")) vb::Raise(vb::err::InvalidStatement);
    q->cores.push_back(ParseCore());
    for (;;) {
      QString op;
      if (TakeWord("UNION")) op = TakeWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
      else if (TakeWord("INTERSECT")) op = QStringLiteral("INTERSECT");
      else if (TakeWord("EXCEPT")) op = QStringLiteral("EXCEPT");
      else break;
      q->compounds.push_back(op);
      q->cores.push_back(ParseCore());
    }
    if (TakeWord("ORDER")) {
      ExpectWord("BY");
      q->orderBy = ParseOrderTerms();
    }
    if (TakeWord("LIMIT")) {
      q->limit = ParseExpr();
      if (TakeWord("OFFSET")) {
        q->offset = ParseExpr();
      } else if (TakeSymbol(",")) {  // LIMIT offset, count
        q->offset = q->limit;
        q->limit = ParseExpr();
      }
    }
    inFrom_ = outerFrom;
    return q;
  }

  SqlCte ParseCte() {
    SqlCte cte;
    cte.name = TakeName();
    if (TakeSymbol("(")) {
      do {
        cte.columns << TakeName();
      } while (TakeSymbol(","));
      ExpectSymbol(")");
    }
    ExpectWord("AS");
    if (AtWord("NOT") && AtWord("MATERIALIZED", 1)) {
      k_ += 2;
      cte.materialized = QStringLiteral("NOT MATERIALIZED");
    } else if (TakeWord("MATERIALIZED")) {
      cte.materialized = QStringLiteral("MATERIALIZED");
    }
    ExpectSymbol("(");
    cte.query = ParseQuery();
    ExpectSymbol(")");
    return cte;
  }

  std::vector<SqlOrderTerm> ParseOrderTerms() {
    std::vector<SqlOrderTerm> terms;
    do {
      SqlOrderTerm term;
      term.expr = ParseExpr();
      if (AtWord("ASC") || AtWord("DESC")) term.direction = t_[k_++]->text.toUpper();
      if (AtWord("NULLS") && (AtWord("FIRST", 1) || AtWord("LAST", 1))) {
        term.nulls = "NULLS " + t_[k_ + 1]->text.toUpper();
        k_ += 2;
      }
      terms.push_back(term);
    } while (TakeSymbol(","));
    return terms;
  }

  SqlCore ParseCore() {
    SqlCore core;
    if (TakeWord("VALUES")) {
      core.values = true;
      do {
        ExpectSymbol("(");
        core.rows.push_back(ParseExprList());
        ExpectSymbol(")");
      } while (TakeSymbol(","));
      return core;
    }
    ExpectWord("SELECT");
    if (TakeWord("DISTINCT")) core.quantifier = QStringLiteral("DISTINCT");
    else if (TakeWord("ALL") || TakeWord("DISTINCTROW")) core.quantifier = QStringLiteral("ALL");
    if (TakeWord("TOP")) {
      const JetToken* n = Peek();
      if (!n || n->kind != JetToken::Kind::Number || !IsWholeNumber(n->text))
        Fail(QStringLiteral("TOP takes a whole number"));
      core.top = n->text;
      ++k_;
      if (AtWord("PERCENT")) Fail(QStringLiteral("TOP PERCENT is not supported"));
    }
    do {
      core.columns.push_back(ParseResultColumn());
    } while (TakeSymbol(","));
    if (AtWord("INTO")) vb::Raise(vb::err::ReadOnlyDb);
    if (TakeWord("FROM")) {
      inFrom_ = true;
      core.from = ParseJoins();
      inFrom_ = false;
    }
    if (TakeWord("WHERE")) core.where = ParseExpr();
    if (TakeWord("GROUP")) {
      ExpectWord("BY");
      core.groupBy = ParseExprList();
    }
    if (TakeWord("HAVING")) core.having = ParseExpr();
    if (TakeWord("WINDOW")) {
      do {
        const QString name = TakeName();
        ExpectWord("AS");
        core.windows.emplace_back(name, ParseWindowSpec());
      } while (TakeSymbol(","));
    }
    return core;
  }

  static bool IsWholeNumber(const QString& text) {
    for (QChar c : text) {
      if (!c.isDigit()) return false;
    }
    return !text.isEmpty();
  }

  SqlResultColumn ParseResultColumn() {
    SqlResultColumn column;
    if (TakeSymbol("*")) return column;
    // table.* and schema.table.*
    size_t n = 0;
    while (AtName(n) && (AtSymbol(".", n + 1) || AtSymbol("!", n + 1))) n += 2;
    if (n > 0 && AtSymbol("*", n)) {
      for (size_t i = 0; i < n; i += 2) column.starTable << t_[k_ + i]->text;
      k_ += n + 1;
      return column;
    }
    column.expr = ParseExpr();
    if (TakeWord("AS")) column.alias = TakeAliasText();
    else if (AtAlias()) column.alias = TakeAliasText();
    return column;
  }

  QString TakeAliasText() {
    const JetToken* t = Peek();
    if (t && t->kind == JetToken::Kind::Text) {
      ++k_;
      return t->text;
    }
    return TakeName();
  }

  SqlSource* NewSource(SqlSource::Kind kind) {
    out_.sources.push_back(SqlSource{kind, {}, {}, {}, {}, nullptr, nullptr, nullptr, {}, nullptr, {}, false});
    return &out_.sources.back();
  }

  // The words of a join operator, or empty when none stands here.
  QString TakeJoinOperator() {
    if (TakeSymbol(",")) return QStringLiteral(",");
    const size_t start = k_;
    QStringList words;
    if (TakeWord("NATURAL")) words << QStringLiteral("NATURAL");
    if (AtWord("LEFT") || AtWord("RIGHT") || AtWord("FULL")) {
      words << t_[k_++]->text.toUpper();
      if (TakeWord("OUTER")) words << QStringLiteral("OUTER");
    } else if (AtWord("INNER") || AtWord("CROSS")) {
      words << t_[k_++]->text.toUpper();
    }
    if (!TakeWord("JOIN")) {
      k_ = start;
      if (!words.isEmpty()) Fail(QStringLiteral("expected JOIN"));
      return QString();
    }
    words << QStringLiteral("JOIN");
    return words.join(u' ');
  }

  SqlSource* ParseJoins() {
    Nesting nesting(*this);
    SqlSource* left = ParseSource();
    for (;;) {
      const QString op = TakeJoinOperator();
      if (op.isEmpty()) return left;
      SqlSource* j = NewSource(SqlSource::Kind::Join);
      j->join = op;
      j->left = left;
      j->right = ParseSource();
      if (TakeWord("ON")) {
        j->on = ParseExpr();
      } else if (TakeWord("USING")) {
        ExpectSymbol("(");
        do {
          j->usingNames << TakeName();
        } while (TakeSymbol(","));
        ExpectSymbol(")");
      }
      left = j;
    }
  }

  SqlSource* ParseSource() {
    if (TakeSymbol("(")) {
      if (AtWord("SELECT") || AtWord("WITH") || AtWord("VALUES")) {
        SqlSource* s = NewSource(SqlSource::Kind::Subquery);
        s->query = ParseQuery();
        ExpectSymbol(")");
        s->alias = ParseSourceAlias();
        return s;
      }
      SqlSource* inner = ParseJoins();
      ExpectSymbol(")");
      if (inner->kind == SqlSource::Kind::Join) inner->parenthesized = true;
      return inner;
    }
    QStringList names{TakeName()};
    while (AtSymbol(".") && AtName(1)) {
      ++k_;
      names << TakeName();
    }
    if (TakeSymbol("(")) {
      SqlSource* f = NewSource(SqlSource::Kind::Function);
      f->names = names;
      if (!AtSymbol(")")) f->args = ParseExprList();
      ExpectSymbol(")");
      f->alias = ParseSourceAlias();
      return f;
    }
    SqlSource* s = NewSource(SqlSource::Kind::Table);
    s->names = names;
    s->alias = ParseSourceAlias();
    if (AtWord("INDEXED") && AtWord("BY", 1)) {
      k_ += 2;
      s->indexed = "INDEXED BY " + TakeName();
    } else if (AtWord("NOT") && AtWord("INDEXED", 1)) {
      k_ += 2;
      s->indexed = QStringLiteral("NOT INDEXED");
    }
    return s;
  }

  QString ParseSourceAlias() {
    if (TakeWord("AS")) return TakeAliasText();
    if (AtAlias()) return TakeAliasText();
    return QString();
  }

  // OVER name, or the parenthesized definition of a window.
  SqlWindow* ParseOver() {
    if (AtName()) {
      out_.windows.emplace_back();
      out_.windows.back().name = TakeName();
      return &out_.windows.back();
    }
    return ParseWindowSpec();
  }

  SqlWindow* ParseWindowSpec() {
    ExpectSymbol("(");
    out_.windows.emplace_back();
    SqlWindow* w = &out_.windows.back();
    w->parenthesized = true;
    if (AtName() && !AtWord("PARTITION") && !AtWord("ORDER") && !IsFrameStart()) w->name = TakeName();
    if (AtWord("PARTITION") && AtWord("BY", 1)) {
      k_ += 2;
      w->partitionBy = ParseExprList();
    }
    if (TakeWord("ORDER")) {
      ExpectWord("BY");
      w->orderBy = ParseOrderTerms();
    }
    if (IsFrameStart()) ParseFrame(*w);
    ExpectSymbol(")");
    return w;
  }

  bool IsFrameStart() const { return AtWord("ROWS") || AtWord("RANGE") || AtWord("GROUPS"); }

  void ParseFrame(SqlWindow& w) {
    auto word = [&](const QString& text) { w.frame.push_back({text, nullptr}); };
    word(t_[k_++]->text.toUpper());
    auto bound = [&] {
      if (TakeWord("UNBOUNDED")) {
        word("UNBOUNDED");
      } else if (TakeWord("CURRENT")) {
        ExpectWord("ROW");
        word("CURRENT ROW");
        return;
      } else {
        w.frame.push_back({QString(), ParseExpr()});
      }
      if (TakeWord("PRECEDING")) word("PRECEDING");
      else if (TakeWord("FOLLOWING")) word("FOLLOWING");
      else Fail(QStringLiteral("expected PRECEDING or FOLLOWING"));
    };
    if (TakeWord("BETWEEN")) {
      word("BETWEEN");
      bound();
      ExpectWord("AND");
      word("AND");
      bound();
    } else {
      bound();
    }
    if (TakeWord("EXCLUDE")) {
      word("EXCLUDE");
      if (AtWord("NO") && AtWord("OTHERS", 1)) {
        k_ += 2;
        word("NO OTHERS");
      } else if (AtWord("CURRENT") && AtWord("ROW", 1)) {
        k_ += 2;
        word("CURRENT ROW");
      } else if (TakeWord("GROUP")) {
        word("GROUP");
      } else if (TakeWord("TIES")) {
        word("TIES");
      } else {
        Fail(QStringLiteral("expected what EXCLUDE leaves out"));
      }
    }
  }

  std::vector<SqlExpr*> ParseExprList() {
    std::vector<SqlExpr*> list;
    do {
      list.push_back(ParseExpr());
    } while (TakeSymbol(","));
    return list;
  }

  // ------------------------------------------------------------ expressions

  SqlExpr* ParseExpr() {
    Nesting nesting(*this);
    return ParseOr();
  }

  using Level = SqlExpr* (Parser::*)();

  // One precedence level of left-to-right binary operators, as one chain.
  SqlExpr* ParseChain(Level next, std::initializer_list<const char*> words,
                 std::initializer_list<const char*> symbols) {
    return ReadChain<SqlExpr>([&] { return (this->*next)(); }, [&] { return New(SqlExpr::Kind::Chain); }, words, symbols);
  }

  SqlExpr* ParseOr() { return ParseChain(&Parser::ParseAnd, {"OR"}, {}); }
  SqlExpr* ParseAnd() { return ParseChain(&Parser::ParseNot, {"AND"}, {}); }

  SqlExpr* ParseNot() {
    if (!TakeWord("NOT")) return ParseEquality();
    Nesting nesting(*this);
    SqlExpr* e = New(SqlExpr::Kind::Not);
    e->args.push_back(ParseNot());
    return e;
  }

  SqlExpr* Binary(SqlExpr* left, const QString& op, SqlExpr* right) {
    SqlExpr* e = New(SqlExpr::Kind::Chain);
    e->args = {left, right};
    e->ops = {op};
    return e;
  }

  // = == != <> IS [NOT] [DISTINCT FROM], [NOT] IN, [NOT] LIKE / GLOB /
  // MATCH / REGEXP [ESCAPE], [NOT] BETWEEN, ISNULL, NOTNULL, NOT NULL: one
  // level, left to right.
  SqlExpr* ParseEquality() {
    SqlExpr* left = ParseRelational();
    for (int count = 0;; ++count) {
      if (count > kMaxNesting) Fail(QStringLiteral("nested too deeply"));
      const char* op = nullptr;
      for (const char* c : {"=", "==", "!=", "<>"}) {
        if (AtSymbol(c)) op = c;
      }
      if (op) {
        ++k_;
        left = Binary(left, QLatin1String(op == QLatin1String("==") ? "=" : op), ParseRelational());
        continue;
      }
      if (TakeWord("IS")) {
        QString is = QStringLiteral("IS");
        if (TakeWord("NOT")) is += QStringLiteral(" NOT");
        if (AtWord("DISTINCT") && AtWord("FROM", 1)) {
          k_ += 2;
          is += QStringLiteral(" DISTINCT FROM");
        }
        left = Binary(left, is, ParseRelational());
        continue;
      }
      if (TakeWord("ISNULL")) {
        left = Binary(left, QStringLiteral("IS"), New(SqlExpr::Kind::Null));
        continue;
      }
      if (TakeWord("NOTNULL") || (AtWord("NOT") && AtWord("NULL", 1) && (k_ += 2, true))) {
        left = Binary(left, QStringLiteral("IS NOT"), New(SqlExpr::Kind::Null));
        continue;
      }
      const bool negated =
          AtWord("NOT") && (IsLikeWord(1) || AtWord("BETWEEN", 1) || AtWord("IN", 1));
      if (negated) ++k_;
      if (IsLikeWord(0)) {
        SqlExpr* e = New(SqlExpr::Kind::Like);
        e->text = t_[k_++]->text.toUpper();
        e->flag = negated;
        e->args = {left, ParseRelational()};
        if (TakeWord("ESCAPE")) e->args.push_back(ParseRelational());
        left = e;
      } else if (TakeWord("BETWEEN")) {
        SqlExpr* e = New(SqlExpr::Kind::Between);
        e->flag = negated;
        e->args = {left, ParseRelational()};
        ExpectWord("AND");
        e->args.push_back(ParseRelational());
        left = e;
      } else if (TakeWord("IN")) {
        left = ParseIn(left, negated);
      } else {
        return left;
      }
    }
  }

  bool IsLikeWord(size_t ahead) const {
    const JetToken* t = Peek(ahead);
    return t && IsOneOf(*t, {"LIKE", "GLOB", "MATCH", "REGEXP"});
  }

  SqlExpr* ParseIn(SqlExpr* operand, bool negated) {
    SqlExpr* e = New(SqlExpr::Kind::In);
    e->flag = negated;
    e->args.push_back(operand);
    if (TakeSymbol("(")) {
      if (AtWord("SELECT") || AtWord("WITH") || AtWord("VALUES")) {
        e->query = ParseQuery();
      } else if (!AtSymbol(")")) {
        for (SqlExpr* item : ParseExprList()) e->args.push_back(item);
      }
      ExpectSymbol(")");
      return e;
    }
    // IN table, IN schema.table, IN function(...)
    e->tableIn = true;
    e->names << TakeName();
    if (AtSymbol(".") && AtName(1)) {
      ++k_;
      e->names << TakeName();
    }
    if (TakeSymbol("(")) {
      e->star = true;  // a table-valued function
      if (!AtSymbol(")")) {
        for (SqlExpr* item : ParseExprList()) e->args.push_back(item);
      }
      ExpectSymbol(")");
    }
    return e;
  }

  SqlExpr* ParseRelational() { return ParseChain(&Parser::ParseBitwise, {}, {"<", "<=", ">", ">="}); }
  // "&" joins texts as in Jet; "|", "<<" and ">>" are SQLite's.
  SqlExpr* ParseBitwise() { return ParseChain(&Parser::ParseAdditive, {}, {"&", "|", "<<", ">>"}); }
  SqlExpr* ParseAdditive() { return ParseChain(&Parser::ParseMod, {}, {"+", "-"}); }
  // Jet's Mod and "\" bind between SQLite's "+ -" and "* / %", in Jet's order.
  SqlExpr* ParseMod() { return ParseChain(&Parser::ParseIntDiv, {"MOD"}, {}); }
  SqlExpr* ParseIntDiv() { return ParseChain(&Parser::ParseMultiplicative, {}, {"\\"}); }
  SqlExpr* ParseMultiplicative() { return ParseChain(&Parser::ParseConcat, {}, {"*", "/", "%"}); }
  SqlExpr* ParseConcat() { return ParseChain(&Parser::ParseCollate, {}, {"||", "->", "->>"}); }

  SqlExpr* ParseCollate() {
    SqlExpr* e = ParseUnary();
    while (TakeWord("COLLATE")) {
      SqlExpr* c = New(SqlExpr::Kind::Collate);
      const JetToken* t = Peek();
      if (t && t->kind == JetToken::Kind::Text) {
        ++k_;
        c->text = t->text;
      } else {
        c->text = TakeName();
      }
      c->args.push_back(e);
      e = c;
    }
    return e;
  }

  SqlExpr* ParseUnary() {
    if (!AtSymbol("-") && !AtSymbol("+") && !AtSymbol("~")) return ParsePower();
    Nesting nesting(*this);
    SqlExpr* e = New(SqlExpr::Kind::Unary);
    e->text = t_[k_++]->text;
    e->args.push_back(ParseUnary());
    return e;
  }

  // Jet's "^" binds tighter than a sign before it (-2^2 is -4) and takes a
  // signed operand after it (2^-1).
  SqlExpr* ParsePower() {
    SqlExpr* first = ParsePrimary();
    SqlExpr* chain = nullptr;
    while (TakeSymbol("^")) {
      if (!chain) {
        chain = New(SqlExpr::Kind::Chain);
        chain->args.push_back(first);
      }
      chain->ops.push_back(QStringLiteral("^"));
      chain->args.push_back(SignedPrimary());
    }
    return chain ? chain : first;
  }

  SqlExpr* SignedPrimary() {
    if (!AtSymbol("-") && !AtSymbol("+")) return ParsePrimary();
    Nesting nesting(*this);
    SqlExpr* e = New(SqlExpr::Kind::Unary);
    e->text = t_[k_++]->text;
    e->args.push_back(SignedPrimary());
    return e;
  }

  SqlExpr* Atom(SqlExpr::Kind kind, const QString& text) {
    SqlExpr* e = New(kind);
    e->text = text;
    ++k_;
    return e;
  }

  SqlExpr* ParsePrimary() {
    const JetToken* t = Peek();
    if (!t) Fail(QStringLiteral("missing operand"));
    switch (t->kind) {
      case JetToken::Kind::Number: return Atom(SqlExpr::Kind::Number, t->text);
      case JetToken::Kind::Text: return Atom(SqlExpr::Kind::Text, t->text);
      case JetToken::Kind::Blob: return Atom(SqlExpr::Kind::Blob, t->text);
      case JetToken::Kind::Parameter: return Atom(SqlExpr::Kind::Parameter, t->text);
      case JetToken::Kind::Date: {
        const std::optional<double> serial = vb::DateFromText(t->text);
        if (!serial) Fail("not a date: #" + t->text + "#");
        SqlExpr* e = Atom(SqlExpr::Kind::Date, t->text);
        e->number = *serial;
        return e;
      }
      case JetToken::Kind::Symbol:
        if (t->IsSymbol("(")) return ParseParenthesized();
        Fail("unexpected " + t->text);
      default: break;
    }
    if (TakeWord("NULL")) return New(SqlExpr::Kind::Null);
    if (IsOneOf(*t, {"TRUE", "FALSE"}) && !AtSymbol(".", 1) && !AtSymbol("(", 1)) {
      SqlExpr* e = Atom(SqlExpr::Kind::Boolean, t->text.toUpper());
      e->flag = e->text == QLatin1String("TRUE");
      return e;
    }
    if (IsOneOf(*t, {"CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"}) && !AtSymbol(".", 1))
      return Atom(SqlExpr::Kind::Keyword, t->text.toUpper());
    if (TakeWord("EXISTS")) {
      ExpectSymbol("(");
      SqlExpr* e = New(SqlExpr::Kind::Exists);
      e->query = ParseQuery();
      ExpectSymbol(")");
      return e;
    }
    if (AtWord("CASE")) return ParseCase();
    if (AtWord("CAST") && AtSymbol("(", 1)) return ParseCast();
    if (AtWord("RAISE") && AtSymbol("(", 1)) Fail(QStringLiteral("RAISE outside a trigger"));
    // Jet's Left, Right and IsNull are functions although SQLite reserves
    // the words, and so is mod(x, y) although Jet's Mod is an operator.
    const bool callable = t->kind == JetToken::Kind::Name ||
                          (t->kind == JetToken::Kind::Word &&
                           (!IsReserved(*t) || IsOneOf(*t, {"LEFT", "RIGHT", "ISNULL", "MOD"})));
    if (callable && AtSymbol("(", 1)) return ParseCall();
    return ParseColumn();
  }

  // (expression), (subquery) or a row value (a, b, ...).
  SqlExpr* ParseParenthesized() {
    ++k_;
    SqlExpr* e;
    if (AtWord("SELECT") || AtWord("WITH") || AtWord("VALUES")) {
      e = New(SqlExpr::Kind::Subquery);
      e->query = ParseQuery();
    } else {
      std::vector<SqlExpr*> items = ParseExprList();
      if (items.size() == 1) {
        e = items[0];
      } else {
        e = New(SqlExpr::Kind::Vector);
        e->args = std::move(items);
      }
    }
    ExpectSymbol(")");
    return e;
  }

  SqlExpr* ParseCase() {
    ++k_;
    SqlExpr* e = New(SqlExpr::Kind::Case);
    if (!AtWord("WHEN")) {
      e->flag = true;
      e->args.push_back(ParseExpr());
    }
    if (!AtWord("WHEN")) Fail(QStringLiteral("CASE without WHEN"));
    while (TakeWord("WHEN")) {
      e->args.push_back(ParseExpr());
      ExpectWord("THEN");
      e->args.push_back(ParseExpr());
    }
    if (TakeWord("ELSE")) {
      e->hasElse = true;
      e->args.push_back(ParseExpr());
    }
    ExpectWord("END");
    return e;
  }

  // CAST(x AS type name): the type's words and numbers as written.
  SqlExpr* ParseCast() {
    k_ += 2;
    SqlExpr* e = New(SqlExpr::Kind::Cast);
    e->args.push_back(ParseExpr());
    ExpectWord("AS");
    QStringList type;
    while (Peek() && (Peek()->kind == JetToken::Kind::Word || Peek()->kind == JetToken::Kind::Name))
      type << t_[k_++]->text;
    if (type.isEmpty()) Fail(QStringLiteral("CAST without a type"));
    if (TakeSymbol("(")) {
      QStringList size;
      do {
        const bool negative = TakeSymbol("-");
        if (AtSymbol("+")) ++k_;
        const JetToken* n = Peek();
        if (!n || n->kind != JetToken::Kind::Number) Fail(QStringLiteral("a type's size is a number"));
        size << (negative ? "-" : "") + n->text;
        ++k_;
      } while (TakeSymbol(","));
      ExpectSymbol(")");
      type.last() += '(' + size.join(QStringLiteral(", ")) + ')';
    }
    e->text = type.join(u' ');
    ExpectSymbol(")");
    return e;
  }

  SqlExpr* ParseCall() {
    SqlExpr* e = New(SqlExpr::Kind::Call);
    e->text = t_[k_]->text;
    k_ += 2;
    if (TakeWord("DISTINCT")) e->flag = true;
    else TakeWord("ALL");
    if (AtSymbol("*") && AtSymbol(")", 1)) {
      ++k_;
      e->star = true;
    } else if (!AtSymbol(")")) {
      e->args = ParseExprList();
    }
    ExpectSymbol(")");
    if (AtWord("FILTER") && AtSymbol("(", 1)) {
      k_ += 2;
      ExpectWord("WHERE");
      e->filter = ParseExpr();
      ExpectSymbol(")");
    }
    if (AtWord("OVER") && (AtSymbol("(", 1) || AtName(1))) {
      ++k_;
      e->over = ParseOver();
    }
    return e;
  }

  // name, table.name, schema.table.name; Jet's table!name.
  SqlExpr* ParseColumn() {
    SqlExpr* e = New(SqlExpr::Kind::Column);
    e->names << TakeName();
    while (e->names.size() < 3 && (AtSymbol(".") || AtSymbol("!")) && AtName(1)) {
      ++k_;
      e->names << TakeName();
    }
    e->text = e->names.last();
    return e;
  }

  SqlSyntax& out_;
};

}  // namespace

std::unique_ptr<SqlSyntax> ParseSqliteStatement(const JetTokens& tokens) {
  auto syntax = std::make_unique<SqlSyntax>();
  Parser(tokens, *syntax).Statement();
  return syntax;
}

}  // namespace jetsql
