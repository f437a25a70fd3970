#include "db/Connection.h"
#include "db/Cursor.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include "db/DbError.h"
#include "db/FolderUse.h"
#include "db/Keying.h"
#include "db/Recordset.h"
#include "db/Statement.h"

namespace db {

namespace {

constexpr int kBusyTimeoutMs = 8000;
constexpr int kPoolSize = 4;

QString g_password = QStringLiteral("qh4061393");
int g_opened = 0;

QHash<QString, QList<sqlite3*>>& pool() {
    static QHash<QString, QList<sqlite3*>> p;
    return p;
}

// True when the connection's file was renamed, replaced or removed since it was opened.
bool hasMoved(sqlite3* db) {
    int moved = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

sqlite3* openRaw(const QString& path, bool create, const QString& keyedLike = {}) {
    if (g_password.isEmpty())
        throw DbError(QStringLiteral("数据库密码为空，不能打开或创建数据文件"), SQLITE_AUTH);
    if (!create && !QFile::exists(path))
        throw DbError(userReason(SQLITE_CANTOPEN, ENOENT, {}, path), SQLITE_CANTOPEN);
    // The engine's allocation counters take a global lock on every allocation; nothing reads
    // them. Possible only before the engine's first use, and refused quietly after it.
    static const bool noMemoryStatus = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(noMemoryStatus);
    // A connection is used by one thread at a time (the pool is the GUI thread's): no lock is
    // taken on every call that reads a column.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const QVector<int> sizes = keying::pageSizesOf(path);
    for (qsizetype i = 0;; ++i) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const DbError failure = engineFailure(db, db ? sqlite3_extended_errcode(db) : rc, path);
            sqlite3_close(db);
            throw failure;
        }
        // Before the first statement: another running copy may be writing the file.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        try {
            keying::applyKey(db, path, g_password, keyedLike);
            keying::setPageSize(db, "main", sizes[i]);
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            ++g_opened;
            return db;
        }
        const int code = sqlite3_extended_errcode(db);
        const DbError failure = engineFailure(db, code, path);
        sqlite3_close(db);
        // The first page does not authenticate at this size: the file may have the other.
        if (code != SQLITE_NOTADB || i + 1 == sizes.size()) throw failure;
    }
}

}  // namespace

QString dbPassword() { return g_password; }
void setDbPassword(const QString& pw) {
    if (pw != g_password) {
        Connection::closeAllPools();
        keying::forget();
    }
    g_password = pw;
}

QString quote(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString canonicalPath(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString head = absolute;
    QString tail;
    for (;;) {
        const QString resolved = QFileInfo(head).canonicalFilePath();
        if (!resolved.isEmpty()) {
            if (tail.isEmpty()) return resolved;
            return resolved.endsWith(QLatin1Char('/')) ? resolved + tail
                                                       : resolved + QLatin1Char('/') + tail;
        }
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) return absolute;
        const QString name = head.mid(slash + 1);
        tail = tail.isEmpty() ? name : name + QLatin1Char('/') + tail;
        head = head.left(slash);
    }
}

namespace {

// The pool's key of a path as it was given, kept with the file it reached then. Resolving every
// link of a path costs a call to the system per folder; one call tells whether the path still
// reaches that file. A link or folder changed since leads to another file, whose key is resolved
// again.
QString poolKey(const QString& path) {
    struct Known {
        QString key;
        dev_t device;
        ino_t inode;
    };
    static QHash<QString, Known> known;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return canonicalPath(path);
    const auto it = known.constFind(path);
    if (it != known.cend() && it->device == st.st_dev && it->inode == st.st_ino) return it->key;
    if (known.size() >= 256) known.clear();  // temporary files come and go
    return known.insert(path, Known{canonicalPath(path), st.st_dev, st.st_ino})->key;
}

}  // namespace

Connection Connection::open(const QString& path) {
    const QString key = poolKey(path);
    auto it = pool().find(key);
    if (it != pool().end()) {
        while (!it->isEmpty()) {
            sqlite3* db = it->takeLast();
            if (!hasMoved(db)) return Connection(db, path, key);
            sqlite3_close_v2(db);
        }
    }
    return Connection(openRaw(path, false), path, key);
}

Connection Connection::create(const QString& path, const QString& keyedLike) {
    return Connection(openRaw(path, true, keyedLike), path, canonicalPath(path));
}

int Connection::openedCount() { return g_opened; }

Connection::Connection(sqlite3* db, QString path, QString key)
    : m_db(db), m_cache(std::make_shared<StatementCache>()), m_path(std::move(path)), m_key(std::move(key)) {}

Connection::Connection(Connection&& o) noexcept
    : m_db(o.m_db), m_cache(std::move(o.m_cache)), m_path(std::move(o.m_path)), m_key(std::move(o.m_key)) {
    o.m_db = nullptr;
}

