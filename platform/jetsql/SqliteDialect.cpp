// The translation of the obituary file's dialect into the engine's SQL.
//
// The statement is read into a tree (SqliteParser.cpp) and written out
// again node by node: names quoted, double-quoted texts as text literals,
// the viewers' collation where text is compared or sorted, Jet's operators
// and functions as our functions, Jet's dates as numbers and, where text is
// wanted, as their date text. Everything else is written as it was read,
// with parentheses wherever an operand binds more loosely than its place.
#include "platform/jetsql/SqliteDialect.h"

#include "platform/jetsql/FunctionRegistry.h"
#include "platform/jetsql/JetDialect.h"
#include "platform/jetsql/JetFunctionKinds.h"
#include "platform/jetsql/JetSchema.h"
#include "platform/jetsql/SqliteSyntax.h"
#include "platform/jetsql/TranslationParts.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <optional>
#include <set>

namespace jetsql {

namespace {


QString QuoteNames(const QStringList& names) {
  QStringList quoted;
  for (const QString& n : names) quoted << QuoteName(n);
  return quoted.join(u'.');
}

QString QuoteList(const QStringList& names) {
  QStringList quoted;
  for (const QString& n : names) quoted << QuoteName(n);
  return quoted.join(QStringLiteral(", "));
}

QString QuoteText(const QString& text) {
  QString t = text;
  return '\'' + t.replace('\'', QLatin1String("''")) + '\'';
}

const QString kCollate = QStringLiteral(" COLLATE ") + QLatin1String(kJetCollation);

// SQLite's precedence of what a piece of SQL is at its top, low to high.
enum Precedence {
  kOr = 1,
  kAnd,
  kNot,
  kEquality,        // = <> IS IN LIKE BETWEEN
  kRelational,      // < > <= >=
  kBitwise,         // & | << >>
  kAdditive,        // + -
  kMultiplicative,  // * / %
  kConcat,          // || -> ->>
  kCollateLevel,    // x COLLATE c
  kUnary,           // -x ~x +x
  kAtom,            // names, literals, calls, (...)
};

struct Sql {
  QString text;
  JetType type = JetType::Unknown;
  int precedence = kAtom;
  bool collated = false;  // a COLLATE stands in it (outside subqueries)
  bool vector = false;    // a row value
};

QString Wrapped(const Sql& s, int atLeast) { return s.precedence < atLeast ? '(' + s.text + ')' : s.text; }

bool IsNumberKind(JetType t) { return t == JetType::Number || t == JetType::Boolean || t == JetType::Null; }

// The engine's text functions: which arguments are text (bit i: argument
// i), where a Jet date is read as its date text.
unsigned EngineTextArguments(const QString& name) {
  static const std::pair<const char*, unsigned> kText[] = {
      {"length", 1}, {"substr", 1}, {"substring", 1}, {"upper", 1},  {"lower", 1},
      {"replace", 7}, {"instr", 3}, {"trim", 3},      {"ltrim", 3},  {"rtrim", 3},
      {"unicode", 1}, {"like", 3},  {"glob", 3},      {"octet_length", 1},
  };
  for (const auto& [n, bits] : kText) {
    if (name == QLatin1String(n)) return bits;
  }
  return 0;
}

using Scope = TableScope;

class Translator {
 public:
  explicit Translator(const ColumnTypes* columns) : columns_(columns) {}

  QString Statement(const SqlQuery& q) { return QueryText(q, nullptr); }

 private:
  [[noreturn]] static void RaiseSyntax(const QString& detail) {
    vb::Raise(vb::err::SyntaxError, vb::ErrorDescription(vb::err::SyntaxError) + " (" + detail + ")");
  }

  // ---------------------------------------------------------- kinds

  static Sql AsText(const Sql& s) {
    if (s.type != JetType::Date) return s;
    return {"jet_datetext(" + s.text + ')', JetType::Text, kAtom, s.collated};
  }

