// The Jet functions of numbers: Abs, the exponential, logarithm and
// trigonometric functions, Hex and Oct, and the conversions CCur and CByte.
// Null in gives Null out, but for the conversions (94); text where a number
// is wanted is read as a number (13 when it is not one).
#include "platform/jetsql/DbText.h"
#include "platform/jetsql/JetFunctionSupport.h"

#include "platform/vb/Conversions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace jetsql {

namespace {

// Abs: the magnitude; a whole number stays whole.
void Abs(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
    const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
    if (n == std::numeric_limits<sqlite3_int64>::min()) vb::Raise(vb::err::Overflow);
    return sqlite3_result_int64(ctx, n < 0 ? -n : n);
  }
  sqlite3_result_double(ctx, std::fabs(NumberArg(argv[0])));
}

// A function of one real number; a result that is not a finite number is
// an argument outside its domain (5) or an overflow (6).
template <double (*F)(double), bool (*InDomain)(double)>
void RealFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  const double x = NumberArg(argv[0]);
  if (!InDomain(x)) vb::Raise(vb::err::InvalidProcedureCall);
  const double r = F(x);
  if (!std::isfinite(r)) vb::Raise(vb::err::Overflow);
  sqlite3_result_double(ctx, r);
}

bool Anything(double) { return true; }
bool Positive(double x) { return x > 0; }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Atn(double x) { return std::atan(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }

// Hex and Oct: the number rounded to a whole one (halves to even) in base
// 16 or 8. A whole number of 16 bits is written as one (Hex(-1) is "FFFF"),
// any other as one of 32 bits ("FFFFFFFF" for -1.5 rounded); beyond 32 bits
// raises 6.
template <int Base>
void InBase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  uint32_t bits;
  const bool integer = sqlite3_value_type(argv[0]) == SQLITE_INTEGER;
  const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
  if (integer && n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max()) {
    bits = static_cast<uint16_t>(static_cast<int16_t>(n));
  } else if (integer) {
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      vb::Raise(vb::err::Overflow);
    bits = static_cast<uint32_t>(static_cast<int32_t>(n));
  } else {
    bits = static_cast<uint32_t>(vb::CLng(NumberArg(argv[0])));
  }
  ResultText(ctx, QString::number(bits, Base).toUpper());
}

// CCur: the number rounded to four decimals (halves to even) within the
// range of Currency (else 6); 94 for Null.
void CCur(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const double x = NumberArg(argv[0]);
  constexpr double kMaxCurrency = 922337203685477.5807;
  if (!(std::fabs(x) <= kMaxCurrency)) vb::Raise(vb::err::Overflow);
  sqlite3_result_double(ctx, std::nearbyint(x * 10000) / 10000);  // the default rounding: halves to even
}

// CByte: the number rounded to a whole one (halves to even), 0 to 255
// (else 6); 94 for Null.
void CByte(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int32_t n = vb::CLng(NumberArg(argv[0]));
  if (n < 0 || n > 255) vb::Raise(vb::err::Overflow);
  sqlite3_result_int(ctx, n);
}

const JetFunctionDef kNumberFunctions[] = {
    {"abs", 1, Guarded<Abs>},
    {"exp", 1, Guarded<RealFunction<Exp, Anything>>},
    {"log", 1, Guarded<RealFunction<Log, Positive>>},
    {"atn", 1, Guarded<RealFunction<Atn, Anything>>},
    {"sin", 1, Guarded<RealFunction<Sin, Anything>>},
    {"cos", 1, Guarded<RealFunction<Cos, Anything>>},
    {"tan", 1, Guarded<RealFunction<Tan, Anything>>},
    {"hex", 1, Guarded<InBase<16>>},
    {"oct", 1, Guarded<InBase<8>>},
    {"ccur", 1, Guarded<CCur>},
    {"cbyte", 1, Guarded<CByte>},
};

}  // namespace

std::span<const JetFunctionDef> JetNumberFunctions() { return kNumberFunctions; }

}  // namespace jetsql
