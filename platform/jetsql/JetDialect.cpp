// The translation of Jet statements into SQLite's dialect.
//
// The statement is read into a tree (JetParser), which is then written out
// in SQLite's dialect node by node: names quoted, text literals with the
// case-insensitive collation, Jet's operators and functions as SQLite
// operators or our functions, parentheses wherever SQLite's precedence
// differs from Jet's. Where the caller knows the database's columns (the
// Jet copy), each comparison is checked against Jet's type rule on the way.
#include "platform/jetsql/JetDialect.h"

#include "platform/jetsql/FunctionRegistry.h"
#include "platform/jetsql/JetFunctionKinds.h"
#include "platform/jetsql/JetParser.h"
#include "platform/jetsql/JetSchema.h"
#include "platform/jetsql/JetTokens.h"
#include "platform/jetsql/TranslationParts.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <optional>

namespace jetsql {

namespace {



const QString kCollate = QStringLiteral(" COLLATE ") + QLatin1String(kJetCollation);

// SQLite's precedence of what a piece of SQL is at its top, low to high.
enum Precedence {
  kOr = 1,
  kAnd,
  kNot,
  kEquality,        // = <> IS IN LIKE BETWEEN
  kRelational,      // < > <= >=
  kComparand,       // what an operand of a comparison must be at least
  kAdditive = 7,    // + -
  kMultiplicative,  // * /
  kUnary,           // -x, x COLLATE c
  kAtom,            // names, literals, calls, (...)
};

struct Sql {
  QString text;
  JetType type = JetType::Unknown;
  int precedence = kAtom;
  bool column = false;   // a bare column name
  bool literal = false;  // a text literal, which carries the collation
};

QString Wrapped(const Sql& s, int atLeast) {
  return s.precedence < atLeast ? '(' + s.text + ')' : s.text;
}

bool IsNumeric(JetType t) { return t == JetType::Number || t == JetType::Date || t == JetType::Boolean; }

using Scope = TableScope;

class Translator {
 public:
  explicit Translator(const ColumnTypes* columns) : columns_(columns) {}

  QString Statement(const Query& q) { return QueryText(q, nullptr); }

 private:
  bool JetRules() const { return columns_ != nullptr; }

  [[noreturn]] static void RaiseMismatch() { vb::Raise(vb::err::TypeMismatchDb); }
  [[noreturn]] static void RaiseSyntax(const QString& detail) {
    vb::Raise(vb::err::SyntaxError, vb::ErrorDescription(vb::err::SyntaxError) + " (" + detail + ")");
  }

  // Jet compares texts with texts and numbers (dates, Yes/No) with numbers;
  // a text against a number is a type mismatch.
  void CheckComparable(const Sql& a, const Sql& b) const {
    if (!JetRules()) return;
    if ((a.type == JetType::Text && IsNumeric(b.type)) || (IsNumeric(a.type) && b.type == JetType::Text))
      RaiseMismatch();
  }

  // A Date/Time value where text is wanted reads as its date text.
  Sql AsText(const Sql& s) const {
    if (!JetRules() || s.type != JetType::Date) return s;
    return {"jet_datetext(" + s.text + ')', JetType::Text};
  }

  // The left side of a comparison compares texts without regard to case:
  // columns and literals carry the collation already.
  static Sql Collated(const Sql& s) {
    if (s.column || s.literal || IsNumeric(s.type) || s.type == JetType::Null) return s;
    return {Wrapped(s, kAtom) + kCollate, s.type, kUnary};
  }

  // ---------------------------------------------------------- statements

  Scope ScopeOf(const Select& s, const Scope* outer) const {
    Scope scope;
    scope.outer = outer;
    std::vector<const Source*> pending(s.from.begin(), s.from.end());
    while (!pending.empty()) {
      const Source* src = pending.back();
      pending.pop_back();
      if (src->kind == Source::Kind::Join) {
        pending.push_back(src->left);
        pending.push_back(src->right);
      } else {
        const QString name = src->alias.isEmpty() ? src->name : src->alias;
        scope.tables.emplace_back(name.toCaseFolded(), src->kind == Source::Kind::Table ? src->name : QString());
      }
    }
    return scope;
  }

