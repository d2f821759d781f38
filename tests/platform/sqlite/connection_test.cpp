// The obituary connection and recordset on a small obituary file.
#include "SqliteFixture.h"

#include "platform/jetsql/StatementLimits.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/vb/VbError.h"
#include "tests/testkit/JetFunctionCases.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>
#include <gtest/gtest.h>

using sqlitedb::SqliteConnection;
using sqlitedb::SqliteRecordset;
using vb::Variant;

using testutil::ErrorOf;

namespace {

const char kNameOrder[] = " ORDER BY ObitData.LASTNAME, ObitData.GIVEN;";
const char kSourceOrderA[] =
    "  ORDER BY ObitData.NewsPubSourceID, ObitData.PublicationDateReal, ObitData.PublicationDate;";
const char kNumericOrder[] =
    " ORDER BY ObitData.Obituary, ObitData.Section, val(ObitData.ROW), ObitData.LOT, val(ObitData.STONE);";
const char kFallBackOrder[] =
    " ORDER BY ObitData.Obituary, ObitData.Section, ObitData.ROW, ObitData.LOT, ObitData.STONE;";

class ObituaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder name that needs escaping in the engine's file URI.
    folder_ = dir_.path() + "/odd #?% folder";
    ASSERT_TRUE(QDir().mkpath(folder_));
    path_ = folder_ + "/obits.db";
    sqlitetest::WriteObituaryFile(path_);
    db_.OpenDatabaseFile(path_);
  }

  // The ID column of every row, walking forward from the first.
  QList<int> Ids(const QString& sql) {
    SqliteRecordset rs = db_.OpenQuery(sql, false);
    QList<int> ids;
    for (; !rs.IsEOF(); rs.MoveToNext()) ids << rs.FieldValue("ID").AsLong();
    return ids;
  }

  QTemporaryDir dir_;
  QString folder_, path_;
  SqliteConnection db_;
};

TEST_F(ObituaryFile, SearchStatementsGiveTheirRowsInOrder) {
  const std::pair<QString, QList<int>> cases[] = {
      // Name order sorts without regard to case (BROWN adam before Brown
      // Mary) or accents (Álvarez among the A names).
      {QString("SELECT * FROM ObitData") + kNameOrder, {6, 7, 3, 4, 2, 1, 5}},
      {QString("SELECT * FROM ObitData") + (kSourceOrderA + 1), {1, 7, 2, 5, 3, 4, 6}},
      {QString("SELECT * FROM ObitData ") + "WHERE " + "Lastname LIKE \"sm*\"" + kSourceOrderA, {1, 2}},
      {QString("SELECT * FROM ObitData WHERE Lastname LIKE \"Sm*\" AND Given Like \"J*\"") + kNameOrder, {1}},
      {QString("SELECT * FROM ObitData WHERE [ROW] = '9' AND [Section] like '1985' AND "
               "[Obituary] like 'Herald'") + kSourceOrderA, {3, 4}},
      {QString("SELECT * FROM ObitData WHERE [ROW] = 9 AND [Section] like '1985'") + kSourceOrderA, {3, 4}},
      {QString("SELECT * FROM ObitData WHERE [Obituary] like 'Gaz*'") + kNameOrder, {7, 2, 1, 5}},
      // The help line's examples; "=" ignores case too.
      {QString("SELECT * FROM ObitData WHERE Lastname=\"Brown\"") + kNumericOrder, {7, 3}},
      {QString("SELECT * FROM ObitData WHERE Lastname=\"Brown\" OR Lastname=\"Smith\"") + kNumericOrder,
       {1, 7, 2, 3}},
      // Text order of ROW and STONE: "10" before "5", "10" before "9"; Null first.
      {QString("SELECT * FROM ObitData") + kFallBackOrder, {2, 1, 7, 5, 6, 3, 4}},
      {QString("SELECT * FROM ObitData WHERE ID > 100") + kNameOrder, {}},
  };
  for (const auto& [sql, ids] : cases) EXPECT_EQ(Ids(sql), ids) << sql.toStdString();
}

