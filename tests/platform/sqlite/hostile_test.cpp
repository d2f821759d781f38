// Hostile statements through the obituary connection: each ends with a
// run-time error, the connection keeps working after it, and the file and
// its folder stay as they were.
#include "SqliteFixture.h"

#include "platform/jetsql/StatementLimits.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/vb/VbError.h"
#include "tests/testkit/SlowConditions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

using sqlitedb::SqliteConnection;
using testutil::ErrorOf;

namespace {

constexpr int kSyntax = 3075;
constexpr int kTextAfterEnd = 3142;
constexpr int kReadOnly = 3027;
constexpr int kNotAQuery = 3129;  // the dialect reads only SELECT statements
constexpr int kUndefinedFunction = 3085;
constexpr int kResourceExceeded = 3035;
constexpr int kTooComplex = 3360;

struct Hostile {
  const char* what;
  QString sql;
  std::vector<int> numbers;  // the error numbers that may answer it
};

QString Where(const QString& condition) { return "SELECT * FROM ObitData WHERE " + condition; }

std::vector<Hostile> HostileStatements(const QString& folder) {
  const QString big(100000, QChar(u'x'));
  return {
      {"unbalanced double quote", Where("LastName = \"Smith"), {kSyntax}},
      {"unbalanced single quote", Where("LastName = 'Smith"), {kSyntax}},
      {"unbalanced bracket", Where("[LastName = 'Smith'"), {kSyntax}},
      {"unbalanced parenthesis", Where("(LastName = 'Smith'"), {kSyntax}},
      {"closing parenthesis alone", Where("LastName = 'Smith')"), {kSyntax}},
      {"NUL in a literal", Where(QStringLiteral("LastName = 'Sm") + QChar(0) + "ith'"), {kSyntax}},
      {"NUL before a second statement",
       Where(QStringLiteral("1") + QChar(0) + "; DELETE FROM ObitData"), {kTextAfterEnd, kSyntax}},
      {"100 kB of text", Where("LastName LIKE \"" + big + "\""), {kResourceExceeded}},
      {"ATTACH", "ATTACH DATABASE '" + folder + "/other.db' AS o", {kReadOnly, kNotAQuery}},
      {"PRAGMA journal_mode", "PRAGMA journal_mode = DELETE", {kReadOnly, kNotAQuery}},
      {"PRAGMA writable_schema", "PRAGMA writable_schema = ON", {kReadOnly, kNotAQuery}},
      {"PRAGMA query_only", "PRAGMA query_only = 0", {kReadOnly, kNotAQuery}},
      {"load_extension", Where("load_extension('" + folder + "/evil.so') IS NULL"),
       {kUndefinedFunction}},
      // The engine's own functions, past the cap on values.
      {"printf of 900 MB", Where("length(printf('%.*c', 900000000, 'x')) > 0"), {kResourceExceeded}},
      {"printf of many widths", Where("length(printf('" + QString("%.*c").repeated(60) + "'" +
                                      QString(", 60000000, 'x'").repeated(60) + ")) > 0"),
       {kResourceExceeded}},
      {"randomblob of 500 MB", Where("length(randomblob(500000000)) > 0"), {kResourceExceeded}},
      {"zeroblob of 2 GB", Where("zeroblob(2000000000) IS NOT NULL"), {kResourceExceeded}},
      {"fts3_tokenizer", "SELECT fts3_tokenizer('simple') AS t", {kUndefinedFunction}},
      {"replace of many copies", Where("replace(hex(zeroblob(9000000)), '0', LastName) <> ''"),
       {kResourceExceeded}},
      // Ended by the time limit.
      {"recursive WITH",
       Where("1 IN (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
             "SELECT x FROM c)"),
       {kTooComplex}},
      {"a join of 57 rows six times over",
       "SELECT count(*) AS n FROM ObitData a, ObitData b, ObitData c, ObitData d, ObitData e, "
       "ObitData f",
       {kTooComplex}},
  };
}

class HostileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() + "/obits.db";
    sqlitetest::WriteObituaryFile(path_, 50);
  }
  void ProtectFolder(bool on) { sqlitetest::ProtectFolder(path_, dir_.path(), on); }

  QTemporaryDir dir_;
  QString path_;
};

