/*
 * Runs SQL through SQLite prepared statements: the text is compiled, or an idle statement of the
 * same text is taken from the cache, then the parameters are bound, and step moves through the
 * rows. Ownership sits in m_st, whose deleter chooses at the end between the cache and finalizing.
 * The test hook counts statements in globals shared by all connections and acts in step.
 */
#include "db/Statement.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDateTime>

#include <utility>

#include "db/DbError.h"

namespace db {

namespace {

int g_failAt = 0;   // the armed statement, counted from arming; 0 when disarmed
int g_failCode = SQLITE_IOERR;
int g_counted = 0;  // statements run since arming
bool g_fired = false;

// The code is read from the connection, so this has to follow the failed call directly, before
// another call on the connection replaces it.
[[noreturn]] void raise(sqlite3* db) {
    throw engineFailure(db, sqlite3_extended_errcode(db));
}

int bindOne(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
    const int type = v.typeId();
    if (isIntegerType(type)) return sqlite3_bind_int64(st, i, v.toLongLong());
    if (isFloatType(type)) return sqlite3_bind_double(st, i, v.toDouble());
    QByteArray bytes;
    switch (type) {
    case QMetaType::QDate:
        bytes = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        break;
    case QMetaType::QDateTime:
        bytes = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        break;
    case QMetaType::QByteArray:
        bytes = v.toByteArray();
        return sqlite3_bind_blob(st, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    default:
        bytes = v.toString().toUtf8();
    }
    // SQLite binds NULL for a null pointer, so empty text passes "" to stay text. SQLITE_TRANSIENT
    // makes it copy the bytes, which end with this function.
    return sqlite3_bind_text(st, i, bytes.constData() ? bytes.constData() : "", int(bytes.size()),
                             SQLITE_TRANSIENT);
}

// A comment is not blank here: prepare refuses "SELECT 1; -- x", while runScript compiles such a
// rest and stops at the null statement it gets.
bool onlyBlanks(const char* p, const char* end) {
    for (; p < end; ++p)
        if (*p != ' ' && *p != ';' && *p != '\n' && *p != '\r' && *p != '\t') return false;
    return true;
}

}  // namespace

sqlite3_stmt* StatementCache::take(const QByteArray& sql) {
    const auto it = m_idle.find(sql);
    if (it == m_idle.end()) return nullptr;
    sqlite3_stmt* st = *it;
    m_idle.erase(it);
    // A schema change on this connection since it ran: its columns as compiled may be stale.
    if (sqlite3_expired(st)) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

// A statement left on a row would keep its read open, so it is reset before it is kept. At 64 idle
// statements the newcomer is finalized and none of the kept ones gives way.
void StatementCache::give(const QByteArray& sql, sqlite3_stmt* st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (m_idle.size() >= kCapacity || m_idle.contains(sql)) {
        sqlite3_finalize(st);
        return;
    }
    m_idle.insert(sql, st);
}

void StatementCache::clear() {
    for (sqlite3_stmt* st : std::as_const(m_idle)) sqlite3_finalize(st);
    m_idle.clear();
}

void Statement::Finalize::operator()(sqlite3_stmt* st) const {
    if (const std::shared_ptr<StatementCache> c = cache.lock()) c->give(sql, st);
    else sqlite3_finalize(st);
}

void Statement::prepare(const QByteArray& text) {
    if (text.isEmpty()) throw DbError(QStringLiteral("空语句"));
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, &tail) != SQLITE_OK)
        raise(m_db);
    // Owned before the checks below, so the throw for a second statement finalizes this one.
    m_st.reset(st);
    if (!st) throw DbError(QStringLiteral("空语句"));
    if (tail && !onlyBlanks(tail, text.constData() + text.size()))
        throw DbError(QStringLiteral("只能执行一条语句"));
}

void Statement::bind(const QVariantList& params) {
    sqlite3_stmt* st = m_st.get();
    const int n = sqlite3_bind_parameter_count(st);
    if (n != params.size())
        throw DbError(QStringLiteral("参数个数不符: %1 / %2").arg(n).arg(params.size()));
    for (int i = 0; i < n; ++i)
        if (bindOne(st, i + 1, params[i]) != SQLITE_OK) raise(m_db);
}

Statement::Statement(sqlite3* db, const QString& sql, const QVariantList& params) : m_db(db) {
    prepare(sql.trimmed().toUtf8());
    bind(params);
}

Statement::Statement(sqlite3* db, const std::shared_ptr<StatementCache>& cache, const QString& sql,
                     const QVariantList& params)
    : m_db(db) {
    const QByteArray text = sql.trimmed().toUtf8();
    if (sqlite3_stmt* idle = cache ? cache->take(text) : nullptr) m_st.reset(idle);
    else prepare(text);
    // Only a statement that prepared whole goes back.
    m_st.get_deleter() = Finalize{cache, text};
    bind(params);
}

bool Statement::step() {
    if (!m_started) {
        m_started = true;
        // Counted on the first step only, so rows do not count: with n = 2 the first statement
        // makes g_counted 1 and runs, the second makes it 2 and throws before SQLite steps it.
        if (g_failAt > 0 && ++g_counted == g_failAt) {
            g_failAt = 0;
            g_fired = true;
            throw DbError(QStringLiteral("语句按测试要求失败"), g_failCode);
        }
    }
    // Stepped again after its end, SQLite would run the statement anew.
    if (m_done) return false;
    const int rc = sqlite3_step(m_st.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        m_done = true;
        return false;
    }
    raise(m_db);
}

void Statement::runScript(sqlite3* db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end && !onlyBlanks(p, end)) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        // Each statement is compiled only after the one before it has run, so an INSERT can name a
        // table the script has just created.
        if (sqlite3_prepare_v2(db, p, int(end - p), &st, &tail) != SQLITE_OK) raise(db);
        if (!st) break;  // only comments are left
        p = tail ? tail : end;
        Statement(db, st).run();
    }
}

// Each call restarts the count and clears the fired flag. The end of a FailAt does so too, so
// failedStatementFired() has to be asked before that.
void failNthStatement(int n, int code) {
    g_failAt = n > 0 ? n : 0;
    g_failCode = code ? code : SQLITE_IOERR;
    g_counted = 0;
    g_fired = false;
}

bool failedStatementFired() { return g_fired; }

}  // namespace db
