#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A connection's prepared statements not in use, by their text: a statement run again on the
// connection (each line of a save, the stock postings) is bound anew instead of prepared anew.
// The statements are finalized with the cache, at the latest when their connection is released.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // An idle statement of the text, taken out of the cache; nullptr when there is none.
    sqlite3_stmt* take(const QByteArray& sql);
    // A statement back from use: reset, unbound and kept, or finalized when one of its text is
    // already kept or the cache is full.
    void give(const QByteArray& sql, sqlite3_stmt* st);
    // Finalizes every idle statement.
    void clear();

private:
    static constexpr int kCapacity = 64;
    QHash<QByteArray, sqlite3_stmt*> m_idle;
};

// One prepared statement with its parameters bound, finalized when it goes out of scope (or
// handed back to the cache it came from). It moves but does not copy; a failed prepare or bind
// throws DbError, so no half-built statement exists.
class Statement {
public:
    // Prepares exactly one statement (a trailing ';' and blanks allowed).
    Statement(sqlite3* db, const QString& sql, const QVariantList& params = {});
    // The same, taking an idle statement of the same text from `cache` when there is one; the
    // statement goes back to the cache when this ends, or is finalized once the cache is gone.
    Statement(sqlite3* db, const std::shared_ptr<StatementCache>& cache, const QString& sql,
              const QVariantList& params = {});

    // Steps once: true while a row is there, false when done (and after). Throws DbError on
    // failure.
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
        std::weak_ptr<StatementCache> cache;  // where the statement goes back to; none: finalized
        QByteArray sql;
        void operator()(sqlite3_stmt* st) const;
    };
    Statement(sqlite3* db, sqlite3_stmt* st) : m_st(st), m_db(db) {}
    void prepare(const QByteArray& text);
    void bind(const QVariantList& params);
    std::unique_ptr<sqlite3_stmt, Finalize> m_st;
    sqlite3* m_db;
    bool m_started = false;
    bool m_done = false;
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
