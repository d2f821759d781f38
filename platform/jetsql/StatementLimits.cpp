#include "platform/jetsql/StatementLimits.h"

#include "platform/vb/VbError.h"

#include <atomic>
#include <sqlite3.h>
#include <time.h>

namespace jetsql {

namespace {

// The virtual-machine steps between two looks at the clock. Few: one step
// can be long (a sort taking in a row of megabytes), and a look that finds
// the statement well within its limit costs only a read of the wall clock.
constexpr int kStepsBetweenLooks = 32;
constexpr int64_t kLimitNs = int64_t(kStatementSeconds) * 1000000000;
std::atomic<int64_t> gLimitNs{kLimitNs};

int64_t ThreadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// When the running clock started (thread processor time); -1 for none.
thread_local int64_t tClockStart = -1;
// When it started by the monotonic wall clock: a thread cannot have used
// more processor time than has passed, so before the limit has passed on
// this clock (cheap to read) the processor time need not be read.
thread_local int64_t tWallStart = 0;
// The serial of the running statement, and the last one given.
thread_local uint64_t tSerial = 0;
thread_local uint64_t tLastSerial = 0;
// When the running clock started (wall clock, milliseconds since 1970).
thread_local int64_t tStartMs = 0;

int64_t WallClockMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool TimeIsUp() {
  if (tClockStart < 0) return false;
  const int64_t limit = gLimitNs.load(std::memory_order_relaxed);
  if (MonotonicNs() - tWallStart <= limit) return false;
  return ThreadCpuNs() - tClockStart > limit;
}

int PastTheLimit(void*) { return TimeIsUp() ? 1 : 0; }

}  // namespace

void InstallStatementLimits(sqlite3* db) {
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kMaxStatementBytes);
  sqlite3_progress_handler(db, kStepsBetweenLooks, PastTheLimit, nullptr);
}

StatementClock::StatementClock() : outerStart_(tClockStart) {
  if (tClockStart >= 0) return;
  tClockStart = ThreadCpuNs();
  tWallStart = MonotonicNs();
  tSerial = ++tLastSerial;
  tStartMs = WallClockMs();
}

StatementClock::~StatementClock() {
  tClockStart = outerStart_;
  if (outerStart_ < 0) tSerial = 0;
}

uint64_t RunningStatementSerial() { return tSerial; }

int64_t StatementStartMs() { return tClockStart >= 0 ? tStartMs : WallClockMs(); }

void CheckStatementTime() {
  if (TimeIsUp()) vb::Raise(vb::err::QueryTooComplex);
}

StatementLimitForTesting::StatementLimitForTesting(int milliseconds)
    : outerLimitNs_(gLimitNs.exchange(int64_t(milliseconds) * 1000000)) {}

StatementLimitForTesting::~StatementLimitForTesting() { gLimitNs.store(outerLimitNs_); }

}  // namespace jetsql
