#pragma once
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/MasterKindDef.h"

namespace masterdata {

// A master record by column name (the stored row: "id" and every column of the table).
using Record = QMap<QString, QVariant>;

// "操作失败！" with the first line of the reason.
QString failureText(const QString& reason);

enum class SaveStatus {
    Saved,
    CodeEmpty,
    NameEmpty,
    CodeExists,
    NameExists,
    Gone,      // the record was deleted by another user
    ReadOnly,  // closed-year session
    Failed,    // the database refused; `reason` tells why
};

struct SaveResult {
    SaveStatus status = SaveStatus::Failed;
    Record stored;      // the row as stored, read back inside the write (Saved only)
    QString reason;     // database error text (Failed only)
    QString focus;      // column whose box takes the focus after a refusal
    QString message;    // the text to show (empty for Saved)
    bool ok() const { return status == SaveStatus::Saved; }
    static SaveResult failed(const QString& reason) {
        return {SaveStatus::Failed, {}, reason, {}, failureText(reason)};
    }
};

enum class DeleteStatus { Deleted, InUse, ReadOnly, Failed };

struct DeleteResult {
    DeleteStatus status = DeleteStatus::Failed;
    QString message;  // the in-use check's message, or the failure text
    bool ok() const { return status == DeleteStatus::Deleted; }
    static DeleteResult failed(const QString& reason) {
        return {DeleteStatus::Failed, failureText(reason)};
    }
};

// Reads and writes the table of one master kind. Every value typed by the user is trimmed and
// bound as a parameter. Reads take a connection; writes take the caller's open write
// transaction and run the duplicate, "still there" and in-use checks inside it. A write whose
// result is not ok() leaves that transaction to be rolled back. Database errors come back as
// results, never as exceptions.
class MasterStore {
public:
    // `readOnly`: the session works on a closed year's archive, which is never written.
    MasterStore(const MasterKindDef& kind, bool readOnly) : m_k(kind), m_readOnly(readOnly) {}
    const MasterKindDef& kind() const { return m_k; }
    bool readOnly() const { return m_readOnly; }

    // The proposed code: the prefix and the first free counter of at least the kind's width
    // (codes compared without regard to case). Empty when the table cannot be read or the kind
    // has no code.
    QString proposeCode(db::Connection& c) const;

    // The record by id. `failed` tells a read error apart from a missing row.
    std::optional<Record> read(db::Connection& c, qint64 id, bool* failed = nullptr) const;

    // The emptiness tests of a save, code before name: Saved when both are filled.
    SaveResult checkRequired(const Record& values) const;

    SaveResult add(db::Transaction& tx, const Record& values) const;
    SaveResult update(db::Transaction& tx, qint64 id, const Record& values) const;

    // The message of the first in-use check that finds a row, or an empty text. `failure`
    // receives the failure text when the checks cannot be read. remove() checks again.
    QString inUseMessage(db::Connection& c, qint64 id, QString* failure = nullptr) const;
    DeleteResult remove(db::Transaction& tx, qint64 id) const;

    // Label captions from the list's column layout: column key -> ColName + "：" (last row wins).
    // Empty when the layout cannot be read.
    QMap<QString, QString> layoutCaptions(db::Connection& c) const;

    // Values of the edited columns trimmed (missing ones as empty text).
    Record trimmed(const Record& values) const;

private:
    SaveResult refuse(SaveStatus s) const;
    SaveResult save(db::Connection& c, std::optional<qint64> id, const Record& values) const;
    std::optional<QString> firstInUse(db::Connection& c, qint64 id) const;

    const MasterKindDef& m_k;
    bool m_readOnly;
};

// One top-level write on a database file: begins a write transaction, runs `work(tx)` and
// commits when its result is ok(); otherwise, and on any database error (opening, beginning and
// committing included), nothing is written. The transaction has ended when this returns, so
// the caller shows the result only then, as no message is shown while a write is open. Result
// is SaveResult or DeleteResult.
template <class Result, class Work>
Result writeInTransaction(const QString& dbPath, Work&& work) {
    try {
        db::Connection c = db::Connection::open(dbPath);
        db::Transaction tx(c, db::TxMode::Write);
        Result r = work(tx);
        if (r.ok()) tx.commit();
        return r;
    } catch (const db::DbError& e) {
        return Result::failed(e.message());
    }
}

// Label captions of an editor from its list's column layout (form, grid): for each row whose
// key is one of `keys` (exact) and whose ColName is not Null, key -> ColName + "："; of several
// rows with one key the last read wins. Empty when the layout cannot be read.
QMap<QString, QString> layoutCaptions(db::Connection& c, const QString& formName,
                                      const QString& gridName, const QStringList& keys);
// The text a label shows for its caption from the layout: the design caption, spaced as designed,
// while the layout's caption is the same words (blanks aside); the layout's caption otherwise.
QString labelFromLayout(const QString& designCaption, const QString& layoutCaption);

// An id cell's text as a record id; nullopt unless it is a whole number.
std::optional<qint64> parseId(const QString& text);

}  // namespace masterdata
