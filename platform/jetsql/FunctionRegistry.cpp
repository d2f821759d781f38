#include "platform/jetsql/FunctionRegistry.h"

#include <QByteArray>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <utility>

namespace jetsql {

namespace {

constexpr DialectRules kJetRules{-1, false};
constexpr DialectRules kSqliteRules{1, true};

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::set<QByteArray>& Registered() {
  static auto* names = new std::set<QByteArray>();
  return *names;
}

QByteArray Folded(const char* name) { return QByteArray(name).toLower(); }

// The engine's own functions, by case-folded name and number of arguments
// (-1: any number), read once from a connection of the process's engine.
const std::set<std::pair<QByteArray, int>>& EngineFunctions() {
  static const auto* functions = [] {
    auto* set = new std::set<std::pair<QByteArray, int>>();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT name, narg FROM pragma_function_list WHERE builtin", -1, &stmt,
                             nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
          set->emplace(Folded(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                       sqlite3_column_int(stmt, 1));
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return set;
  }();
  return *functions;
}

bool IsEngineFunctionName(const QByteArray& folded) {
  const auto& functions = EngineFunctions();
  const auto it = functions.lower_bound({folded, -2});
  return it != functions.end() && it->first == folded;
}

}  // namespace

const DialectRules& RulesOf(Dialect dialect) { return dialect == Dialect::Jet ? kJetRules : kSqliteRules; }

const DialectRules& RulesOf(sqlite3_context* ctx) {
  const auto* rules = static_cast<const DialectRules*>(sqlite3_user_data(ctx));
  return rules ? *rules : kJetRules;
}

void RegisterJetFunction(sqlite3* db, const char* name, int argc, int flags, JetFunctionBody body,
                         Dialect dialect) {
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registered().insert(Folded(name));
  }
  sqlite3_create_function_v2(db, name, argc, flags, const_cast<DialectRules*>(&RulesOf(dialect)), body, nullptr,
                             nullptr, nullptr);
}

bool IsCallableFunction(const char* name, Dialect dialect) {
  if (name == nullptr) return false;
  const QByteArray folded = Folded(name);
  for (const char* shared : {"count", "sum", "min", "max", "avg"}) {
    if (folded == shared) return true;
  }
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (Registered().count(folded) != 0) return true;
  }
  if (dialect == Dialect::Jet) return false;
  for (const char* outside : {"load_extension", "fts3_tokenizer"}) {
    if (folded == outside) return false;
  }
  return IsEngineFunctionName(folded);
}

bool IsEngineFunction(const QString& name, int argc) {
  const QByteArray folded = name.toLower().toUtf8();
  const auto& functions = EngineFunctions();
  return functions.count({folded, argc}) != 0 || functions.count({folded, -1}) != 0;
}

bool IsInternalFunctionName(const QString& name) {
  return name.startsWith(QLatin1String("jet_"), Qt::CaseInsensitive);
}

}  // namespace jetsql