// The SQL search's conditions in the Jet forms the obituary file's dialect
// keeps, and its decided exceptions to SQLite's SQL: the viewers' text
// order, Jet's wildcards beside SQLite's, "text" in double quotes, "&",
// Jet's True as SQLite's, Jet's dates against texts.
TEST_F(ObituaryFile, ConditionsOfTheSqlSearch) {
  const std::pair<const char*, QList<int>> cases[] = {
      {R"(Lastname Like "á*")", {6}},
      {R"(Left(Given,1)="J" OR InStr(Lastname, "'") > 0)", {4, 1}},
      {R"(Lastname & ", " & Given = "brown, mary")", {3}},
      {"[ROW] Mod 2 = 1", {7, 3, 4, 1}},
      {"Year(PublicationDateReal) = 1990", {7, 2, 1}},
      {R"(Format(PublicationDateReal, "yyyy") = "1984")", {6, 3, 4}},
      {R"(IIf(Lastname Like "s*", 1, 0) = 1)", {2, 1}},
      {R"(Lastname = "O'Neil" OR Lastname = 'o''neil')", {4}},
      {"VisitationOverride = True", {2}},
      {"Lastname = 'brown'", {7, 3}},
      {"Lastname || 'x' = 'SMITHX'", {2, 1}},
      {"Lastname IN ('brown', 'ZETA')", {7, 3, 5}},
      {"Lastname BETWEEN 'b' AND 'bz'", {7, 3}},
      {"CASE Lastname WHEN 'zeta' THEN 1 END = 1", {5}},
      {"Lastname = 'brown' COLLATE BINARY", {}},
      {R"(Lastname Like "%" OR Lastname Like "_*")", {6, 7, 3, 4, 2, 1, 5}},
      {"Lastname LIKE 'sm%' AND Given LIKE '_o%'", {1}},
      {"Given LIKE '[a-j]*'", {6, 7, 2, 1}},
      {"Lastname LIKE '[!a-c]*'", {4, 2, 1, 5}},
      {"Given LIKE 'ann!a' ESCAPE '!' OR Lastname LIKE 'O*' ESCAPE '*'", {2}},
      {R"(LOT = "LOT" OR LastName = "Given")", {}},
      {"ID & 'x' = '1x'", {1}},
      {"IsNull(TypedObit) = True", {6, 7, 2}},
      {"(TypedObit Is Null) = True", {6, 7, 2}},
      {"Not IsNull(TypedObit)", {3, 4, 1, 5}},
      {"IsNull(TypedObit) <> 0", {6, 7, 2}},
      {"IsDate(Date()) AND IsDate(PublicationDate) = True", {6, 7, 3, 4, 2, 1, 5}},
      {"PublicationDate > #1/1/1990#", {7, 2, 1, 5}},
      {"PublicationDate BETWEEN #1/1/1984# AND DateSerial(1985, 1, 1)", {6, 3, 4}},
      {"CDate(PublicationDate) = DateValue('11/15/1984')", {3}},
      {"DateSerial(2024, 1, 5) & '' = '01/05/2024' AND ID = 1", {1}},
      {"Len(DateSerial(2024, 1, 5)) = 10 AND ID = 1", {1}},
      {"Format(DateSerial(2024, 1, 5)) = '01/05/2024' AND Str$(#1/5/2024#) = '01/05/2024' AND ID = 1", {1}},
      {"Left$(Lastname, 2) = 'sm' AND Format$(ID, '00') = '01'", {1}},
      {"Replace(Lastname, 'I', 'x', 1, -1, 1) = 'smxth'", {2, 1}},
  };
  for (const auto& [condition, ids] : cases)
    EXPECT_EQ(Ids(QString("SELECT * FROM ObitData WHERE ") + condition + kNameOrder), ids) << condition;
}

// The IDs SQLite itself selects on the same file, without any of the
// viewers' functions or collations.
QList<int> EngineIds(const QString& path, const QString& condition) {
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
  sqlite3_stmt* stmt = nullptr;
  const QByteArray sql = ("SELECT ID FROM ObitData WHERE " + condition).toUtf8();
  EXPECT_EQ(sqlite3_prepare_v2(raw, sql.constData(), -1, &stmt, nullptr), SQLITE_OK)
      << condition.toStdString() << ": " << sqlite3_errmsg(raw);
  QList<int> ids;
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) ids << sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// SQLite's own SQL selects what SQLite selects: each condition is run by
// the engine itself on the same file, and the viewer's rows (in ID order)
// must be the same. The conditions do not depend on the viewers' text
// order (where names are compared, they differ in more than case).
TEST_F(ObituaryFile, SqliteConditionsSelectWhatSqliteSelects) {
  const char* conditions[] = {
      "substr(LastName, 1, 2) = 'Ze'", "length(LastName) = 5", "lower(LastName) = 'smith'",
      "upper(Given) = 'JOHN'", "coalesce(TypedObit, 'none') = 'none'", "ifnull(Pix1, '') = ''",
      "replace(LastName, 'et', 'ET') = 'ZETa'", "typeof(ROW) = 'null'",
      "typeof(PublicationDateReal) = 'real'", "LastName || 'x' = 'Zetax'", "ROW % 2 = 1", "ID % 3 = 0",
      "LastName GLOB 'S*'", "LastName GLOB '[A-Z]*'", "LastName NOT GLOB '*[a-z]'", "Given GLOB '[^J]*'",
      "CAST(ROW AS INTEGER) > 5", "CAST(ID AS TEXT) = '3'", "CASE WHEN ROW IS NULL THEN 1 ELSE 0 END = 1",
      "CASE ID WHEN 1 THEN 'a' WHEN 2 THEN 'b' END = 'b'", "date('now') > '2000-01-01'",
      "LastName LIKE 'Sm%'", "Given LIKE '_d%'", "LastName NOT LIKE '%i%'",
      "round(PublicationDateReal / 1000) = 33", "round(2.5) = 3", "ID / 2 = 1", "time('12:00') = '12:00:00'",
      "hex(ID) = '31'", "trim('xxSmithxx', 'x') = 'Smith' AND ID < 3", "ltrim('  a') = 'a' AND ID = 2",
      "rtrim('abcc', 'c') = 'ab' AND ID = 2", "max(ID, 3) = 3", "min(ID, 2) = ID", "ID IS 3", "ROW IS NULL",
      "ROW IS NOT NULL AND ID IS NOT 2", "ID IS DISTINCT FROM 4 AND ID IS NOT DISTINCT FROM ID",
      "ROW ISNULL OR ID NOTNULL AND ID = 5", "ID IN (SELECT ID FROM ObitData WHERE ROW = '9')",
      "ID NOT IN (1, 2, 3)", "ID IN ()", "EXISTS (SELECT 1 FROM SourcesSheet WHERE newsid = ObitData.ID)",
      "ID BETWEEN 2 AND 4", "ID NOT BETWEEN 2 AND 4", "abs(-ID) = 2", "instr(LastName, 'm') = 2",
      "instr(LastName, 'x') = 0 AND instr(LastName, '') = 1", "nullif(ROW, '5') IS NULL", "ID | 1 = 3",
      "ID << 1 = 4", "~ID = -2", "ID = 1 -- a comment", "/* a comment */ ID = 2", "[ROW] = '9'",
      "`ROW` = '9'", "printf('%05d', ID) = '00001'", "printf('%.3s|%-4d|', LastName, ID) = 'Zet|5   |'",
      "quote(LastName) = '''Zeta'''", "unicode(LastName) = 90", "iif(ID > 5, 1, 0) = 1",
      "sign(ID - 6) = 1", "ceil(PublicationDateReal / 1000.0) = 34", "log(100) = 2 AND ID = 1",
      "exp(0) = 1 AND ID = 2", "julianday('2000-01-01') > 0 AND ID = 3",
      "strftime('%Y', '2000-01-01') = '2000' AND ID = 4", "ID < (SELECT avg(ID) FROM ObitData)",
      "ID = (SELECT max(ID) FROM ObitData)", "ROW > 5", "ROW + 0 > 5", "(ID, 1) = (2, 1)",
      "json_extract('{\"a\": 2}', '$.a') = ID", "TRUE AND ID = 1", "ID = 2 IS TRUE",
      "ID IN (WITH c(x) AS (VALUES (2), (5)) SELECT x FROM c)", "NOT ID = 3 AND NOT ID > 4",
      "ID = 1 OR ID = 2 AND ID = 3", "likely(ID = 6)", "LastName < 'C' AND ID <> 6",
      "x'41' = CAST('A' AS BLOB) AND ID = 7", "0x10 = 16 AND ID = 1", "1e1 = 10.0 AND ID = 2",
      "(SELECT count(*) FROM ObitData AS o WHERE o.ROW = ObitData.ROW) > 1",
      "ID IN (SELECT ArchiveID FROM ArchiveSheet) OR ID IN (SELECT newsid FROM SourcesSheet)",
      "ID > 2 LIMIT 3", "ID IN (SELECT ID FROM ObitData ORDER BY ID DESC LIMIT 2 OFFSET 1)",
      "ID IN (SELECT ID FROM ObitData a JOIN SourcesSheet s ON s.newsid = a.ID)",
      "ID IN (SELECT ID FROM ObitData UNION SELECT 9 EXCEPT SELECT 2)",
      "ID IN (SELECT max(ID) OVER (PARTITION BY ROW) FROM ObitData)",
      "ID IN (SELECT count(*) FILTER (WHERE ID > 3) FROM ObitData)", "substr(LastName, -2) = 'th'",
      "LastName LIKE 'S_i%' ESCAPE '!'",
  };
  for (const char* condition : conditions) {
    QList<int> ours = Ids(QString("SELECT * FROM ObitData WHERE ") + condition);
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, EngineIds(path_, condition)) << condition;
  }
}

// What the engine's text functions answer, which the obituary file's
// dialect redoes in linear time (GLOB, instr, replace, trim with a list,
// printf): each expression's value, quoted, is the engine's own.
TEST_F(ObituaryFile, GuardedEngineFunctionsAnswerAsTheEngine) {
  const char* expressions[] = {
      "'a]b' GLOB '*[]]*'", "'abc' GLOB '[^a]*'", "'abc' GLOB 'a[b'", "'ABC' GLOB 'a*'",
      "'a-c' GLOB 'a[-]c'", "'b' GLOB '[c-a]'", "'é' GLOB '[a-z]'", "'é' GLOB '[à-ÿ]'", "'#' GLOB '#'",
      "'x' GLOB '?'", "'' GLOB '*'", "NULL GLOB '*'", "'a' GLOB NULL", "'abab' GLOB '*ab*ab'",
      "'a^' GLOB 'a[x^]'", "'ac' GLOB 'a[a-c-e]'", "'a-' GLOB 'a[a-]'", "glob('a*', 'abc')",
      "instr('héllo', 'l')", "instr(x'0102', x'02')", "instr('abc', NULL)", "instr(12345, 34)",
      "instr(x'61626364', 'c')", "instr('aaab', 'aab')", "instr('abc', '')", "instr('', 'a')",
      "replace('aaa', 'a', 'bb')", "replace(123, 2, 'x')", "replace('abc', '', 'x')",
      "typeof(replace(5, '', 'x'))", "replace('abc', 'b', NULL)", "replace('aaaa', 'aa', 'a')",
      "replace('héé', 'é', 'e')", "trim('ééxé', 'é')", "ltrim('xxa', 'x')", "rtrim('axx', 'xa')",
      "trim(NULL, 'x')", "trim('abc', '')", "trim(123, 1)", "trim('abcba', 'ab')", "ltrim('  a ', ' ')",
      "printf('%5.2f|%-3s|%q', 3.14159, 'a', 'it''s')", "printf('%d%%', 5)", "printf(NULL)",
      "printf('%*d|%-*d|', 5, 3, 4, 2)", "printf('%.*s', 2, 'abc')", "printf('%s')", "printf('%c', 'xyz')",
      "printf('%,d', 1234567)", "printf('%.3c', 'ab')", "printf('%x %o %e', 255, 8, 1.5)",
  };
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr), SQLITE_OK);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> engine(raw, sqlite3_close);
  for (const char* expression : expressions) {
    const QString sql = QString("SELECT quote(") + expression + ") AS v";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << expression;
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << expression;
    const QString expected = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    EXPECT_EQ(db_.OpenQuery(sql + " FROM VERSHT", false).FieldValue("v"), Variant(expected)) << expression;
  }
}