  QString QueryText(const Query& q, const Scope* outer) {
    std::vector<Scope> scopes;
    scopes.reserve(q.selects.size());
    for (const Select& s : q.selects) scopes.push_back(ScopeOf(s, outer));
    QString out;
    for (size_t i = 0; i < q.selects.size(); ++i) {
      if (i > 0) out += q.unionAll[i - 1] ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
      if (!q.selects[i].top.isEmpty() && q.selects.size() > 1) RaiseSyntax(QStringLiteral("TOP in a UNION"));
      out += SelectText(q.selects[i], scopes[i]);
    }
    if (!q.orderBy.empty()) {
      out += QStringLiteral(" ORDER BY ");
      for (size_t i = 0; i < q.orderBy.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += Wrapped(Render(*q.orderBy[i].expr, &scopes[0]), kAtom) + kCollate;
        if (!q.orderBy[i].direction.isEmpty()) out += ' ' + q.orderBy[i].direction;
      }
    }
    if (!q.selects[0].top.isEmpty()) out += " LIMIT " + q.selects[0].top;
    return out;
  }

  QString SelectText(const Select& s, const Scope& scope) {
    QString out = s.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    for (size_t i = 0; i < s.items.size(); ++i) {
      const SelectItem& item = s.items[i];
      if (i > 0) out += QStringLiteral(", ");
      if (!item.expr) {
        out += item.starQualifier.isEmpty() ? QStringLiteral("*") : QuoteName(item.starQualifier) + ".*";
        continue;
      }
      // A column is selected as it is stored, so that it keeps its name
      // and declared type.
      out += item.expr->kind == Expr::Kind::Column ? ColumnName(*item.expr) : Render(*item.expr, &scope).text;
      if (!item.alias.isEmpty()) out += " AS " + QuoteName(item.alias);
    }
    if (!s.from.empty()) {
      out += QStringLiteral(" FROM ");
      for (size_t i = 0; i < s.from.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += SourceText(*s.from[i], scope, false);
      }
    }
    if (s.where) out += " WHERE " + Render(*s.where, &scope).text;
    if (!s.groupBy.empty()) {
      out += QStringLiteral(" GROUP BY ");
      for (size_t i = 0; i < s.groupBy.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += Render(*s.groupBy[i], &scope).text;
      }
    }
    if (s.having) out += " HAVING " + Render(*s.having, &scope).text;
    return out;
  }

  QString SourceText(const Source& src, const Scope& scope, bool rightOfJoin) {
    const QString alias = src.alias.isEmpty() ? QString() : " AS " + QuoteName(src.alias);
    switch (src.kind) {
      case Source::Kind::Table: return QuoteName(src.name) + alias;
      case Source::Kind::Subquery: return '(' + QueryText(*src.query, scope.outer) + ')' + alias;
      case Source::Kind::Join: {
        const QString text = SourceText(*src.left, scope, false) + ' ' + src.join + " JOIN " +
                             SourceText(*src.right, scope, true) + " ON " + Render(*src.on, &scope).text;
        return rightOfJoin ? '(' + text + ')' : text;
      }
    }
    return QString();
  }

  // ---------------------------------------------------------- expressions

  static QString ColumnName(const Expr& e) {
    return e.qualifier.isEmpty() ? QuoteName(e.text) : QuoteName(e.qualifier) + '.' + QuoteName(e.text);
  }

  // The declared type of a column (ColumnTypeIn); Unknown when it cannot
  // be told.
  JetType ColumnTypeOf(const Expr& e, const Scope* scope) const {
    return ColumnTypeIn(columns_, scope, e.qualifier.toCaseFolded(), e.text).value_or(JetType::Unknown);
  }

