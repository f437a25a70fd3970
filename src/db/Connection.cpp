#include "db/Connection.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>

#include "db/DbError.h"
#include "db/Recordset.h"

namespace db {

namespace {

QString g_password = QStringLiteral("qh4061393");

QHash<QString, QList<sqlite3*>>& pool() {
    static QHash<QString, QList<sqlite3*>> p;
    return p;
}

QString errorOf(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

[[noreturn]] void raise(sqlite3* db, const QString& context = {}) {
    int code = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    QString msg = db ? errorOf(db) : QStringLiteral("no connection");
    throw DbError(context.isEmpty() ? msg : context + ": " + msg, code);
}

sqlite3* openRaw(const QString& path, bool create) {
    if (!create && !QFile::exists(path))
        throw DbError(QStringLiteral("数据库文件不存在: ") + path, SQLITE_CANTOPEN);
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = db ? errorOf(db) : QStringLiteral("open failed");
        sqlite3_close(db);
        throw DbError(msg, rc);
    }
    const QByteArray key = ("PRAGMA key = " + quote(g_password) + ";").toUtf8();
    rc = sqlite3_exec(db, key.constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = errorOf(db);
        sqlite3_close(db);
        throw DbError(msg, rc);
    }
    sqlite3_busy_timeout(db, 8000);
    return db;
}

void bindAll(sqlite3* db, sqlite3_stmt* st, const QVariantList& params) {
    int n = sqlite3_bind_parameter_count(st);
    if (n != params.size()) {
        sqlite3_finalize(st);
        throw DbError(QStringLiteral("参数个数不符: %1 / %2").arg(n).arg(params.size()));
    }
    for (int i = 0; i < n; ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            const int type = v.typeId();
            if (isIntegerType(type)) {
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
            } else if (isFloatType(type)) {
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
            } else switch (type) {
            case QMetaType::QDate: {
                QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                rc = sqlite3_bind_text(st, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                QByteArray t =
                    v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                rc = sqlite3_bind_text(st, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st, i + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, i + 1, t.constData() ? t.constData() : "", t.size(),
                                       SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            raise(db);
        }
    }
}

sqlite3_stmt* prepare(sqlite3* db, const QString& sql, const QVariantList& params) {
    QByteArray text = sql.trimmed().toUtf8();
    if (text.isEmpty()) throw DbError(QStringLiteral("空语句"));
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &st, &tail) != SQLITE_OK)
        raise(db);
    if (!st) throw DbError(QStringLiteral("空语句"));
    while (tail && *tail && (*tail == ' ' || *tail == ';' || *tail == '\n' || *tail == '\r' ||
                             *tail == '\t'))
        ++tail;
    if (tail && *tail) {
        sqlite3_finalize(st);
        throw DbError(QStringLiteral("只能执行一条语句"));
    }
    bindAll(db, st, params);
    return st;
}

}  // namespace

bool DbError::isConstraint() const { return (m_code & 0xff) == SQLITE_CONSTRAINT; }

QString dbPassword() { return g_password; }
void setDbPassword(const QString& pw) {
    if (pw != g_password) Connection::closeAllPools();
    g_password = pw;
}

QString quote(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

Connection Connection::open(const QString& path) {
    auto& p = pool();
    auto it = p.find(path);
    if (it != p.end() && !it->isEmpty()) return Connection(it->takeLast(), path);
    return Connection(openRaw(path, false), path);
}

Connection Connection::create(const QString& path) {
    return Connection(openRaw(path, true), path);
}

Connection::Connection(Connection&& o) noexcept : m_db(o.m_db), m_path(std::move(o.m_path)) {
    o.m_db = nullptr;
}

Connection& Connection::operator=(Connection&& o) noexcept {
    if (this != &o) {
        release();
        m_db = o.m_db;
        m_path = std::move(o.m_path);
        o.m_db = nullptr;
    }
    return *this;
}

Connection::~Connection() { release(); }

void Connection::release() {
    if (!m_db) return;
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    bool clean = sqlite3_get_autocommit(m_db) && sqlite3_next_stmt(m_db, nullptr) == nullptr;
    if (clean && QFile::exists(m_path)) {
        auto& list = pool()[m_path];
        if (list.size() < 4) {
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
    auto it = p.find(path);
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
    sqlite3_stmt* st = prepare(m_db, sql, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) raise(m_db);
    return sqlite3_changes(m_db);
}

void Connection::execScript(const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        QString msg = QString::fromUtf8(err ? err : "script failed");
        sqlite3_free(err);
        throw DbError(msg, sqlite3_extended_errcode(m_db));
    }
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = prepare(m_db, sql, params);
    try {
        Recordset rs = Recordset::fromStatement(st, m_path);
        sqlite3_finalize(st);
        return rs;
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    Recordset rs = query(sql, params);
    if (rs.recordCount() == 0 || rs.fieldCount() == 0) return {};
    return rs.value(0);
}

void Connection::beginWrite() {
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) raise(m_db);
}
void Connection::beginRead() {
    if (sqlite3_exec(m_db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) raise(m_db);
}
void Connection::commit() {
    if (sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        QString msg = errorOf(m_db);
        int code = sqlite3_extended_errcode(m_db);
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw DbError(msg, code);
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

}  // namespace db