// The Jet functions a transcriber types, each a value of an obituary row.
TEST_F(ObituaryFile, JetFunctionsGiveJetValuesAndErrors) {
  testkit::ExpectJetFunctionCases(
      [&](const QString& expression) {
        return db_.OpenQuery("SELECT " + expression + " AS v FROM ObitData WHERE ID = 1", false).FieldValue("v");
      },
      testkit::CaseDialect::ObituaryFile);
}

TEST_F(ObituaryFile, ConditionsWithJetFunctions) {
  const std::pair<const char*, QList<int>> cases[] = {
      {"CDate(PublicationDate) < Date()", {6, 7, 3, 4, 2, 1, 5}},
      {R"(DateDiff("yyyy", CDate(PublicationDate), #1/1/2000#) = 10)", {7, 2, 1}},
      {R"(DatePart("q", PublicationDateReal) = 2)", {7, 2, 1, 5}},
      {"Weekday(PublicationDate) = 7", {6, 1}},
      {"IsDate(PublicationDate) AND Hour(PublicationDateReal) = 0 AND Year(Now()) > 2000", {6, 7, 3, 4, 2, 1, 5}},
      {R"(StrComp(Lastname, "SMITH") = 0)", {2, 1}},
      {R"(StrComp(Lastname, "Smith", 0) = 0)", {1}},
      {"Asc(Lastname) = 66", {7, 3}},
      {R"(InStrRev(TypedObit, "e") = 8)", {1}},
      {R"(Lastname = String(1, "O") & Chr(39) & "Neil")", {4}},
      {R"(Switch([ROW] Is Null, "none", Val([ROW]) > 9, "high") = "high")", {2, 5}},
      {R"(Choose(Val(Nz([ROW], "0")) Mod 2 + 1, "even", "odd") = "odd")", {7, 3, 4, 1}},
      {"Round(PublicationDateReal / 1000) = 33", {7, 2, 1}},
  };
  for (const auto& [condition, ids] : cases)
    EXPECT_EQ(Ids(QString("SELECT * FROM ObitData WHERE ") + condition + kNameOrder), ids) << condition;
}