  // The other side of a comparison with a Jet date, read as a date.
  static Sql AsDate(const Sql& s) {
    if (s.type == JetType::Date || IsNumberKind(s.type)) return s;
    return {"jet_dateof(" + s.text + ')', JetType::Date, kAtom, s.collated};
  }

  static Sql Collated(const Sql& s) {
    return {Wrapped(s, kCollateLevel) + kCollate, s.type, kCollateLevel, true, false};
  }

  // The two sides of a comparison: dates compare as dates; otherwise the
  // left side takes the viewers' collation unless a COLLATE stands on
  // either side.
  static void PrepareComparison(Sql& left, Sql& right) {
    if (left.vector || right.vector) return;
    if (left.type == JetType::Date || right.type == JetType::Date) {
      left = AsDate(left);
      right = AsDate(right);
      return;
    }
    if (!left.collated && !right.collated) left = Collated(left);
  }

  // ---------------------------------------------------------- statements

  void AddSources(const SqlSource* src, Scope& scope) const {
    if (src == nullptr) return;
    switch (src->kind) {
      case SqlSource::Kind::Join:
        AddSources(src->left, scope);
        AddSources(src->right, scope);
        return;
      case SqlSource::Kind::Table: {
        const QString table = src->names.last();
        const QString name = src->alias.isEmpty() ? table : src->alias;
        const bool common = src->names.size() == 1 && commonTables_.count(table.toCaseFolded()) != 0;
        scope.tables.emplace_back(name.toCaseFolded(), common ? QString() : table);
        return;
      }
      default:
        scope.tables.emplace_back((src->alias.isEmpty() ? src->names.value(0) : src->alias).toCaseFolded(),
                                  QString());
    }
  }

  QString QueryText(const SqlQuery& q, const Scope* outer) {
    QString out;
    const std::set<QString> outerCommon = commonTables_;
    if (!q.ctes.empty()) {
      out += q.recursive ? QStringLiteral("WITH RECURSIVE ") : QStringLiteral("WITH ");
      for (size_t i = 0; i < q.ctes.size(); ++i) {
        const SqlCte& cte = q.ctes[i];
        commonTables_.insert(cte.name.toCaseFolded());
        if (i > 0) out += QStringLiteral(", ");
        out += QuoteName(cte.name);
        if (!cte.columns.isEmpty()) out += '(' + QuoteList(cte.columns) + ')';
        out += QStringLiteral(" AS ");
        if (!cte.materialized.isEmpty()) out += cte.materialized + ' ';
        out += '(' + QueryText(*cte.query, outer) + ')';
      }
      out += ' ';
    }
    std::vector<Scope> scopes(q.cores.size());
    for (size_t i = 0; i < q.cores.size(); ++i) {
      scopes[i].outer = outer;
      AddSources(q.cores[i].from, scopes[i]);
    }
    for (size_t i = 0; i < q.cores.size(); ++i) {
      if (i > 0) out += ' ' + q.compounds[i - 1] + ' ';
      if (!q.cores[i].top.isEmpty() && (q.cores.size() > 1 || q.limit))
        RaiseSyntax(QStringLiteral("TOP with a UNION or a LIMIT"));
      out += CoreText(q.cores[i], scopes[i]);
    }
    if (!q.orderBy.empty()) out += " ORDER BY " + OrderText(q.orderBy, &scopes[0]);
    if (q.limit) {
      out += " LIMIT " + Render(*q.limit, outer).text;
      if (q.offset) out += " OFFSET " + Render(*q.offset, outer).text;
    } else if (!q.cores[0].top.isEmpty()) {
      out += " LIMIT " + q.cores[0].top;
    }
    commonTables_ = outerCommon;
    return out;
  }

  // Terms that sort text take the viewers' collation; a column number
  // stays one.
  QString OrderText(const std::vector<SqlOrderTerm>& terms, const Scope* scope) {
    QString out;
    for (size_t i = 0; i < terms.size(); ++i) {
      if (i > 0) out += QStringLiteral(", ");
      out += SortKey(*terms[i].expr, scope);
      if (!terms[i].direction.isEmpty()) out += ' ' + terms[i].direction;
      if (!terms[i].nulls.isEmpty()) out += ' ' + terms[i].nulls;
    }
    return out;
  }

