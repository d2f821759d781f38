#include "platform/sqlite/TemporaryFiles.h"

#include "platform/jetsql/StatementLimits.h"

#include <mutex>
#include <sqlite3.h>

namespace sqlitedb {

namespace {

// What the running statement of this thread has written to temporary
// files. The engine writes them on the thread that runs the statement (it
// starts no sorting threads of its own unless asked to).
struct Written {
  uint64_t statement = 0;  // jetsql::RunningStatementSerial() it counts for
  int64_t bytes = 0;
};
thread_local Written tWritten;
thread_local bool tOverrun = false;

// A temporary file: the system's file after the wrapper's own part.
struct TemporaryFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<TemporaryFile*>(f)->real; }

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  const uint64_t statement = jetsql::RunningStatementSerial();
  if (statement != tWritten.statement) tWritten = {statement, 0};
  tWritten.bytes += amount;
  if (statement != 0 && tWritten.bytes > kMaxTemporaryBytes) {
    tOverrun = true;
    return SQLITE_FULL;
  }
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1: no shared memory and no mapping of the file into memory.
const sqlite3_io_methods kTemporaryMethods = {
    1,        Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
    SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr int kTemporaryKinds =
    SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;

sqlite3_vfs gVfs;
sqlite3_vfs* gSystem = nullptr;

// Files that are not temporary are the system's own, opened in place.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (name != nullptr && (flags & kTemporaryKinds) == 0) return gSystem->xOpen(gSystem, name, file, flags, outFlags);
  auto* t = reinterpret_cast<TemporaryFile*>(file);
  t->real = reinterpret_cast<sqlite3_file*>(t + 1);
  const int rc = gSystem->xOpen(gSystem, name, t->real, flags, outFlags);
  file->pMethods = rc == SQLITE_OK && t->real->pMethods != nullptr ? &kTemporaryMethods : nullptr;
  return rc;
}

}  // namespace

void UseBoundedTemporaryFiles() {
  static std::once_flag once;
  std::call_once(once, [] {
    gSystem = sqlite3_vfs_find(nullptr);
    gVfs = *gSystem;
    gVfs.zName = "bounded-temporary-files";
    gVfs.szOsFile = static_cast<int>(sizeof(TemporaryFile)) + gSystem->szOsFile;
    gVfs.pAppData = nullptr;
    gVfs.pNext = nullptr;
    gVfs.xOpen = Open;
    sqlite3_vfs_register(&gVfs, 1);
  });
}

bool TakeTemporaryOverrun() {
  const bool overrun = tOverrun;
  tOverrun = false;
  return overrun;
}

}  // namespace sqlitedb