// A function given bad input ends the search with Jet's error number; the
// connection answers the next search, and the file and its folder stay as
// they were.
TEST_F(ObituaryFile, BadInputToFunctionsEndsInAnError) {
  const QByteArray bytes = sqlitetest::ReadBytes(path_);
  const QStringList listing = sqlitetest::Listing(folder_);
  const std::pair<const char*, int> cases[] = {
      {"DateSerial(2000, 1) Is Null", 3075},
      {R"(Switch(ID > 1, "a", ID) = "a")", 3075},
      {R"(DateAdd("x", 1, PublicationDateReal) Is Null)", 5},
      {"DateSerial(Val(Section) * 10, 1, 1) Is Null", 5},
      {"Sqr(-ID) > 0", 5},
      {"CBool(Lastname)", 13},
      {"Len(Space(70000000 + ID)) > 0", 3035},
      {"jet_concat(Lastname, 'x') = 'x'", 3085},
      {"jet_datetext(ID) = 'x'", 3085},
      {"Round(ID, 1, 2) = 1", 3075},
      {"substr(Lastname) = 'x'", 3075},
      {"Lastname LIKE 'x' ESCAPE 'ab'", 3075},
  };
  for (const auto& [condition, number] : cases)
    EXPECT_EQ(ErrorOf([&, &condition = condition] { Ids(QString("SELECT * FROM ObitData WHERE ") + condition + kNameOrder); }), number)
        << condition;
  {
    // A long text looks at the statement's time limit while it is made.
    const jetsql::StatementLimitForTesting limit(1);
    EXPECT_EQ(ErrorOf([&] { Ids("SELECT * FROM ObitData WHERE Len(Space(60000000)) = ID"); }), 3360);
  }
  EXPECT_EQ(Ids("SELECT * FROM ObitData WHERE Weekday(PublicationDate) = 7" + QString(kNameOrder)),
            QList<int>({6, 1}));
  EXPECT_EQ(sqlitetest::ReadBytes(path_), bytes);
  EXPECT_EQ(sqlitetest::Listing(folder_), listing);
}