  Sql Render(const Expr& e, const Scope* scope) {
    switch (e.kind) {
      case Expr::Kind::Number: return {e.text, JetType::Number};
      case Expr::Kind::Text: {
        QString v = e.text;
        return {'\'' + v.replace('\'', QLatin1String("''")) + '\'' + kCollate, JetType::Text, kUnary, false, true};
      }
      case Expr::Kind::Date: {
        const QString serial = vb::NumberToText(e.number);
        return {serial, JetType::Date, serial.startsWith(u'-') ? kUnary : kAtom};
      }
      case Expr::Kind::Null: return {QStringLiteral("NULL"), JetType::Null};
      case Expr::Kind::Parameter: return {QStringLiteral("?"), JetType::Unknown};
      case Expr::Kind::Boolean: {
        // Jet's True is -1; SQLite's (the obituary file's Yes/No) is 1.
        const QString value = !e.flag ? QStringLiteral("0") : JetRules() ? QStringLiteral("-1") : QStringLiteral("1");
        return {value, JetType::Boolean, value.startsWith(u'-') ? kUnary : kAtom};
      }
      case Expr::Kind::Column: {
        const JetType type = ColumnTypeOf(e, scope);
        // The copy holds Yes/No as 1/0; Jet's True is -1.
        if (type == JetType::Boolean) return {"(-" + ColumnName(e) + ')', type};
        Sql s{ColumnName(e), type};
        s.column = true;
        return s;
      }
      case Expr::Kind::Star: return {QStringLiteral("*")};
      case Expr::Kind::Call: return Call(e, scope);
      case Expr::Kind::Negate: {
        const Sql operand = Render(*e.args[0], scope);
        if (e.text == u'+') return operand;
        const QString inner = Wrapped(operand, kUnary);
        return {(inner.startsWith(u'-') ? QStringLiteral("- ") : QStringLiteral("-")) + inner,
                operand.type == JetType::Date ? JetType::Date : JetType::Number, kUnary};
      }
      case Expr::Kind::Not:
        return {"NOT " + Wrapped(Render(*e.args[0], scope), kNot), JetType::Boolean, kNot};
      case Expr::Kind::Chain: return Chain(e, scope);
      case Expr::Kind::Like: {
        const Sql value = AsText(Render(*e.args[0], scope));
        const Sql pattern = AsText(Render(*e.args[1], scope));
        return {Wrapped(value, kComparand) + (e.flag ? " NOT LIKE " : " LIKE ") + Wrapped(pattern, kComparand),
                JetType::Boolean, kEquality};
      }
      case Expr::Kind::Between: {
        const Sql value = Render(*e.args[0], scope);
        const Sql low = Render(*e.args[1], scope), high = Render(*e.args[2], scope);
        CheckComparable(value, low);
        CheckComparable(value, high);
        return {Wrapped(Collated(value), kComparand) + (e.flag ? " NOT BETWEEN " : " BETWEEN ") +
                    Wrapped(low, kComparand) + " AND " + Wrapped(high, kComparand),
                JetType::Boolean, kEquality};
      }
      case Expr::Kind::In: return In(e, scope);
      case Expr::Kind::IsNull:
        return {Wrapped(Render(*e.args[0], scope), kComparand) + (e.flag ? " IS NOT NULL" : " IS NULL"),
                JetType::Boolean, kEquality};
      case Expr::Kind::Subquery: return {'(' + QueryText(*e.query, scope) + ')'};
      case Expr::Kind::Exists: return {"EXISTS (" + QueryText(*e.query, scope) + ')', JetType::Boolean};
    }
    return {};
  }

  // "x IN (...)" compares by the collation of x: give it the Jet one.
  Sql In(const Expr& e, const Scope* scope) {
    const Sql value = Render(*e.args[0], scope);
    QString list;
    if (e.query) {
      list = QueryText(*e.query, scope);
    } else {
      for (size_t i = 1; i < e.args.size(); ++i) {
        const Sql item = Render(*e.args[i], scope);
        CheckComparable(value, item);
        if (i > 1) list += QStringLiteral(", ");
        list += item.text;
      }
    }
    return {Wrapped(value, kAtom) + kCollate + (e.flag ? " NOT IN (" : " IN (") + list + ')', JetType::Boolean,
            kEquality};
  }