  QString SortKey(const SqlExpr& e, const Scope* scope) {
    const Sql key = Render(e, scope);
    if (e.kind == SqlExpr::Kind::Number || key.collated || key.vector) return key.text;
    return Collated(key).text;
  }

  QString CoreText(const SqlCore& c, const Scope& scope) {
    if (c.values) {
      QString out = QStringLiteral("VALUES ");
      for (size_t r = 0; r < c.rows.size(); ++r) {
        if (r > 0) out += QStringLiteral(", ");
        out += '(' + ListText(c.rows[r], scope.outer) + ')';
      }
      return out;
    }
    QString out = QStringLiteral("SELECT ");
    if (!c.quantifier.isEmpty()) out += c.quantifier + ' ';
    for (size_t i = 0; i < c.columns.size(); ++i) {
      const SqlResultColumn& col = c.columns[i];
      if (i > 0) out += QStringLiteral(", ");
      if (!col.expr) {
        out += col.starTable.isEmpty() ? QStringLiteral("*") : QuoteNames(col.starTable) + ".*";
        continue;
      }
      out += Render(*col.expr, &scope).text;
      if (!col.alias.isEmpty()) out += " AS " + QuoteName(col.alias);
    }
    if (c.from) out += " FROM " + SourceText(*c.from, scope);
    if (c.where) out += " WHERE " + Render(*c.where, &scope).text;
    if (!c.groupBy.empty()) {
      out += QStringLiteral(" GROUP BY ");
      for (size_t i = 0; i < c.groupBy.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += SortKey(*c.groupBy[i], &scope);
      }
    }
    if (c.having) out += " HAVING " + Render(*c.having, &scope).text;
    if (!c.windows.empty()) {
      out += QStringLiteral(" WINDOW ");
      for (size_t i = 0; i < c.windows.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += QuoteName(c.windows[i].first) + " AS " + WindowText(*c.windows[i].second, &scope);
      }
    }
    return out;
  }

  QString SourceText(const SqlSource& src, const Scope& scope) {
    const QString alias = src.alias.isEmpty() ? QString() : " AS " + QuoteName(src.alias);
    switch (src.kind) {
      case SqlSource::Kind::Table:
        return QuoteNames(src.names) + alias + (src.indexed.isEmpty() ? QString() : ' ' + src.indexed);
      case SqlSource::Kind::Function:
        return QuoteNames(src.names) + '(' + ListText(src.args, scope.outer) + ')' + alias;
      case SqlSource::Kind::Subquery: return '(' + QueryText(*src.query, scope.outer) + ')' + alias;
      case SqlSource::Kind::Join: {
        QString text = SourceText(*src.left, scope) + (src.join == u',' ? QStringLiteral(", ") : ' ' + src.join + ' ') +
                       SourceText(*src.right, scope);
        if (src.on) text += " ON " + Render(*src.on, &scope).text;
        if (!src.usingNames.isEmpty()) text += " USING (" + QuoteList(src.usingNames) + ')';
        return src.parenthesized ? '(' + text + ')' : text;
      }
    }
    return QString();
  }

  QString WindowText(const SqlWindow& w, const Scope* scope) {
    if (!w.parenthesized) return QuoteName(w.name);
    QStringList parts;
    if (!w.name.isEmpty()) parts << QuoteName(w.name);
    if (!w.partitionBy.empty()) parts << "PARTITION BY " + ListText(w.partitionBy, scope);
    if (!w.orderBy.empty()) parts << "ORDER BY " + OrderText(w.orderBy, scope);
    for (const SqlWindow::Piece& piece : w.frame)
      parts << (piece.expr ? Wrapped(Render(*piece.expr, scope), kBitwise) : piece.word);
    return '(' + parts.join(u' ') + ')';
  }

  QString ListText(const std::vector<SqlExpr*>& items, const Scope* scope) {
    QString out;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out += QStringLiteral(", ");
      out += Render(*items[i], scope).text;
    }
    return out;
  }

