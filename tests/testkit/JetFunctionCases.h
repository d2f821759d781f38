#pragma once
// The Jet functions a user types into the SQL search, as a table of
// expressions with the value or the error number Jet gives for each. Both
// database layers answer them: the Jet copy (tests/platform/dao) every
// case, the obituary file (tests/platform/sqlite) those its dialect takes
// from Jet.
#include "platform/vb/Variant.h"

#include <QString>
#include <functional>
#include <vector>

namespace testkit {

struct JetFunctionCase {
  const char* expression;
  vb::Variant value;  // Null, a number, a text; a date is its serial (a Double)
  int error = 0;      // the run-time error number; then `value` is not used
};

const std::vector<JetFunctionCase>& JetFunctionCases();

// Cases of functions whose names the engine has too (Abs, Hex, Exp, Log,
// Sin, Cos, Tan, Replace): Jet's answers, which the Jet copy gives; the
// obituary file's statements reach the engine's own functions.
const std::vector<JetFunctionCase>& JetPathFunctionCases();

// Which layer answers: the Jet copy, or the obituary file, whose dialect is
// SQLite's own SQL with Jet's functions added (True is 1 there, and a name
// the engine has for its own function is the engine's).
enum class CaseDialect { Jet, ObituaryFile };

// Runs the cases through `evaluate` (the expression's value on one row of a
// layer's table) and expects each one's value or error number; on the
// obituary file, True as 1, and the cases that call one of the engine's own
// functions are left to the tests of that dialect.
void ExpectJetFunctionCases(const std::function<vb::Variant(const QString& expression)>& evaluate,
                            CaseDialect dialect = CaseDialect::Jet,
                            const std::vector<JetFunctionCase>& cases = JetFunctionCases());

}  // namespace testkit
