// The engine's own functions that the obituary file's dialect reaches and
// whose own code can outlast a statement's time limit within one call, on
// texts of some megabytes: instr, replace, trim with a list and GLOB search
// a text for every place it could match (time in the product of the two
// lengths), and printf works through a width or precision of thousands of
// millions character by character even once its result is past the cap on
// values. Here they answer exactly as the engine's (SQLite's documented
// rules, with its text and blob handling), in time linear in their
// arguments, looking at the statement's clock as they go; printf has its
// widths and precisions bounded by the cap first and is then formatted by
// the engine's own printf.
#include "platform/jetsql/DbText.h"
#include "platform/jetsql/JetFunctionSupport.h"
#include "platform/jetsql/JetLike.h"
#include "platform/jetsql/TextSearch.h"

#include <QByteArray>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace jetsql {

namespace {

bool IsContinuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

std::string_view TextBytes(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const int n = sqlite3_value_bytes(v);
  if (p == nullptr && n > 0) throw std::bad_alloc();
  return {p ? p : "", static_cast<size_t>(n)};
}

std::string_view BlobBytes(sqlite3_value* v) {
  const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
  const int n = sqlite3_value_bytes(v);
  if (p == nullptr && n > 0) throw std::bad_alloc();
  return {p ? p : "", static_cast<size_t>(n)};
}

// instr(X, Y): one more than the characters (bytes, when both are blobs)
// before the first Y in X; 0 when there is none, 1 for an empty Y; Null
// when either is Null. A blob beside a text is read as text.
void Instr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int typeX = sqlite3_value_type(argv[0]), typeY = sqlite3_value_type(argv[1]);
  if (typeX == SQLITE_NULL || typeY == SQLITE_NULL) return sqlite3_result_null(ctx);
  const bool blobs = typeX == SQLITE_BLOB && typeY == SQLITE_BLOB;
  const std::string_view x = blobs ? BlobBytes(argv[0]) : TextBytes(argv[0]);
  const std::string_view y = blobs ? BlobBytes(argv[1]) : TextBytes(argv[1]);
  if (y.empty()) return sqlite3_result_int(ctx, 1);
  // A text is searched at the start of each character only.
  if (!blobs && IsContinuationByte(static_cast<unsigned char>(y[0]))) return sqlite3_result_int(ctx, 0);
  StatementWork work;
  const size_t at = FindRun(x, y, work);
  if (at == std::string_view::npos) return sqlite3_result_int(ctx, 0);
  int64_t before = static_cast<int64_t>(at);
  if (!blobs) {
    before = 0;
    for (size_t i = 0; i < at; ++i) before += !IsContinuationByte(static_cast<unsigned char>(x[i]));
  }
  sqlite3_result_int64(ctx, before + 1);
}

// replace(X, Y, Z): every Y in X, left to right, replaced by Z (bytes
// compared as they are); X as it is when Y is empty; Null when any is Null.
void Replace(sqlite3_context* ctx, int, sqlite3_value** argv) {
  for (int i = 0; i < 3; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  }
  const std::string_view x = TextBytes(argv[0]);
  const std::string_view y = TextBytes(argv[1]);
  if (y.empty() || y[0] == '\0') return sqlite3_result_value(ctx, argv[0]);
  const std::string_view z = TextBytes(argv[2]);
  const auto cap = static_cast<size_t>(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1));
  StatementWork work;
  std::string out;
  std::string_view rest = x;
  for (;;) {
    const size_t at = FindRun(rest, y, work);
    const size_t keep = at == std::string_view::npos ? rest.size() : at;
    if (out.size() + keep + (at == std::string_view::npos ? 0 : z.size()) > cap)
      return sqlite3_result_error_toobig(ctx);
    out.append(rest.substr(0, keep));
    if (at == std::string_view::npos) break;
    out.append(z);
    work.Add(z.size());
    rest.remove_prefix(at + y.size());
  }
  sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// trim(X, Y), ltrim(X, Y), rtrim(X, Y): X without the characters of Y at