  // ---------------------------------------------------------- expressions

  // The kind of a column: text or number as declared; anything else (a date
  // or a Yes/No column of another writer, an expression's column) is not
  // known, since SQLite stores what it is given.
  JetType ColumnKind(const SqlExpr& e, const Scope* scope) const {
    const QString qualifier = e.names.size() >= 2 ? e.names[e.names.size() - 2].toCaseFolded() : QString();
    return Declared(ColumnTypeIn(columns_, scope, qualifier, e.text));
  }

  static JetType Declared(std::optional<JetType> t) {
    if (!t) return JetType::Unknown;
    if (*t == JetType::Text || *t == JetType::Number) return *t;
    if (*t == JetType::Boolean) return JetType::Number;
    return JetType::Unknown;
  }

  Sql Render(const SqlExpr& e, const Scope* scope) {
    switch (e.kind) {
      case SqlExpr::Kind::Number: return {e.text, JetType::Number};
      case SqlExpr::Kind::Text: return {QuoteText(e.text), JetType::Text};
      case SqlExpr::Kind::Blob: return {"X'" + e.text + '\''};
      case SqlExpr::Kind::Null: return {QStringLiteral("NULL"), JetType::Null};
      case SqlExpr::Kind::Boolean: return {e.text, JetType::Boolean};
      case SqlExpr::Kind::Keyword: return {e.text, JetType::Text};
      case SqlExpr::Kind::Date: {
        const QString serial = vb::NumberToText(e.number);
        return {serial, JetType::Date, serial.startsWith(u'-') ? kUnary : kAtom};
      }
      case SqlExpr::Kind::Parameter: return {e.text};
      case SqlExpr::Kind::Column: return {QuoteNames(e.names), ColumnKind(e, scope)};
      case SqlExpr::Kind::Call: return Call(e, scope);
      case SqlExpr::Kind::Unary: {
        const Sql operand = Render(*e.args[0], scope);
        const QString inner = Wrapped(operand, kUnary);
        // "--" would begin a comment.
        const QString sep = inner.startsWith(e.text) && e.text == u'-' ? QStringLiteral(" ") : QString();
        const JetType type = e.text == u'~' ? JetType::Number
                             : operand.type == JetType::Date ? JetType::Date
                                                             : JetType::Number;
        return {e.text + sep + inner, type, kUnary, operand.collated};
      }
      case SqlExpr::Kind::Not: {
        const Sql operand = Render(*e.args[0], scope);
        return {"NOT " + Wrapped(operand, kNot), JetType::Number, kNot, operand.collated};
      }
      case SqlExpr::Kind::Chain: return Chain(e, scope);
      case SqlExpr::Kind::Collate: {
        const Sql operand = Render(*e.args[0], scope);
        return {Wrapped(operand, kCollateLevel) + " COLLATE " + QuoteName(e.text), operand.type, kCollateLevel, true};
      }
      case SqlExpr::Kind::Cast: {
        const Sql operand = Render(*e.args[0], scope);
        return {"CAST(" + operand.text + " AS " + e.text + ')', JetType::Unknown, kAtom, operand.collated};
      }
      case SqlExpr::Kind::Like: return Like(e, scope);
      case SqlExpr::Kind::Between: return Between(e, scope);
      case SqlExpr::Kind::In: return In(e, scope);
      case SqlExpr::Kind::Case: return Case(e, scope);
      case SqlExpr::Kind::Exists: return {"EXISTS (" + QueryText(*e.query, scope) + ')', JetType::Number};
      case SqlExpr::Kind::Subquery: return {'(' + QueryText(*e.query, scope) + ')'};
      case SqlExpr::Kind::Vector: {
        Sql v{'(' + ListText(e.args, scope) + ')'};
        v.vector = true;
        return v;
      }
    }
    return {};
  }

