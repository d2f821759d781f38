#include "platform/jetsql/TranslationParts.h"

#include "platform/vb/VbError.h"

#include <algorithm>

namespace jetsql {

namespace {

// The most arguments a call of ours is given at once (the engine's limit is
// 127).
constexpr size_t kMaxCallArguments = 100;
// Longer And/Or chains are written as a balanced tree.
constexpr size_t kFlatChain = 16;

[[noreturn]] void RaiseArgumentCount(const char* function) {
  vb::Raise(vb::err::SyntaxError, vb::ErrorDescription(vb::err::SyntaxError) +
                                      " (wrong number of arguments used with function " +
                                      QLatin1String(function) + ")");
}

QString Balanced(const std::vector<QString>& parts, size_t begin, size_t end, const char* op) {
  QString out;
  if (end - begin <= kFlatChain) {
    for (size_t i = begin; i < end; ++i) out += (i > begin ? QLatin1String(op) : QLatin1String("")) + parts[i];
    return out;
  }
  const size_t middle = begin + (end - begin) / 2;
  return '(' + Balanced(parts, begin, middle, op) + ')' + QLatin1String(op) + '(' +
         Balanced(parts, middle, end, op) + ')';
}

QString ConcatCall(const std::vector<QString>& parts, size_t begin, size_t end) {
  QString out = QStringLiteral("jet_concat(");
  for (size_t i = begin; i < end; ++i) out += (i > begin ? QStringLiteral(", ") : QString()) + parts[i];
  return out + ')';
}

}  // namespace

std::optional<JetType> ColumnTypeIn(const ColumnTypes* columns, const TableScope* scope, const QString& qualifier,
                                    const QString& column) {
  if (!columns) return std::nullopt;
  for (const TableScope* s = scope; s; s = s->outer) {
    std::optional<JetType> found;
    int hits = 0;
    for (const auto& [name, table] : s->tables) {
      if (!qualifier.isEmpty() && name != qualifier) continue;
      if (table.isEmpty()) return std::nullopt;  // a subquery's column
      if (const std::optional<JetType> t = columns->ColumnType(table, column)) {
        found = t;
        ++hits;
      }
      if (!qualifier.isEmpty()) return found;
    }
    if (hits == 1) return found;
    if (hits > 1) return std::nullopt;
  }
  return std::nullopt;
}

QString QuoteName(const QString& name) {
  QString n = name;
  return '"' + n.replace('"', QLatin1String("\"\"")) + '"';
}

QString CalledFunction(const QString& name, JetType firstArgument) {
  if (firstArgument == JetType::Date && name == QLatin1String("format")) return QStringLiteral("jet_formatdate");
  if (firstArgument == JetType::Date && name == QLatin1String("format$")) return QStringLiteral("jet_formatdate_text");
  return QuoteName(name);
}

JetType BranchType(const std::vector<JetType>& kinds) {
  JetType type = JetType::Null;
  for (const JetType k : kinds) {
    if (k == JetType::Null) continue;
    if (type != JetType::Null && k != type) return JetType::Unknown;
    type = k;
  }
  return type;
}

QString IifCase(const std::vector<QString>& args) {
  if (args.size() != 3) RaiseArgumentCount("IIf");
  return "(CASE WHEN " + args[0] + " THEN " + args[1] + " ELSE " + args[2] + " END)";
}

QString SwitchCase(const std::vector<QString>& args) {
  if (args.empty() || args.size() % 2 != 0) RaiseArgumentCount("Switch");
  QString text = QStringLiteral("(CASE");
  for (size_t i = 0; i < args.size(); i += 2) text += " WHEN " + args[i] + " THEN " + args[i + 1];
  return text + " END)";
}

QString ChooseCase(const std::vector<QString>& args) {
  if (args.size() < 2) RaiseArgumentCount("Choose");
  QString text = "(CASE jet_round(" + args[0] + ')';
  for (size_t i = 1; i < args.size(); ++i) text += " WHEN " + QString::number(i) + " THEN " + args[i];
  return text + " END)";
}

QString BalancedChain(const std::vector<QString>& parts, const char* op) {
  return Balanced(parts, 0, parts.size(), op);
}

QString ConcatCalls(std::vector<QString> parts) {
  while (parts.size() > kMaxCallArguments) {
    std::vector<QString> groups;
    for (size_t i = 0; i < parts.size(); i += kMaxCallArguments)
      groups.push_back(ConcatCall(parts, i, std::min(parts.size(), i + kMaxCallArguments)));
    parts = std::move(groups);
  }
  return ConcatCall(parts, 0, parts.size());
}

}  // namespace jetsql
