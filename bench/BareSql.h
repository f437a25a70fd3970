#pragma once
// The bare side of a benchmark: statements on a connection's handle, each prepared once, rebound
// for every run and stepped raw, every column of every row read in its stored type (no values
// converted, no rows kept). Also the count of the statements a connection runs. The benches call
// SQLite here only.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/RawHandle.h"

namespace bare {

// A statement with the values it is run with.
struct Bound {
    QString sql;
    QVariantList params;
};

class Cursor {
public:
    Cursor(db::Connection& c, const QString& sql) : m_db(db::RawHandle::of(c)) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_st, nullptr) !=
                SQLITE_OK ||
            !m_st)
            fail();
    }
    Cursor(Cursor&& o) noexcept : m_db(o.m_db), m_st(std::exchange(o.m_st, nullptr)), m_sink(o.m_sink) {}
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    Cursor& operator=(Cursor&&) = delete;
    ~Cursor() { sqlite3_finalize(m_st); }

    // Reset and bound to `params` (as the db layer binds them: dates as their ISO texts).
    Cursor& bind(const QVariantList& params) {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        for (int i = 0; i < params.size(); ++i)
            if (bindOne(i + 1, params[i]) != SQLITE_OK) fail();
        return *this;
    }

    // Every row stepped and every column read; the number of rows.
    qint64 run() {
        qint64 rows = 0;
        int rc;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
            ++rows;
            const int n = sqlite3_column_count(m_st);
            for (int c = 0; c < n; ++c) m_sink += readColumn(c);
        }
        if (rc != SQLITE_DONE) fail();
        sqlite3_reset(m_st);
        benchmark::DoNotOptimize(m_sink);
        return rows;
    }
    qint64 run(const QVariantList& params) { return bind(params).run(); }

    // Run to its end with `params`; the rows it changed.
    int exec(const QVariantList& params = {}) {
        bind(params).run();
        return sqlite3_changes(m_db);
    }

private:
    int bindOne(int i, const QVariant& v) {
        if (!v.isValid() || v.isNull()) return sqlite3_bind_null(m_st, i);
        const int type = v.typeId();
        if (db::isIntegerType(type)) return sqlite3_bind_int64(m_st, i, v.toLongLong());
        if (db::isFloatType(type)) return sqlite3_bind_double(m_st, i, v.toDouble());
        QByteArray bytes;
        if (type == QMetaType::QDate)
            bytes = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        else if (type == QMetaType::QDateTime)
            bytes = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        else
            bytes = v.toString().toUtf8();
        return sqlite3_bind_text(m_st, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }

    // The column in its stored type: a number, or a text's bytes touched.
    double readColumn(int c) {
        switch (sqlite3_column_type(m_st, c)) {
        case SQLITE_INTEGER: return double(sqlite3_column_int64(m_st, c));
        case SQLITE_FLOAT: return sqlite3_column_double(m_st, c);
        case SQLITE_TEXT: {
            const unsigned char* p = sqlite3_column_text(m_st, c);
            const int n = sqlite3_column_bytes(m_st, c);
            return n > 0 ? double(n + p[0]) : 0.0;
        }
        case SQLITE_BLOB: return double(sqlite3_column_bytes(m_st, c));
        default: return 0;
        }
    }

    [[noreturn]] void fail() {
        throw db::DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    double m_sink = 0;
};

// Statements run in turn in one read transaction, as a report runs its statements: prepared
// once on `c`, which must outlive the batch.
class Batch {
public:
    Batch(db::Connection& c, const std::vector<Bound>& statements)
        : m_begin(c, QStringLiteral("BEGIN")), m_commit(c, QStringLiteral("COMMIT")) {
        for (const Bound& b : statements) {
            m_cursors.emplace_back(c, b.sql);
            m_params.push_back(b.params);
        }
    }
    // The rows of all statements.
    qint64 run() {
        qint64 rows = 0;
        m_begin.exec();
        for (size_t i = 0; i < m_cursors.size(); ++i) rows += m_cursors[i].run(m_params[i]);
        m_commit.exec();
        return rows;
    }

private:
    Cursor m_begin, m_commit;
    std::vector<Cursor> m_cursors;
    std::vector<QVariantList> m_params;
};

// The statements `fn` runs on `c`, transaction control (BEGIN, COMMIT, ROLLBACK) not counted.
inline int countStatements(db::Connection& c, const std::function<void()>& fn) {
    static int n;
    n = 0;
    sqlite3_trace_v2(
        db::RawHandle::of(c), SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void* x) {
            const char* sql = static_cast<const char*>(x);
            if (sql && qstrnicmp(sql, "BEGIN", 5) != 0 && qstrnicmp(sql, "COMMIT", 6) != 0 &&
                qstrnicmp(sql, "ROLLBACK", 8) != 0)
                ++n;
            return 0;
        },
        nullptr);
    fn();
    sqlite3_trace_v2(db::RawHandle::of(c), 0, nullptr, nullptr);
    return n;
}

}  // namespace bare