  Sql Like(const SqlExpr& e, const Scope* scope) {
    const Sql value = AsText(Render(*e.args[0], scope));
    const Sql pattern = AsText(Render(*e.args[1], scope));
    QString text = Wrapped(value, kEquality) + (e.flag ? " NOT " : " ") + e.text + ' ' + Wrapped(pattern, kRelational);
    bool collated = value.collated || pattern.collated;
    if (e.args.size() > 2) {
      const Sql escape = AsText(Render(*e.args[2], scope));
      text += " ESCAPE " + Wrapped(escape, kRelational);
      collated = collated || escape.collated;
    }
    return {text, JetType::Number, kEquality, collated};
  }

  Sql Between(const SqlExpr& e, const Scope* scope) {
    Sql value = Render(*e.args[0], scope);
    Sql low = Render(*e.args[1], scope), high = Render(*e.args[2], scope);
    if (value.type == JetType::Date || low.type == JetType::Date || high.type == JetType::Date) {
      value = AsDate(value);
      low = AsDate(low);
      high = AsDate(high);
    } else if (!value.collated && !low.collated && !high.collated) {
      value = Collated(value);
    }
    return {Wrapped(value, kEquality) + (e.flag ? " NOT BETWEEN " : " BETWEEN ") + Wrapped(low, kRelational) +
                " AND " + Wrapped(high, kRelational),
            JetType::Number, kEquality, value.collated || low.collated || high.collated};
  }

  Sql In(const SqlExpr& e, const Scope* scope) {
    Sql value = Render(*e.args[0], scope);
    QString list;
    bool collated = value.collated;
    if (e.query) {
      list = '(' + QueryText(*e.query, scope) + ')';
    } else if (e.tableIn) {
      list = QuoteNames(e.names);
      if (e.star) list += '(' + ListText({e.args.begin() + 1, e.args.end()}, scope) + ')';
    } else {
      std::vector<Sql> items;
      bool dates = value.type == JetType::Date;
      for (size_t i = 1; i < e.args.size(); ++i) {
        items.push_back(Render(*e.args[i], scope));
        dates = dates || items.back().type == JetType::Date;
        collated = collated || items.back().collated;
      }
      if (dates) {
        value = AsDate(value);
        for (Sql& item : items) item = AsDate(item);
      }
      list = QStringLiteral("(");
      for (size_t i = 0; i < items.size(); ++i) list += (i ? QStringLiteral(", ") : QString()) + items[i].text;
      list += ')';
      if (dates) collated = true;  // numbers: no collation wanted
    }
    if (!collated && !value.vector) value = Collated(value);
    return {Wrapped(value, kEquality) + (e.flag ? " NOT IN " : " IN ") + list, JetType::Number, kEquality,
            value.collated};
  }

  Sql Case(const SqlExpr& e, const Scope* scope) {
    QString text = QStringLiteral("CASE");
    const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    size_t i = 0;
    bool collated = false;
    if (e.flag) {
      // The base is compared with each WHEN value.
      Sql base = Render(*e.args[0], scope);
      bool anyCollate = base.collated;
      for (size_t k = 1; k < pairsEnd; k += 2) anyCollate = anyCollate || HasCollate(*e.args[k]);
      if (!anyCollate && !base.vector) base = Collated(base);
      text += ' ' + base.text;
      collated = base.collated;
      i = 1;
    }
    std::vector<Sql> values;
    for (; i < pairsEnd; i += 2) {
      const Sql when = Render(*e.args[i], scope);
      values.push_back(Render(*e.args[i + 1], scope));
      text += " WHEN " + when.text + " THEN " + values.back().text;
      collated = collated || when.collated || values.back().collated;
    }
    if (e.hasElse) {
      values.push_back(Render(*e.args.back(), scope));
      text += " ELSE " + values.back().text;
      collated = collated || values.back().collated;
    }
    return {text + " END", KindOfValues(values), kAtom, collated};
  }

  // Whether a COLLATE stands in an expression outside its subqueries.
  static bool HasCollate(const SqlExpr& e) {
    if (e.kind == SqlExpr::Kind::Collate) return true;
    for (const SqlExpr* a : e.args) {
      if (HasCollate(*a)) return true;
    }
    return e.filter && HasCollate(*e.filter);
  }

