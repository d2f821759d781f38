#pragma once
// The engine's temporary files: a sort or a subquery that does not fit in
// memory spills into them, and they are all a reading statement ever
// writes. Both database layers' connections write them through a wrapper
// of the system's files that holds what one statement writes to them to
// kMaxTemporaryBytes (past it the write fails and so does the statement,
// with 3035) and never maps them into memory, so that a statement over a
// crafted file takes neither the disk of the temporary folder nor, as
// mapped pages, the program's memory.
#include <cstdint>

namespace sqlitedb {

inline constexpr int64_t kMaxTemporaryBytes = int64_t{256} << 20;

// Makes the wrapper (of the default of the moment) the engine's default for
// the connections opened after it; once for the process.
void UseBoundedTemporaryFiles();

// Whether the last statement on this thread failed because its temporary
// files reached kMaxTemporaryBytes; forgets it.
bool TakeTemporaryOverrun();

}  // namespace sqlitedb