  Sql Call(const Expr& e, const Scope* scope) {
    const QString name = e.text.toLower();
    // The functions the translation writes are not the user's to call, and
    // Min and Max are Jet's aggregates only (the engine's Min and Max of
    // several values are not Jet's).
    if (IsInternalFunctionName(name) ||
        ((name == QLatin1String("min") || name == QLatin1String("max")) && e.args.size() != 1))
      vb::Raise(vb::err::UndefinedFunction);
    if (name == QLatin1String("iif") || name == QLatin1String("switch") || name == QLatin1String("choose"))
      return Choice(name, e, scope);
    const FunctionInfo* info = InfoOf(name);
    std::vector<Sql> args;
    args.reserve(e.args.size());
    for (size_t i = 0; i < e.args.size(); ++i) {
      Sql a = Render(*e.args[i], scope);
      const bool text = info && i < 32 && (info->textArguments >> i & 1u);
      const bool instrText = name == QLatin1String("instr") && (e.args.size() == 2 ? i < 2 : i == 1 || i == 2);
      if (text || instrText) a = AsText(a);
      args.push_back(std::move(a));
    }
    // The text of a date is what Str gives for it.
    if (JetRules() && (name == QLatin1String("str") || name == QLatin1String("str$")) && args.size() == 1 &&
        args[0].type == JetType::Date)
      return AsText(args[0]);
    JetType type = info ? info->result : JetType::Unknown;
    if (name == QLatin1String("instr")) type = JetType::Number;
    if ((name == QLatin1String("min") || name == QLatin1String("max") || name == QLatin1String("nz")) && !args.empty())
      type = SameType(args);
    QString text = CalledFunction(name, args.empty() ? JetType::Unknown : args[0].type) + '(';
    for (size_t i = 0; i < args.size(); ++i) text += (i ? QStringLiteral(", ") : QString()) + args[i].text;
    return {text + ')', type};
  }

  static JetType SameType(const std::vector<Sql>& args) {
    const JetType first = args[0].type;
    for (const Sql& a : args) {
      if (a.type != first) return JetType::Unknown;
    }
    return first;
  }

  // IIf, Switch and Choose as CASE (TranslationParts.h); of the kind of
  // their values when those agree.
  Sql Choice(const QString& name, const Expr& e, const Scope* scope) {
    std::vector<QString> texts;
    std::vector<JetType> values;
    for (size_t i = 0; i < e.args.size(); ++i) {
      const Sql a = Render(*e.args[i], scope);
      texts.push_back(a.text);
      if (name == QLatin1String("switch") ? i % 2 == 1 : i > 0) values.push_back(a.type);
    }
    const QString text = name == QLatin1String("iif")      ? IifCase(texts)
                         : name == QLatin1String("switch") ? SwitchCase(texts)
                                                           : ChooseCase(texts);
    return {text, BranchType(values)};
  }

  Sql Chain(const Expr& e, const Scope* scope) {
    const QString& op = e.ops[0];
    if (op == QLatin1String("OR") || op == QLatin1String("AND")) return Logical(e, scope);
    if (op == u'&') return Concat(e, scope);
    if (op == u'=' || op == QLatin1String("<>") || op == u'<' || op == u'>' || op == QLatin1String("<=") ||
        op == QLatin1String(">="))
      return Comparisons(e, scope);
    return Arithmetic(e, scope);
  }

  Sql Logical(const Expr& e, const Scope* scope) {
    const bool isOr = e.ops[0] == QLatin1String("OR");
    std::vector<QString> parts;
    parts.reserve(e.args.size());
    for (const Expr* a : e.args) parts.push_back(Wrapped(Render(*a, scope), isOr ? kAnd : kNot));
    return {BalancedChain(parts, isOr ? " OR " : " AND "), JetType::Boolean, isOr ? kOr : kAnd};
  }

