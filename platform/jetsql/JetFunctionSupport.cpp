#include "platform/jetsql/JetFunctionSupport.h"

#include "platform/jetsql/DbText.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/DateParsing.h"

#include <algorithm>
#include <optional>

namespace jetsql {

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool IsText(sqlite3_value* v) {
  const int t = sqlite3_value_type(v);
  return t == SQLITE_TEXT || t == SQLITE_BLOB;
}

bool LongArguments(int argc, sqlite3_value** argv) {
  constexpr int64_t kLongArgumentBytes = 1 << 15;
  int64_t bytes = 0;
  for (int i = 0; i < argc; ++i) {
    if (IsText(argv[i])) bytes += sqlite3_value_bytes(argv[i]);
  }
  return bytes >= kLongArgumentBytes;
}

void CheckResultLength(sqlite3_context* ctx, qsizetype length) {
  if (length > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))
    vb::Raise(vb::err::ResourceExceeded);
}

namespace {

// The bytes and characters of a long text read or made between two counts
// of the work.
constexpr int kPieceBytes = 1 << 14;
constexpr qsizetype kPieceUnits = 1 << 14;

// The end of the piece of UTF-8 that begins at `at`: at most kPieceBytes
// on, moved back (by three bytes at most) to the start of a character.
int PieceEnd(const char* p, int size, int at) {
  int end = std::min(size, at + kPieceBytes);
  for (int back = 0; back < 3 && end < size && end > at + 1 && (p[end] & 0xC0) == 0x80; ++back) --end;
  return end;
}

}  // namespace

QString TextArg(sqlite3_value* v, StatementWork& work) {
  if (!IsText(v)) return ValueText(v);
  const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const int size = sqlite3_value_bytes(v);
  if (p == nullptr || size == 0) return QString();
  // UTF-8 when every piece is; else the whole text is Windows-1252.
  bool utf8 = true;
  for (int at = 0; at < size && utf8;) {
    const int end = PieceEnd(p, size, at);
    utf8 = IsValidUtf8(p + at, end - at);
    work.Add(static_cast<size_t>(end - at));
    at = end;
  }
  QString text;
  text.reserve(size);
  for (int at = 0; at < size;) {
    const int end = utf8 ? PieceEnd(p, size, at) : std::min(size, at + kPieceBytes);
    text += DecodeDbText(p + at, end - at, utf8);
    work.Add(static_cast<size_t>(end - at));
    at = end;
  }
  return text;
}

void ResultText(sqlite3_context* ctx, const QString& text, StatementWork& work) {
  CheckResultLength(ctx, text.size());
  const int cap = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
  QByteArray utf8;
  utf8.reserve(text.size());
  for (qsizetype at = 0; at < text.size();) {
    qsizetype n = std::min(kPieceUnits, text.size() - at);
    if (at + n < text.size() && text[at + n - 1].isHighSurrogate()) --n;  // a pair stays in one piece
    utf8 += QStringView(text).mid(at, n).toUtf8();
    if (utf8.size() > cap) vb::Raise(vb::err::ResourceExceeded);
    work.Add(static_cast<size_t>(n));
    at += n;
  }
  sqlite3_result_text64(ctx, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

StatementTextBudget::StatementTextBudget(sqlite3_context* ctx)
    : cap_(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1)) {}

void ResultText(sqlite3_context* ctx, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void ResultBoolean(sqlite3_context* ctx, bool value) { sqlite3_result_int(ctx, value ? RulesOf(ctx).trueValue : 0); }

int32_t CountArg(sqlite3_value* v, int32_t minimum) {
  const int32_t n = vb::CLng(ToVariant(v));
  if (n < minimum) vb::Raise(vb::err::InvalidProcedureCall);
  return n;
}

double NumberArg(sqlite3_value* v) { return ToVariant(v).ToDouble(); }

double SerialArg(sqlite3_value* v) {
  if (!IsText(v)) return sqlite3_value_double(v);
  const QString text = ValueText(v);
  if (const std::optional<double> serial = vb::DateFromText(text)) return *serial;
  if (const std::optional<double> number = vb::NumberFromText(text)) return *number;
  vb::Raise(vb::err::TypeMismatch);
}

QString OptionText(sqlite3_value* v) {
  if (IsNull(v)) vb::Raise(vb::err::InvalidUseOfNull);
  return ValueText(v);
}

int32_t OptionNumber(sqlite3_value* v) { return vb::CLng(ToVariant(v)); }

int FirstDayOfWeekArg(sqlite3_value* v) {
  const int32_t day = OptionNumber(v);
  if (day < 0 || day > 7) vb::Raise(vb::err::InvalidProcedureCall);
  return day == 0 ? 1 : day;
}

int FirstWeekOfYearArg(sqlite3_value* v) {
  const int32_t week = OptionNumber(v);
  if (week < 0 || week > 3) vb::Raise(vb::err::InvalidProcedureCall);
  return week == 0 ? 1 : week;
}

bool TextCompare(sqlite3_value* v) {
  switch (OptionNumber(v)) {
    case 0: return false;
    case -1:
    case 1:
    case 2: return true;
    default: vb::Raise(vb::err::InvalidProcedureCall);
  }
}

}  // namespace jetsql