TEST_F(ObituaryFile, LookUpStatementsReadTheirColumns) {
  const struct {
    const char* sql;
    const char* column;
    Variant value;
  } cases[] = {
      {"Select * from SourcesSheet where newsid=1", "Publisher", Variant("Daily Gazette")},
      {"Select * from ArchiveSheet where ArchiveID=8", "ArchiveName", Variant("archive of the county")},
      {"SELECT * FROM SourcesSheet WHERE newspubsourceid=\"2\" ORDER BY Publisher;", "Publisher",
       Variant("Evening Herald")},
      {"SELECT * FROM ArchiveSheet WHERE ArchiveID=\"7\" ORDER BY ArchiveName;", "ArchiveName",
       Variant("City Archive")},
      // Case-insensitive order: "archive..." before "City...".
      {"SELECT * FROM ArchiveSheet ORDER BY ArchiveName;", "ArchiveName", Variant("archive of the county")},
      {"SELECT * FROM VERSHT", "dbver", Variant("3.1")},
  };
  for (const auto& c : cases) {
    SqliteRecordset rs = db_.OpenQuery(c.sql, false);
    ASSERT_GE(rs.CurrentPosition(), 0) << c.sql;
    rs.MoveToLast();
    rs.MoveToFirst();
    EXPECT_EQ(rs.FieldValue(c.column), c.value) << c.sql;
  }
}