  // a & b & c -> jet_concat(a, b, c): Null counts as "", dates as their text.
  Sql Concat(const Expr& e, const Scope* scope) {
    std::vector<QString> parts;
    parts.reserve(e.args.size());
    for (const Expr* a : e.args) parts.push_back(AsText(Render(*a, scope)).text);
    return {ConcatCalls(std::move(parts)), JetType::Text};
  }

  // Jet compares left to right at one level; SQLite has two levels, so a
  // comparison inside a comparison is parenthesized.
  Sql Comparisons(const Expr& e, const Scope* scope) {
    Sql left = Render(*e.args[0], scope);
    for (size_t i = 0; i < e.ops.size(); ++i) {
      const Sql right = Render(*e.args[i + 1], scope);
      CheckComparable(left, right);
      const QString& op = e.ops[i];
      const bool equality = op == u'=' || op == QLatin1String("<>");
      left = {Wrapped(Collated(left), kComparand) + ' ' + op + ' ' + Wrapped(right, kComparand), JetType::Boolean,
              equality ? kEquality : kRelational};
    }
    return left;
  }

  // + - * / \ Mod ^, left to right. "+" of two numbers and "- * /" are
  // SQLite's operators ("/" always divides as real numbers); "+" of
  // anything else, "\", Mod and "^" are our functions. The functions'
  // openings are collected apart and put in front at the end.
  Sql Arithmetic(const Expr& e, const Scope* scope) {
    const Sql first = Render(*e.args[0], scope);
    QString body = first.text;
    int precedence = first.precedence;
    JetType type = first.type;
    std::vector<QString> openings;  // innermost first
    for (size_t i = 0; i < e.ops.size(); ++i) {
      const QString& op = e.ops[i];
      const Sql right = Render(*e.args[i + 1], scope);
      const char* function = nullptr;
      if (op == u'+' && !(IsNumeric(type) && IsNumeric(right.type))) function = "jet_add";
      else if (op == u'\\') function = "jet_intdiv";
      else if (op == QLatin1String("MOD")) function = "jet_mod";
      else if (op == u'^') function = "jet_pow";
      if (function) {
        openings.push_back(QLatin1String(function) + '(');
        body += ", " + right.text + ')';
        precedence = kAtom;
      } else {
        const int level = op == u'+' || op == u'-' ? kAdditive : kMultiplicative;
        if (precedence < level) {
          openings.push_back(QStringLiteral("("));
          body += ')';
        }
        if (op == u'/') openings.push_back(QStringLiteral("1.0 * "));
        body += ' ' + op + ' ' + Wrapped(right, level + 1);
        precedence = level;
      }
      type = ArithmeticType(op, type, right.type);
    }
    QString out;
    for (auto it = openings.rbegin(); it != openings.rend(); ++it) out += *it;
    return {out + body, type, precedence};
  }

  static JetType ArithmeticType(const QString& op, JetType a, JetType b) {
    if (op == u'+' && a == JetType::Text && b == JetType::Text) return JetType::Text;
    if ((op == u'+' || op == u'-') && (a == JetType::Date) != (b == JetType::Date) && IsNumeric(a) && IsNumeric(b))
      return JetType::Date;
    if (op == u'+' && !(IsNumeric(a) && IsNumeric(b))) return JetType::Unknown;
    return JetType::Number;
  }

  const ColumnTypes* columns_;
};

}  // namespace

QString TranslateJetSql(const QString& jetSql, const ColumnTypes* jetColumns) {
  JetTokens ts = TokenizeJetSql(jetSql);
  CutAtSemicolon(ts);
  const std::unique_ptr<Syntax> syntax = ParseJetStatement(ts);
  return Translator(jetColumns).Statement(*syntax->query);
}

}  // namespace jetsql