  static JetType KindOfValues(const std::vector<Sql>& values) {
    std::vector<JetType> kinds;
    for (const Sql& v : values) kinds.push_back(v.type);
    return BranchType(kinds);
  }

  // ---------------------------------------------------------- calls

  Sql Call(const SqlExpr& e, const Scope* scope) {
    const QString name = e.text.toLower();
    if (IsInternalFunctionName(name)) vb::Raise(vb::err::UndefinedFunction);
    const int argc = e.star ? 0 : static_cast<int>(e.args.size());
    const bool engine = name != QLatin1String("like") && name != QLatin1String("format") && IsEngineFunction(name, argc);
    const bool windowed = e.over || e.filter || e.flag || e.star;
    if (!engine && !windowed) {
      if (name == QLatin1String("iif") || name == QLatin1String("switch") || name == QLatin1String("choose"))
        return Choice(name, e, scope);
    }
    const FunctionInfo* info = engine ? nullptr : InfoOf(name);
    const unsigned textArguments = engine ? EngineTextArguments(name) : info ? info->textArguments : 0;
    std::vector<Sql> args;
    bool collated = false;
    for (size_t i = 0; i < e.args.size(); ++i) {
      Sql a = Render(*e.args[i], scope);
      if (i < 32 && (textArguments >> i & 1u)) a = AsText(a);
      if (!engine && name == QLatin1String("instr") && (e.args.size() == 2 ? i < 2 : i == 1 || i == 2))
        a = AsText(a);
      collated = collated || a.collated;
      args.push_back(std::move(a));
    }
    const JetType first = args.empty() ? JetType::Unknown : args[0].type;
    // The text of a Jet date is what Str gives for it.
    if (!engine && (name == QLatin1String("str") || name == QLatin1String("str$")) && args.size() == 1 &&
        first == JetType::Date)
      return AsText(args[0]);
    QString text = (engine ? QuoteName(name) : CalledFunction(name, first)) + '(';
    if (e.flag) text += QStringLiteral("DISTINCT ");
    if (e.star) text += '*';
    for (size_t i = 0; i < args.size(); ++i) text += (i ? QStringLiteral(", ") : QString()) + args[i].text;
    text += ')';
    if (e.filter) {
      const Sql filter = Render(*e.filter, scope);
      text += " FILTER (WHERE " + filter.text + ')';
      collated = collated || filter.collated;
    }
    if (e.over) text += " OVER " + WindowText(*e.over, scope);
    JetType type = JetType::Unknown;
    if (info) type = info->result == JetType::Boolean ? JetType::Number : info->result;
    return {text, type, kAtom, collated};
  }

  // IIf, Switch and Choose as CASE (TranslationParts.h); of the kind of
  // their values when those agree.
  Sql Choice(const QString& name, const SqlExpr& e, const Scope* scope) {
    std::vector<QString> texts;
    std::vector<Sql> values;
    bool collated = false;
    for (size_t i = 0; i < e.args.size(); ++i) {
      const Sql a = Render(*e.args[i], scope);
      texts.push_back(a.text);
      collated = collated || a.collated;
      if (name == QLatin1String("switch") ? i % 2 == 1 : i > 0) values.push_back(a);
    }
    const QString text = name == QLatin1String("iif")      ? IifCase(texts)
                         : name == QLatin1String("switch") ? SwitchCase(texts)
                                                           : ChooseCase(texts);
    return {text, KindOfValues(values), kAtom, collated};
  }

  // ---------------------------------------------------------- operators

  static bool IsComparison(const QString& op) {
    for (const char* c : {"=", "<>", "!=", "<", "<=", ">", ">=", "IS", "IS NOT", "IS DISTINCT FROM",
                          "IS NOT DISTINCT FROM"}) {
      if (op == QLatin1String(c)) return true;
    }
    return false;
  }