TEST_F(ObituaryFile, FailingStatementsGiveJetNumbers) {
  const std::pair<QString, int> cases[] = {
      {QString("SELECT * FROM ObitData") + kNumericOrder, 3464},  // a Null ROW
      {"SELECT * FROM CemSheet", 3078},
      {QString("SELECT * FROM ObitData WHERE ") + kNameOrder, 3075},
      {"SELECT * FROM ObitData WHERE Nosuch = 1", 3061},
      {"SELECT * FROM ObitData WHERE Lastname LIKE \"Sm\"ith\"", 3075},
      {"SELECT * FROM ObitData WHERE [Obituary] like 'O'Neil'", 3075},
      {"Select * from SourcesSheet where newsid=", 3075},
      {"SELECT * FROM WHERE Lastname = 'x'", 3131},
      {"SELECT * FROM ObitData o, WHERE 1", 3131},
      {"SELECT * FROM ObitData WHERE Lastname = 'x'; DELETE FROM ObitData", 3142},
  };
  for (const auto& [sql, number] : cases)
    EXPECT_EQ(ErrorOf([&, &sql = sql] { db_.OpenQuery(sql, false); }), number) << sql.toStdString();
}

TEST_F(ObituaryFile, RecordsetMovesLikeTheViewerExpects) {
  SqliteRecordset rs = db_.OpenQuery(QString("SELECT * FROM ObitData") + kNameOrder, true);
  EXPECT_EQ(rs.CurrentPosition(), 1);  // the first row is record 1
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.FieldCount(), 15);
  rs.MoveToLast();
  EXPECT_EQ(rs.RowCount(), 7);
  EXPECT_EQ(rs.CurrentPosition(), 7);
  EXPECT_EQ(rs.FieldValue("LastName"), Variant("Zeta"));
  rs.MoveToNext();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_LT(rs.CurrentPosition(), 0);
  EXPECT_EQ(ErrorOf([&] { rs.FieldValue("LastName"); }), 3021);
  rs.MoveToNext();  // a second step beyond the end stays there
  rs.MoveToPrevious();
  EXPECT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.CurrentPosition(), 7);
  rs.MoveToFirst();
  EXPECT_EQ(rs.CurrentPosition(), 1);
  rs.MoveToPrevious();
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_LT(rs.CurrentPosition(), 0);
  rs.MoveToNext();
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.CurrentPosition(), 1);
  // Column names match without regard to case; Null, blanks and numbers.
  EXPECT_EQ(rs.FieldValue("lastname"), Variant("Álvarez"));
  EXPECT_EQ(rs.FieldValue("LASTNAME"), rs.FieldValue("Lastname"));
  EXPECT_EQ(rs.FieldValue("TypedObit"), Variant::Null());
  EXPECT_EQ(rs.FieldValue("VisitationOverride"), Variant(int32_t{0}));
  EXPECT_EQ(rs.FieldValue("PublicationDateReal"), Variant(31002.0));
  EXPECT_EQ(ErrorOf([&] { rs.FieldValue("NoSuchColumn"); }), 3265);
  rs.MoveToNext();
  EXPECT_EQ(rs.CurrentPosition(), 2);
  EXPECT_EQ(rs.FieldValue("Given"), Variant("adam"));
}

