#pragma once
// What the translation of a Jet statement knows of the database's columns:
// their declared types, which Jet's rules for comparisons and text need.
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct sqlite3;

namespace jetsql {

// The kind of value an expression gives, as far as the statement tells.
enum class JetType { Unknown, Null, Text, Number, Date, Boolean };

// How the recordsets read a column's stored values back (platform/sqlite
// RowSet.h): integers as Jet's Yes/No, Integer (16 bits) or Long, numbers as
// Double or as Date/Time serials.
enum class ReadAs : uint8_t { Plain, Boolean, Integer16, Double, Date };

// Jet's column types, as the Jet layer's copy of a .mdb file declares them.
enum class JetColumnType { YesNo, Byte, Integer, Long, Currency, Single, Double, Decimal, DateTime, Binary, Text };

// The one table of declared column types, which the Jet layer's copy
// writes and both readers read:
//
//   declared (case aside)           kind     read back as
//   BOOLEAN, BIT, YESNO             Boolean  Boolean
//   BYTE, SMALLINT, INTEGER16       Number   Integer16
//   INTEGER, LONG, COUNTER          Number   Plain (Long)
//   CURRENCY, MONEY, SINGLE, DOUBLE,
//   REAL, FLOAT, DECIMAL, NUMERIC   Number   Double
//   DATETIME, DATE                  Date     Date
//   TEXT, MEMO                      Text     Plain
//   BLOB                            Unknown  Plain
//
// Other names (an obituary file's own): ...CHAR..., ...CLOB... -> Text;
// ...BINARY... -> Unknown; ...INT..., ...REAL..., ...FLOA..., ...DOUB...,
// ...NUM..., ...DEC... -> Number; anything else, and none -> Unknown; all
// read back Plain.
//
// The declaration the copy gives a column of Jet's type.
const char* DeclarationOf(JetColumnType type);
// The kind of value a column declared so is to the dialects.
JetType JetTypeOfDeclared(const char* declaredType);
// How a column declared so reads back.
ReadAs ReadAsDeclared(const char* declaredType);

// The columns of the tables of a database.
class ColumnTypes {
 public:
  virtual ~ColumnTypes() = default;
  // The kind of column `column` of table `table` (both matched without
  // regard to case); nullopt when the table is not known or has no such
  // column.
  virtual std::optional<JetType> ColumnType(const QString& table, const QString& column) const = 0;
};

// The column types of the tables of an SQLite database, as declared; each
// table is looked at once, when it is first asked about.
class DeclaredColumnTypes : public ColumnTypes {
 public:
  explicit DeclaredColumnTypes(sqlite3* db) : db_(db) {}
  std::optional<JetType> ColumnType(const QString& table, const QString& column) const override;

 private:
  using Columns = QHash<QString, JetType>;  // case-folded name -> type
  const Columns* TableColumns(const QString& table) const;

  sqlite3* db_;
  mutable QHash<QString, std::shared_ptr<const Columns>> tables_;  // null: no such table
};

}  // namespace jetsql
