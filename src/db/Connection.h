#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "db/Recordset.h"

struct sqlite3;

namespace db {

class Statement;
class StatementCache;

// A keyed connection to one database file, taken from a per-file pool and given back on
// destruction when it holds no open transaction and no pending statement. The pool is keyed by
// the file's canonical path (a folder reached through a link is the same folder). A pooled
// connection whose file was replaced or removed meanwhile is closed when it is taken. In a data
// folder that this copy uses (FolderUse), a write transaction, or a statement run outside a
// transaction, fails once a file of the folder was replaced under this copy.
class Connection {
public:
    // Opens (or reuses) a connection to an existing file. Never creates the file. Throws DbError
    // when the database password is empty, the file is missing, or it does not open with the
    // password (SQLITE_NOTADB: wrong password or damaged file). A fresh connection waits up to
    // some seconds, from its first statement on, while another running copy writes.
    static Connection open(const QString& path);
    // Creates a new, empty, keyed database file (first installation and temporary files only).
    // With `keyedLike`, an existing file of the same password, the new file takes its salt, so
    // that one key derivation serves both.
    static Connection create(const QString& path, const QString& keyedLike = {});
    // Connections opened afresh (not taken from the pool) in this process.
    static int openedCount();

    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Executes one statement with bound parameters; returns the number of changed rows.
    int exec(const QString& sql, const QVariantList& params = {});
    // Executes several statements without parameters (schema scripts), one by one.
    void execScript(const QString& sql);
    // Runs a query and returns its snapshot.
    Recordset query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Attaches an existing file of the same password as the database `schema` (a plain name),
    // read at the page size it has.
    void attach(const QString& path, const QString& schema);
    // Attaches a new, empty file as `schema`: keyed with this file's key and salt, so that it
    // opens with the password and no key is derived for it, and written at the page size of new
    // files.
    void attachNew(const QString& path, const QString& schema);

    bool inTransaction() const;

    qint64 lastInsertId() const;
    const QString& path() const { return m_path; }
    // Calls `fn` now and then while a statement runs (every `steps` of the engine's steps), until
    // set to nullptr; `fn` must live as long. Rows a cursor steps ahead do not call it.
    void setProgressHandler(int steps, const std::function<void()>* fn);

    // Closes the idle pooled connections of one file (before it is replaced) or of all files.
    static void closePool(const QString& path);
    static void closeAllPools();

private:
    friend class Cursor;
    friend class Recordset;
    friend struct RawHandle;
    sqlite3* raw() const { return m_db; }
    // Only a Transaction begins and ends a transaction.
    friend class Transaction;
    void beginWrite();  // BEGIN IMMEDIATE
    void beginRead();   // BEGIN
    void commit();      // a failed commit rolls back
    void rollback();    // nothing when no transaction is open

    Connection(sqlite3* db, QString path, QString key);
    // A statement on this connection, prepared once per text while the connection lives. A query
    // read by column whose columns a schema change elsewhere could alter (a "*" in its text) is
    // prepared each time.
    Statement statement(const QString& sql, const QVariantList& params = {});
    Statement queryStatement(const QString& sql, const QVariantList& params);
    void release();
    sqlite3* m_db = nullptr;
    std::shared_ptr<StatementCache> m_cache;
    QString m_path;
    QString m_key;  // canonical path, the pool's key
};

// BEGIN (deferred) for reads, BEGIN IMMEDIATE for writes.
enum class TxMode { Read, Write };

// One transaction on one connection: rolls back on destruction unless committed. Functions that
// write take the caller's open Transaction& and run every statement on its connection.
class Transaction {
public:
    Transaction(Connection& c, TxMode mode) : m_c(c) {
        mode == TxMode::Write ? m_c.beginWrite() : m_c.beginRead();
    }
    ~Transaction() {
        if (!m_done) {
            try { m_c.rollback(); } catch (...) {}
        }
    }
    Connection& connection() { return m_c; }
    // A second commit or a commit after rollback throws DbError.
    void commit();
    void rollback() { m_c.rollback(); m_done = true; }
    bool done() const { return m_done; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_c;
    bool m_done = false;
};

// The database password of the installation (settings file beside the program). No file is
// created or opened while it is empty.
QString dbPassword();
void setDbPassword(const QString& pw);

// The absolute path with every link of its existing part resolved (the part that does not
// exist yet is appended as it is).
QString canonicalPath(const QString& path);

// Text as a single-quoted SQL literal with single quotes doubled.
QString quote(const QString& text);

}  // namespace db
