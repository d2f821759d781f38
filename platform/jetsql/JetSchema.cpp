#include "platform/jetsql/JetSchema.h"

#include <QByteArray>
#include <sqlite3.h>

namespace jetsql {

namespace {

struct DeclaredType {
  const char* name;
  JetType kind;
  ReadAs readAs;
};

const DeclaredType kDeclaredTypes[] = {
    {"BOOLEAN", JetType::Boolean, ReadAs::Boolean},  {"BIT", JetType::Boolean, ReadAs::Boolean},
    {"YESNO", JetType::Boolean, ReadAs::Boolean},    {"BYTE", JetType::Number, ReadAs::Integer16},
    {"SMALLINT", JetType::Number, ReadAs::Integer16}, {"INTEGER16", JetType::Number, ReadAs::Integer16},
    {"INTEGER", JetType::Number, ReadAs::Plain},     {"LONG", JetType::Number, ReadAs::Plain},
    {"COUNTER", JetType::Number, ReadAs::Plain},     {"CURRENCY", JetType::Number, ReadAs::Double},
    {"MONEY", JetType::Number, ReadAs::Double},      {"SINGLE", JetType::Number, ReadAs::Double},
    {"DOUBLE", JetType::Number, ReadAs::Double},     {"REAL", JetType::Number, ReadAs::Double},
    {"FLOAT", JetType::Number, ReadAs::Double},      {"DECIMAL", JetType::Number, ReadAs::Double},
    {"NUMERIC", JetType::Number, ReadAs::Double},    {"DATETIME", JetType::Date, ReadAs::Date},
    {"DATE", JetType::Date, ReadAs::Date},           {"TEXT", JetType::Text, ReadAs::Plain},
    {"MEMO", JetType::Text, ReadAs::Plain},          {"BLOB", JetType::Unknown, ReadAs::Plain},
};

const DeclaredType* Named(const char* declaredType) {
  if (declaredType == nullptr) return nullptr;
  const QByteArray t = QByteArray(declaredType).trimmed().toUpper();
  for (const DeclaredType& d : kDeclaredTypes) {
    if (t == d.name) return &d;
  }
  return nullptr;
}

}  // namespace

const char* DeclarationOf(JetColumnType type) {
  switch (type) {
    case JetColumnType::YesNo: return "BOOLEAN";
    case JetColumnType::Byte: return "BYTE";
    case JetColumnType::Integer: return "SMALLINT";
    case JetColumnType::Long: return "INTEGER";
    case JetColumnType::Currency: return "CURRENCY";
    case JetColumnType::Single: return "SINGLE";
    case JetColumnType::Double: return "DOUBLE";
    case JetColumnType::Decimal: return "DECIMAL";
    case JetColumnType::DateTime: return "DATETIME";
    case JetColumnType::Binary: return "BLOB";
    case JetColumnType::Text: return "TEXT";
  }
  return "TEXT";
}

JetType JetTypeOfDeclared(const char* declaredType) {
  if (const DeclaredType* d = Named(declaredType)) return d->kind;
  if (declaredType == nullptr) return JetType::Unknown;
  const QByteArray t = QByteArray(declaredType).toUpper();
  auto has = [&t](std::initializer_list<const char*> parts) {
    for (const char* p : parts) {
      if (t.contains(p)) return true;
    }
    return false;
  };
  if (has({"CHAR", "CLOB", "TEXT", "MEMO"})) return JetType::Text;
  if (has({"BLOB", "BINARY"})) return JetType::Unknown;
  if (has({"INT", "REAL", "FLOA", "DOUB", "NUM", "DEC"})) return JetType::Number;
  return JetType::Unknown;
}

ReadAs ReadAsDeclared(const char* declaredType) {
  const DeclaredType* d = Named(declaredType);
  return d ? d->readAs : ReadAs::Plain;
}

const DeclaredColumnTypes::Columns* DeclaredColumnTypes::TableColumns(const QString& table) const {
  const QString key = table.toCaseFolded();
  auto it = tables_.constFind(key);
  if (it != tables_.constEnd()) return it->get();
  std::shared_ptr<Columns> columns;
  QString quoted = table;
  const QByteArray sql = ("SELECT * FROM \"" + quoted.replace('"', QLatin1String("\"\"")) + '"').toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) == SQLITE_OK &&
      stmt != nullptr) {
    columns = std::make_shared<Columns>();
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c)).toCaseFolded();
      if (!columns->contains(name)) columns->insert(name, JetTypeOfDeclared(sqlite3_column_decltype(stmt, c)));
    }
  }
  sqlite3_finalize(stmt);
  tables_.insert(key, columns);
  return columns.get();
}

std::optional<JetType> DeclaredColumnTypes::ColumnType(const QString& table, const QString& column) const {
  const Columns* columns = TableColumns(table);
  if (columns == nullptr) return std::nullopt;
  auto it = columns->constFind(column.toCaseFolded());
  if (it == columns->constEnd()) return std::nullopt;
  return *it;
}

}  // namespace jetsql