Connection& Connection::operator=(Connection&& o) noexcept {
    if (this != &o) {
        release();
        m_db = o.m_db;
        m_cache = std::move(o.m_cache);
        m_path = std::move(o.m_path);
        m_key = std::move(o.m_key);
        o.m_db = nullptr;
    }
    return *this;
}

Connection::~Connection() { release(); }

void Connection::release() {
    if (!m_db) return;
    // The idle statements end with the connection; one still in use finalizes itself.
    if (m_cache) m_cache->clear();
    m_cache.reset();
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    const bool clean = sqlite3_get_autocommit(m_db) && sqlite3_next_stmt(m_db, nullptr) == nullptr;
    if (clean && !hasMoved(m_db)) {
        auto& list = pool()[m_key];
        if (list.size() < kPoolSize) {
            list.append(m_db);
            m_db = nullptr;
            return;
        }
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::closePool(const QString& path) {
    auto& p = pool();
    auto it = p.find(canonicalPath(path));
    if (it == p.end()) return;
    for (sqlite3* db : *it) sqlite3_close_v2(db);
    p.erase(it);
}

void Connection::closeAllPools() {
    auto& p = pool();
    for (auto& list : p)
        for (sqlite3* db : list) sqlite3_close_v2(db);
    p.clear();
}

int Connection::exec(const QString& sql, const QVariantList& params) {
    // A statement outside a transaction may write on its own.
    if (sqlite3_get_autocommit(m_db)) FolderUse::checkWrite(m_key);
    statement(sql, params).run();
    return sqlite3_changes(m_db);
}

void Connection::execScript(const QString& sql) {
    if (sqlite3_get_autocommit(m_db)) FolderUse::checkWrite(m_key);
    Statement::runScript(m_db, sql);
}

namespace {

// The page size the engine gives a file attached with a key, for the process, set for one attach.
class DefaultPageSize {
public:
    DefaultPageSize(sqlite3* db, int size) : m_db(db) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_default_page_size", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            m_before = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        set(size);
    }
    ~DefaultPageSize() { set(m_before); }
    DefaultPageSize(const DefaultPageSize&) = delete;
    DefaultPageSize& operator=(const DefaultPageSize&) = delete;

private:
    void set(int size) {
        const QByteArray sql = "PRAGMA cipher_default_page_size = " + QByteArray::number(size);
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3* m_db;
    int m_before = keying::kOldPageSize;
};

}  // namespace

void Connection::attach(const QString& path, const QString& schema) {
    const QVector<int> sizes = keying::pageSizesOf(path);
    for (qsizetype i = 0;; ++i) {
        const DefaultPageSize size(m_db, sizes[i]);
        try {
            exec(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(schema), {path, g_password});
            return;
        } catch (const DbError& e) {
            if (e.code() != SQLITE_NOTADB || i + 1 == sizes.size()) throw;
        }
    }
}

void Connection::attachNew(const QString& path, const QString& schema) {
    exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {path});
    try {
        keying::setPageSize(m_db, qPrintable(schema), keying::kPageSize);
    } catch (...) {
        try { exec(QStringLiteral("DETACH DATABASE %1").arg(schema)); } catch (...) {}
        throw;
    }
}

Statement Connection::statement(const QString& sql, const QVariantList& params) {
    return Statement(m_db, m_cache, sql, params);
}

Statement Connection::queryStatement(const QString& sql, const QVariantList& params) {
    if (sql.contains(QLatin1Char('*'))) return Statement(m_db, sql, params);
    return statement(sql, params);
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    Statement st = queryStatement(sql, params);
    return Recordset::fromStatement(st, m_path);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    Recordset rs = query(sql, params);
    if (rs.recordCount() == 0 || rs.fieldCount() == 0) return {};
    return rs.value(0);
}

void Connection::beginWrite() {
    // A copy whose files another copy replaced writes into none of them (nor into the new ones).
    FolderUse::checkWrite(m_key);
    statement(QStringLiteral("BEGIN IMMEDIATE")).run();
}
void Connection::beginRead() { statement(QStringLiteral("BEGIN")).run(); }
void Connection::commit() {
    try {
        statement(QStringLiteral("COMMIT")).run();
    } catch (...) {
        rollback();
        throw;
    }
}
void Connection::rollback() {
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}
void Transaction::commit() {
    if (m_done) throw DbError(QStringLiteral("事务已结束"));
    m_done = true;
    m_c.commit();
}

bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }
qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

void Connection::setProgressHandler(int steps, const std::function<void()>* fn) {
    if (!fn) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(m_db, steps, [](void* f) {
        // Never on a thread stepping a cursor's rows ahead: `fn` belongs to the reader's thread.
        if (!onSteppingThread()) (*static_cast<const std::function<void()>*>(f))();
        return 0;
    }, const_cast<std::function<void()>*>(fn));
}

}  // namespace db