TEST_F(ObituaryFile, EmptyAndSingleRowResults) {
  SqliteRecordset none = db_.OpenQuery("SELECT * FROM ObitData WHERE Lastname LIKE \"x*\"", false);
  EXPECT_EQ(none.CurrentPosition(), -1);
  EXPECT_TRUE(none.IsBOF());
  EXPECT_TRUE(none.IsEOF());
  EXPECT_EQ(none.FieldCount(), 15);
  none.MoveToLast();
  none.MoveToFirst();
  EXPECT_EQ(none.CurrentPosition(), -1);
  EXPECT_EQ(none.RowCount(), 0);
  EXPECT_EQ(ErrorOf([&] { none.FieldValue("ID"); }), 3021);

  SqliteRecordset one = db_.OpenQuery("SELECT * FROM ObitData WHERE [ID] = 5", false);
  one.MoveToNext();
  EXPECT_TRUE(one.IsEOF());
  one.MoveToPrevious();
  EXPECT_EQ(one.FieldValue("TypedObit"), Variant("   "));
  one.MoveToPrevious();
  EXPECT_TRUE(one.IsBOF());
  one.MoveToNext();
  EXPECT_EQ(one.CurrentPosition(), 1);

  const SqliteRecordset unset;
  EXPECT_EQ(unset.CurrentPosition(), -1);
  EXPECT_EQ(unset.FieldCount(), 0);
}

TEST_F(ObituaryFile, RecordsetOutlivesItsConnection) {
  SqliteRecordset rs;
  {
    SqliteConnection other;
    other.OpenDatabaseFile(path_);
    rs = other.OpenQuery("SELECT * FROM VERSHT", false);
  }
  EXPECT_EQ(rs.FieldValue("dbver"), Variant("3.1"));
  db_ = SqliteConnection();  // a new, unopened connection replaces the old
  EXPECT_EQ(ErrorOf([&] { db_.OpenQuery("SELECT * FROM VERSHT", false); }), 3420);
}