  static int LevelOf(const QString& op) {
    if (op == QLatin1String("OR")) return kOr;
    if (op == QLatin1String("AND")) return kAnd;
    if (op == u'<' || op == u'>' || op == QLatin1String("<=") || op == QLatin1String(">=")) return kRelational;
    if (IsComparison(op)) return kEquality;
    if (op == u'&' || op == u'|' || op == QLatin1String("<<") || op == QLatin1String(">>")) return kBitwise;
    if (op == u'+' || op == u'-') return kAdditive;
    if (op == u'*' || op == u'/' || op == u'%') return kMultiplicative;
    return kConcat;  // || -> ->>
  }

  Sql Chain(const SqlExpr& e, const Scope* scope) {
    const QString& op = e.ops[0];
    if (op == QLatin1String("OR") || op == QLatin1String("AND")) return Logical(e, scope);
    Sql left = Render(*e.args[0], scope);
    for (size_t i = 0; i < e.ops.size(); ++i) {
      const QString& o = e.ops[i];
      if (o == u'&') {
        // a & b & c -> jet_concat(a, b, c)
        std::vector<Sql> parts{left};
        for (; i < e.ops.size() && e.ops[i] == u'&'; ++i) parts.push_back(Render(*e.args[i + 1], scope));
        --i;
        left = Concat(parts);
        continue;
      }
      Sql right = Render(*e.args[i + 1], scope);
      if (o == QLatin1String("MOD") || o == u'\\' || o == u'^') {
        const char* function = o == u'^' ? "jet_pow" : o == u'\\' ? "jet_intdiv" : "jet_mod";
        left = {QLatin1String(function) + '(' + left.text + ", " + right.text + ')', JetType::Number, kAtom,
                left.collated || right.collated};
        continue;
      }
      if (IsComparison(o)) PrepareComparison(left, right);
      if (o == QLatin1String("||")) {
        left = AsText(left);
        right = AsText(right);
      }
      const int level = LevelOf(o);
      const QString sep = o == u'-' && right.text.startsWith(u'-') ? QStringLiteral(" ") : QString();
      left = {Wrapped(left, level) + ' ' + o + ' ' + sep + Wrapped(right, level + 1), ResultType(o, left.type, right.type),
              level, left.collated || right.collated};
    }
    return left;
  }

  static JetType ResultType(const QString& op, JetType a, JetType b) {
    if (op == QLatin1String("||") || op == QLatin1String("->") || op == QLatin1String("->>"))
      return op == QLatin1String("||") ? JetType::Text : JetType::Unknown;
    if ((op == u'+' || op == u'-') && (a == JetType::Date) != (b == JetType::Date) &&
        (a == JetType::Date || b == JetType::Date) && (IsNumberKind(a) || IsNumberKind(b)))
      return JetType::Date;
    return JetType::Number;
  }

  // Texts joined, Null as "", dates as their text.
  static Sql Concat(const std::vector<Sql>& parts) {
    std::vector<QString> texts;
    bool collated = false;
    for (const Sql& p : parts) {
      texts.push_back(AsText(p).text);
      collated = collated || p.collated;
    }
    return {ConcatCalls(std::move(texts)), JetType::Text, kAtom, collated};
  }

  Sql Logical(const SqlExpr& e, const Scope* scope) {
    const bool isOr = e.ops[0] == QLatin1String("OR");
    std::vector<QString> parts;
    parts.reserve(e.args.size());
    bool collated = false;
    for (const SqlExpr* a : e.args) {
      const Sql part = Render(*a, scope);
      parts.push_back(Wrapped(part, isOr ? kAnd : kNot));
      collated = collated || part.collated;
    }
    return {BalancedChain(parts, isOr ? " OR " : " AND "), JetType::Number, isOr ? kOr : kAnd, collated};
  }

  const ColumnTypes* columns_;
  std::set<QString> commonTables_;  // the common tables in reach, case-folded
};

}  // namespace

QString TranslateSqliteSql(const QString& sql, const ColumnTypes* columns) {
  JetTokens ts = TokenizeSqliteSql(sql);
  CutAtSemicolon(ts);
  const std::unique_ptr<SqlSyntax> syntax = ParseSqliteStatement(ts);
  return Translator(columns).Statement(*syntax->query);
}

}  // namespace jetsql
