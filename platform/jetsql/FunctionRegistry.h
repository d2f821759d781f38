#pragma once
// The functions a statement may call, for each of the two dialects.
//
// The Jet dialect (the cemetery file's copy) may call the functions this
// dialect registers (every registration goes through RegisterJetFunction,
// which records the name) and the aggregates of the engine that Jet SQL
// shares; the read-only rules deny every other function, so that what the
// engine offers beyond Jet (printf, randomblob, zeroblob, ...) is out of
// reach of every statement.
//
// The SQLite dialect (the obituary file, which SQLite's own SQL reads) may
// call those and every function built into the engine, but for the few
// that reach outside a statement (load_extension, fts3_tokenizer).
//
// In both, the functions the translation itself writes (named "jet_...")
// are ours alone: a statement that names one is refused (3085) before it
// runs.
#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace jetsql {

enum class Dialect { Jet, Sqlite };

// What a function of ours answers differently in the two dialects; every
// registration carries the rules of its connection's dialect as the
// function's user data.
struct DialectRules {
  int trueValue;      // Jet's True is -1, SQLite's 1
  bool sqlWildcards;  // LIKE takes "%" and "_" beside Jet's wildcards
};
const DialectRules& RulesOf(Dialect dialect);
// The rules of the connection a function runs on (Jet's when the function
// was registered without them).
const DialectRules& RulesOf(sqlite3_context* ctx);

using JetFunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);

// Registers the function on the connection (sqlite3_create_function_v2,
// the dialect's rules as user data, no destructor) and records its name as
// callable.
void RegisterJetFunction(sqlite3* db, const char* name, int argc, int flags, JetFunctionBody body,
                         Dialect dialect);

// True, without regard to case, for a name the statements of the dialect
// may call (see above).
bool IsCallableFunction(const char* name, Dialect dialect);

// Whether the engine has a function of its own under this name (without
// regard to case) that takes `argc` arguments.
bool IsEngineFunction(const QString& name, int argc);

// A name the translation keeps for the functions it writes itself.
bool IsInternalFunctionName(const QString& name);

}  // namespace jetsql
