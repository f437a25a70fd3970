#pragma once
#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared statement with its parameters bound, finalized when it goes out of scope. It
// moves but does not copy; a failed prepare or bind throws DbError, so no half-built statement
// exists.
class Statement {
public:
    // Prepares exactly one statement (a trailing ';' and blanks allowed).
    Statement(sqlite3* db, const QString& sql, const QVariantList& params = {});

    // Steps once: true while a row is there, false when done. Throws DbError on failure.
    bool step();
    // Steps to the end.
    void run() { while (step()) {} }

    // Runs every statement of a script without parameters, one by one.
    static void runScript(sqlite3* db, const QString& sql);

private:
    friend class Cursor;
    friend class Recordset;
    friend struct RawHandle;
    sqlite3_stmt* handle() const { return m_st.get(); }
    struct Finalize {
        void operator()(sqlite3_stmt* st) const;
    };
    Statement(sqlite3* db, sqlite3_stmt* st) : m_st(st), m_db(db) {}
    std::unique_ptr<sqlite3_stmt, Finalize> m_st;
    sqlite3* m_db;
    bool m_started = false;
};

// Test hook: counting from this call, the n-th statement that is run (on any connection, BEGIN
// and COMMIT included, ROLLBACK never) throws DbError instead of running. Fires once; 0
// disarms. Opening a connection runs no counted statement. `code` is the extended result code the
// failure carries (0: a disk I/O error).
void failNthStatement(int n, int code = 0);
// True once the armed statement has failed.
bool failedStatementFired();

// Arms failNthStatement(n, code) while it lives.
class FailAt {
public:
    explicit FailAt(int n, int code = 0) { failNthStatement(n, code); }
    ~FailAt() { failNthStatement(0); }
    bool fired() const { return failedStatementFired(); }
    FailAt(const FailAt&) = delete;
    FailAt& operator=(const FailAt&) = delete;
};

}  // namespace db
