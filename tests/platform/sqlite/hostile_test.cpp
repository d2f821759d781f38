// Hostile statements through the obituary connection: each ends with a
// run-time error, the connection keeps working after it, and the file and
// its folder stay as they were.
#include "SqliteFixture.h"

#include "platform/jetsql/StatementLimits.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/TemporaryFiles.h"
#include "platform/vb/VbError.h"
#include "tests/testkit/SlowConditions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sqlite3.h>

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

// A crafted file whose ObitData is a view that gives 49 rows of 30 MB
// texts: what a statement reads from the file is held to the caps (the
// statement fails with 3035, not after it has read everything), and the
// connection answers the next statement.
TEST_F(HostileTest, AViewOfLongTextsEndsAtTheCapOrTheLimit) {
  const QString path = dir_.path() + "/view.db";
  sqlitetest::ExecOnFile(path, R"(
    CREATE TABLE Texts (n INTEGER);
    INSERT INTO Texts VALUES (1);
    CREATE VIEW ObitData AS
      WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 49)
      SELECT i AS ID, String(30000000, 'x') AS LastName FROM c;
    CREATE TABLE VERSHT (dbver TEXT);
    INSERT INTO VERSHT VALUES ('3.1');)");
  SqliteConnection db;
  db.OpenDatabaseFile(path);
  // Given all the time it could want, it still ends at the cap: on what the
  // rows hold when read whole, and on what a sort of them spills to disk.
  const jetsql::StatementLimitForTesting ample(testkit::kAmpleStatementMs);
  for (const char* sql : {"SELECT * FROM ObitData", "SELECT * FROM ObitData ORDER BY ObitData.ID;"})
    EXPECT_EQ(ErrorOf([&] { db.OpenQuery(sql, false); }), kResourceExceeded) << sql;
  EXPECT_EQ(db.OpenQuery("SELECT * FROM VERSHT", false).RowCount(), 1);
}

// The engine's own files, wrapped so that writing to a temporary file
// (a large sort spills into one) finds the disk full. It wraps the
// viewers' own wrapper, and puts it back when it goes.
class FullTemporaryDisk {
 public:
  FullTemporaryDisk() {
    sqlitedb::UseBoundedTemporaryFiles();
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "full-temporary-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    methods_ = {};
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullTemporaryDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FullTemporaryDisk(const FullTemporaryDisk&) = delete;
  FullTemporaryDisk& operator=(const FullTemporaryDisk&) = delete;

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool temporary;
  };

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FullTemporaryDisk*>(vfs->pAppData);
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->temporary = name == nullptr || (flags & (SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TEMP_DB |
                                                SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL)) != 0;
    const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || f->real->pMethods == nullptr) {
      file->pMethods = nullptr;
      return rc;
    }
    self->methods_ = *f->real->pMethods;
    self->methods_.xClose = [](sqlite3_file* x) { return Real(x)->pMethods->xClose(Real(x)); };
    self->methods_.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
      return Real(x)->pMethods->xRead(Real(x), b, n, o);
    };
    self->methods_.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
      if (reinterpret_cast<File*>(x)->temporary) return SQLITE_FULL;
      return Real(x)->pMethods->xWrite(Real(x), b, n, o);
    };
    self->methods_.xTruncate = [](sqlite3_file* x, sqlite3_int64 s) { return Real(x)->pMethods->xTruncate(Real(x), s); };
    self->methods_.xSync = [](sqlite3_file* x, int fl) { return Real(x)->pMethods->xSync(Real(x), fl); };
    self->methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) { return Real(x)->pMethods->xFileSize(Real(x), s); };
    self->methods_.xLock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xLock(Real(x), l); };
    self->methods_.xUnlock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xUnlock(Real(x), l); };
    self->methods_.xCheckReservedLock = [](sqlite3_file* x, int* r) {
      return Real(x)->pMethods->xCheckReservedLock(Real(x), r);
    };
    self->methods_.xFileControl = [](sqlite3_file* x, int op, void* a) {
      return Real(x)->pMethods->xFileControl(Real(x), op, a);
    };
    self->methods_.xSectorSize = [](sqlite3_file* x) { return Real(x)->pMethods->xSectorSize(Real(x)); };
    self->methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
      return Real(x)->pMethods->xDeviceCharacteristics(Real(x));
    };
    // Shared memory and mapping are not wanted: the file is read immutable.
    self->methods_.iVersion = 1;
    file->pMethods = &self->methods_;
    return SQLITE_OK;
  }

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
  sqlite3_io_methods methods_;
};

// A sound database whose large sort finds the temporary folder full is
// answered "not enough space on disk" (3026), not "may be corrupt", and the
// connection answers the next statement.
TEST_F(HostileTest, AFullTemporaryFolderIsNotEnoughSpaceOnDisk) {
  const QString path = dir_.path() + "/large.db";
  sqlitetest::WriteObituaryFile(path, 30000);
  const FullTemporaryDisk full;
  SqliteConnection db;
  db.OpenDatabaseFile(path);
  EXPECT_EQ(ErrorOf([&] { db.OpenQuery("SELECT * FROM ObitData ORDER BY TypedObit, Given DESC;", false); }),
            3026);
  EXPECT_EQ(db.OpenQuery("SELECT * FROM VERSHT", false).RowCount(), 1);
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