TEST_F(ObituaryFile, OpensWindowsFormPathsWithoutRegardToCase) {
  QString windowsPath = QString(folder_ + "/OBITS.DB").replace('/', '\\');
  SqliteConnection c;
  EXPECT_TRUE(c.OpenDatabaseFile(windowsPath));
  EXPECT_EQ(c.OpenQuery("SELECT * FROM VERSHT", false).RowCount(), 1);
}

TEST(RowSetValues, DeclaredTypesGiveVariantKinds) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/types.db";
  sqlitetest::ExecOnFile(path, R"(
    CREATE TABLE T (b BOOLEAN, s SMALLINT, d DATETIME, r DOUBLE, i INTEGER, t TEXT, n NUMERIC);
    INSERT INTO T VALUES (1, 12, 36526.5, 2, 3000000000, 'x', 7);
    INSERT INTO T VALUES (0, 40000, 'May 5', 'text', -5, CAST(X'436166E9' AS TEXT), NULL);
  )");
  SqliteConnection c;
  c.OpenDatabaseFile(path);
  SqliteRecordset rs = c.OpenQuery("SELECT T.*, s + 1 AS e FROM T", false);
  EXPECT_EQ(rs.FieldValue("b"), Variant(true));
  EXPECT_EQ(rs.FieldValue("s"), Variant(int16_t{12}));
  EXPECT_EQ(rs.FieldValue("d"), Variant(vb::DateValue{36526.5}));
  EXPECT_EQ(rs.FieldValue("r"), Variant(2.0));
  EXPECT_EQ(rs.FieldValue("i"), Variant(3000000000.0));
  EXPECT_EQ(rs.FieldValue("t"), Variant("x"));
  EXPECT_EQ(rs.FieldValue("n"), Variant(7.0));
  EXPECT_EQ(rs.FieldValue("e"), Variant(int32_t{13}));
  rs.MoveToNext();
  EXPECT_EQ(rs.FieldValue("b"), Variant(false));
  EXPECT_EQ(rs.FieldValue("s"), Variant(int32_t{40000}));  // beyond 16 bits
  EXPECT_EQ(rs.FieldValue("d"), Variant("May 5"));          // text stays text
  EXPECT_EQ(rs.FieldValue("r"), Variant("text"));
  EXPECT_EQ(rs.FieldValue("i"), Variant(int32_t{-5}));
  EXPECT_EQ(rs.FieldValue("t"), Variant("Café"));  // not UTF-8: Windows-1252
  EXPECT_EQ(rs.FieldValue("n"), Variant::Null());
}

// The one table of declared types: every name the dialects take for a kind
// reads back as that kind, whoever wrote the file (BIT, YESNO, DATE and
// MONEY are other writers' names for Yes/No, Date/Time and Currency).
TEST(RowSetValues, EveryNameOfAKindReadsBackAsIt) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/names.db";
  sqlitetest::ExecOnFile(path, R"(
    CREATE TABLE T (a BIT, b YESNO, c DATE, d MONEY, e BYTE, f COUNTER, g varchar(20));
    INSERT INTO T VALUES (1, 0, 2.5, 3, 4, 5, 6);)");
  SqliteConnection c;
  c.OpenDatabaseFile(path);
  SqliteRecordset rs = c.OpenQuery("SELECT * FROM T WHERE c > #12/31/1899# AND d = 3", false);
  ASSERT_GE(rs.CurrentPosition(), 0);
  EXPECT_EQ(rs.FieldValue("a"), Variant(true));
  EXPECT_EQ(rs.FieldValue("b"), Variant(false));
  EXPECT_EQ(rs.FieldValue("c"), Variant(vb::DateValue{2.5}));
  EXPECT_EQ(rs.FieldValue("d"), Variant(3.0));
  EXPECT_EQ(rs.FieldValue("e"), Variant(int16_t{4}));
  EXPECT_EQ(rs.FieldValue("f"), Variant(int32_t{5}));
  EXPECT_EQ(rs.FieldValue("g"), Variant("6"));  // stored as text by the column's affinity
}

}  // namespace