// its start, its end or both; Null when either is Null.
template <bool kFromStart, bool kFromEnd>
void TrimList(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  std::string_view x = TextBytes(argv[0]);
  const std::string_view list = TextBytes(argv[1]);
  // The list's characters, each a lead byte with the continuation bytes after it.
  std::set<std::string_view> characters;
  std::set<size_t> lengths;
  StatementWork work;
  for (size_t i = 0; i < list.size();) {
    size_t n = 1;
    while (i + n < list.size() && IsContinuationByte(static_cast<unsigned char>(list[i + n]))) ++n;
    characters.insert(list.substr(i, n));
    lengths.insert(n);
    i += n;
    work.Add(n);
  }
  auto takes = [&](bool atStart) {
    for (const size_t n : lengths) {
      if (n > x.size()) break;
      if (characters.count(atStart ? x.substr(0, n) : x.substr(x.size() - n)) != 0) {
        if (atStart) x.remove_prefix(n);
        else x.remove_suffix(n);
        work.Add(n);
        return true;
      }
    }
    return false;
  };
  if (!characters.empty()) {
    while (kFromStart && !x.empty() && takes(true)) {
    }
    while (kFromEnd && !x.empty() && takes(false)) {
    }
  }
  sqlite3_result_text64(ctx, x.data(), x.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// glob(P, X), the engine's "X GLOB P". The pattern is read once for a
// statement when it is the same on every row.
void Glob(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
  auto* kept = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
  if (kept == nullptr) {
    LikeRules rules;
    rules.glob = true;
    kept = new LikePattern(ValueText(argv[0]), rules);
    sqlite3_set_auxdata(ctx, 0, kept, [](void* p) { delete static_cast<LikePattern*>(p); });
    kept = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (kept == nullptr) {
      const LikePattern pattern(ValueText(argv[0]), rules);
      return sqlite3_result_int(ctx, pattern.Matches(ValueText(argv[1])) ? 1 : 0);
    }
  }
  sqlite3_result_int(ctx, kept->Matches(ValueText(argv[1])) ? 1 : 0);
}

// ---------------------------------------------------------------- printf

// What the widths and precisions of a printf format ask for together (a
// "*" takes its number from the arguments, as the engine's printf does):
// the characters they would pad to, at least.
int64_t AskedWidths(std::string_view format, int argc, sqlite3_value** argv) {
  int64_t total = 0;
  int next = 1;  // the argument after the format
  auto number = [&](size_t& i) -> int64_t {
    if (i < format.size() && format[i] == '*') {
      ++i;
      const int64_t n = next < argc ? sqlite3_value_int64(argv[next]) : 0;
      ++next;
      return n < 0 ? (n == INT64_MIN ? INT64_MAX : -n) : n;
    }
    int64_t n = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      n = std::min<int64_t>(n * 10 + (format[i] - '0'), int64_t{1} << 40);
      ++i;
    }
    return n;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::string_view("-+ #!0,").find(format[i]) != std::string_view::npos) ++i;
    total += number(i);
    if (i < format.size() && format[i] == '.') {
      ++i;
      total += number(i);
    }
    while (i < format.size() && format[i] == 'l') ++i;
    if (i < format.size() && format[i] != '%') ++next;  // the conversion's own argument
    if (total > (int64_t{1} << 40)) break;
  }
  return total;
}

// The engine's printf on a connection of this thread that has nothing else
// (the viewers' connection has the guarded printf under that name).
class EnginePrintf {
 public:
  static EnginePrintf& OfThisThread() {
    thread_local EnginePrintf printf;
    return printf;
  }

  void Run(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (db_ == nullptr) return sqlite3_result_error_nomem(ctx);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1));
    sqlite3_stmt* stmt = Statement(argc);
    if (stmt == nullptr) return sqlite3_result_error(ctx, sqlite3_errmsg(db_), -1);
    for (int i = 0; i < argc; ++i) sqlite3_bind_value(stmt, i + 1, argv[i]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    } else if ((rc & 0xff) == SQLITE_TOOBIG) {
      sqlite3_result_error_toobig(ctx);
    } else {
      sqlite3_result_error(ctx, sqlite3_errmsg(db_), -1);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

 private:
  EnginePrintf() {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~EnginePrintf() {
    for (auto& [argc, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  EnginePrintf(const EnginePrintf&) = delete;
  EnginePrintf& operator=(const EnginePrintf&) = delete;

  sqlite3_stmt* Statement(int argc) {
    auto it = statements_.find(argc);
    if (it != statements_.end()) return it->second;
    QByteArray sql = "SELECT printf(";
    for (int i = 1; i <= argc; ++i) sql += (i > 1 ? ", ?" : "?") + QByteArray::number(i);
    sql += ')';
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
      return nullptr;
    statements_[argc] = stmt;
    return stmt;
  }

  sqlite3* db_ = nullptr;
  std::map<int, sqlite3_stmt*> statements_;
};

void Printf(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc == 0) return sqlite3_result_null(ctx);
  if (!IsNull(argv[0])) {
    const int64_t cap = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    if (AskedWidths(TextBytes(argv[0]), argc, argv) > cap) return sqlite3_result_error_toobig(ctx);
  }
  EnginePrintf::OfThisThread().Run(ctx, argc, argv);
}

const JetFunctionDef kEngineFunctions[] = {
    {"instr", 2, Guarded<Instr>},
    {"replace", 3, Guarded<Replace>},
    {"trim", 2, Guarded<TrimList<true, true>>},
    {"ltrim", 2, Guarded<TrimList<true, false>>},
    {"rtrim", 2, Guarded<TrimList<false, true>>},
    {"glob", 2, Guarded<Glob>},
    {"printf", -1, Guarded<Printf>},
};

}  // namespace

std::span<const JetFunctionDef> GuardedEngineFunctions() { return kEngineFunctions; }

}  // namespace jetsql