TEST_F(HostileTest, EachEndsWithAnErrorAndLeavesConnectionFileAndFolderAsTheyWere) {
  const QByteArray bytes = sqlitetest::ReadBytes(path_);
  const QDateTime modified = QFileInfo(path_).lastModified();
  const QStringList listing = sqlitetest::Listing(dir_.path());
  ProtectFolder(true);
  {
    SqliteConnection db;
    db.OpenDatabaseFile(path_);
    for (const Hostile& h : HostileStatements(dir_.path())) {
      SCOPED_TRACE(h.what);
      QElapsedTimer timer;
      timer.start();
      const int number = ErrorOf([&] { db.OpenQuery(h.sql, false); });
      std::printf("%-36s %5d in %5lld ms\n", h.what, number, static_cast<long long>(timer.elapsed()));
      EXPECT_NE(std::find(h.numbers.begin(), h.numbers.end(), number), h.numbers.end())
          << "gave " << number;
      // The connection still answers.
      EXPECT_EQ(db.OpenQuery("SELECT * FROM VERSHT", false).RowCount(), 1);
    }
    EXPECT_EQ(sqlitetest::Listing(dir_.path()), listing);
  }
  ProtectFolder(false);
  EXPECT_EQ(sqlitetest::ReadBytes(path_), bytes);
  EXPECT_EQ(QFileInfo(path_).lastModified(), modified);
  EXPECT_EQ(sqlitetest::Listing(dir_.path()), listing);
}

// A user's condition whose LIKE once took a second a row, on its own and over
// a cross join of two sub-selections. Past a time limit shorter than it
// needs, the statement ends with 3360 (raised by the matcher itself, which
// looks at the clock, and not after it has read every row) and the
// connection answers the next statement; given time enough (a limit no
// machine comes near, so that a slow or loaded build does not decide it) the
// search answers that nothing matches.
TEST_F(HostileTest, ExpensiveLikeEndsAtTheTimeLimitAndTheConnectionAnswers) {
  const QString conditions[] = {
      testkit::ExpensiveLike("LastName"),
      testkit::ExpensiveLikeOverCrossJoin("SELECT LastName FROM ObitData WHERE ID <= 3",
                                          "SELECT Given FROM ObitData WHERE ID <= 3"),
  };
  SqliteConnection db;
  db.OpenDatabaseFile(path_);
  for (const QString& condition : conditions) {
    SCOPED_TRACE(condition.left(40).toStdString());
    {
      const jetsql::StatementLimitForTesting none(0);
      EXPECT_EQ(ErrorOf([&] { db.OpenQuery(Where(condition), false); }), kTooComplex);
    }
    EXPECT_EQ(db.OpenQuery("SELECT * FROM VERSHT", false).RowCount(), 1);
    const jetsql::StatementLimitForTesting ample(testkit::kAmpleStatementMs);
    EXPECT_LT(db.OpenQuery(Where(condition), false).CurrentPosition(), 0);
  }
}

// What Jet SQL uses stays callable: the Jet functions, whatever their
// registration, and the aggregates it shares with the engine.
TEST_F(HostileTest, JetFunctionsAndAggregatesStayCallable) {
  SqliteConnection db;
  db.OpenDatabaseFile(path_);
  const char* statements[] = {
      "SELECT count(*) AS n, min(LastName) AS a, max(LastName) AS b, sum(ID) AS s, "
      "avg(ID) AS m, abs(-1) AS one FROM ObitData",
      "SELECT * FROM ObitData WHERE val(STONE) > 3 AND Trim(LastName) LIKE 'S*' AND "
      "Len(UCase(Given)) > 0 AND Mid(LastName, 1, 1) & Left(Given, 1) <> '' AND "
      "InStr(LastName, 'i') > 0 AND Nz(TypedObit, 'x') <> '' AND IsNull(Pix1) = 0",
  };
  for (const char* sql : statements)
    EXPECT_EQ(ErrorOf([&] { db.OpenQuery(sql, false); }), 0) << sql;
}

}  // namespace
