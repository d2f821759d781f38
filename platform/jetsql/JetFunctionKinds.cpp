#include "platform/jetsql/JetFunctionKinds.h"

namespace jetsql {

namespace {

const FunctionInfo kFunctionInfo[] = {
    {"val", JetType::Number, 1},      {"len", JetType::Number, 1},
    {"left", JetType::Text, 1},       {"right", JetType::Text, 1},
    {"mid", JetType::Text, 1},        {"trim", JetType::Text, 1},
    {"ltrim", JetType::Text, 1},      {"rtrim", JetType::Text, 1},
    {"ucase", JetType::Text, 1},      {"lcase", JetType::Text, 1},
    {"cstr", JetType::Text, 1},       {"format", JetType::Text, 0},
    {"str", JetType::Text, 0},        {"isnumeric", JetType::Boolean, 1},
    {"isnull", JetType::Boolean, 0},  {"cint", JetType::Number, 0},
    {"clng", JetType::Number, 0},     {"cdbl", JetType::Number, 0},
    {"int", JetType::Number, 0},      {"fix", JetType::Number, 0},
    {"year", JetType::Number, 0},     {"month", JetType::Number, 0},
    {"day", JetType::Number, 0},      {"cdate", JetType::Date, 0},
    {"datevalue", JetType::Date, 0},  {"count", JetType::Number, 0},
    {"sum", JetType::Number, 0},      {"avg", JetType::Number, 0},
    {"date", JetType::Date, 0},       {"time", JetType::Date, 0},
    {"now", JetType::Date, 0},        {"dateadd", JetType::Date, 1},
    {"datediff", JetType::Number, 1}, {"datepart", JetType::Number, 1},
    {"dateserial", JetType::Date, 0}, {"weekday", JetType::Number, 0},
    {"hour", JetType::Number, 0},     {"minute", JetType::Number, 0},
    {"second", JetType::Number, 0},   {"isdate", JetType::Boolean, 1},
    {"strcomp", JetType::Number, 3},  {"instrrev", JetType::Number, 3},
    {"chr", JetType::Text, 0},        {"asc", JetType::Number, 1},
    {"space", JetType::Text, 0},      {"string", JetType::Text, 2},
    {"round", JetType::Number, 0},    {"sgn", JetType::Number, 0},
    {"sqr", JetType::Number, 0},      {"cbool", JetType::Boolean, 0},
    {"csng", JetType::Number, 0},
    {"abs", JetType::Number, 0},      {"exp", JetType::Number, 0},
    {"log", JetType::Number, 0},      {"atn", JetType::Number, 0},
    {"sin", JetType::Number, 0},      {"cos", JetType::Number, 0},
    {"tan", JetType::Number, 0},      {"hex", JetType::Text, 0},
    {"oct", JetType::Text, 0},        {"ccur", JetType::Number, 0},
    {"cbyte", JetType::Number, 0},    {"replace", JetType::Text, 7},
    {"strreverse", JetType::Text, 1}, {"strconv", JetType::Text, 1},
    {"timeserial", JetType::Date, 0}, {"timevalue", JetType::Date, 1},
    {"cvdate", JetType::Date, 0},     {"monthname", JetType::Text, 0},
    {"weekdayname", JetType::Text, 0}, {"formatnumber", JetType::Text, 0},
    {"formatcurrency", JetType::Text, 0}, {"formatpercent", JetType::Text, 0},
    {"formatdatetime", JetType::Text, 0},
    // The "$" forms: text, reading their arguments as their plain forms do.
    {"left$", JetType::Text, 1},      {"right$", JetType::Text, 1},
    {"mid$", JetType::Text, 1},       {"trim$", JetType::Text, 1},
    {"ltrim$", JetType::Text, 1},     {"rtrim$", JetType::Text, 1},
    {"ucase$", JetType::Text, 1},     {"lcase$", JetType::Text, 1},
    {"str$", JetType::Text, 0},       {"chr$", JetType::Text, 0},
    {"space$", JetType::Text, 0},     {"string$", JetType::Text, 2},
    {"format$", JetType::Text, 0},
};

}  // namespace

const FunctionInfo* InfoOf(const QString& name) {
  for (const FunctionInfo& f : kFunctionInfo) {
    if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
  }
  return nullptr;
}

}  // namespace jetsql
