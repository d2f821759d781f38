#pragma once
// What the translation knows of each Jet function a statement may call: the
// kind of value it gives, and which of its arguments it reads as text (a
// Date/Time value there is read as its date text).
#include "platform/jetsql/JetSchema.h"

#include <QString>

namespace jetsql {

struct FunctionInfo {
  const char* name;
  JetType result;
  unsigned textArguments;  // bit i: argument i
};

// The entry of the function called `name` (without regard to case), or
// nullptr for a function the table does not know.
const FunctionInfo* InfoOf(const QString& name);

}  // namespace jetsql
