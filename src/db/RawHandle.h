#pragma once
// The SQLite handles behind a connection and a statement, for benchmarks and tests that time or
// watch the engine itself. The program reads rows through db::Cursor and never includes this.
#include "db/Connection.h"
#include "db/Statement.h"

namespace db {

struct RawHandle {
    static sqlite3* of(const Connection& c) { return c.raw(); }
    static sqlite3_stmt* of(const Statement& s) { return s.handle(); }
};

}  // namespace db
