#pragma once
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

#include "masterdata/SimpleList.h"

namespace masterdata {

// A master record by column name (the stored row: "id" and every column of the table).
using Record = QMap<QString, QVariant>;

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
};

enum class DeleteStatus { Deleted, InUse, ReadOnly, Failed };

struct DeleteResult {
    DeleteStatus status = DeleteStatus::Failed;
    QString message;  // the in-use check's message, or the failure text
    bool ok() const { return status == DeleteStatus::Deleted; }
};

// Reads and writes one simple master table. Every value typed by the user is trimmed and bound
// as a parameter; each save and each delete with its in-use checks runs in one transaction on
// one connection, with the duplicate and "still there" checks inside it.
class MasterStore {
public:
    explicit MasterStore(const SimpleListConfig& config) : m_c(config) {}
    const SimpleListConfig& config() const { return m_c; }

    // The proposed code (prefix and first free counter); empty when the table cannot be read or
    // the list has no code.
    QString proposeCode() const;

    // The record by id. `failed` tells a read error apart from a missing row.
    std::optional<Record> read(qint64 id, bool* failed = nullptr) const;

    // The emptiness tests of a save, code before name: Saved when both are filled.
    SaveResult checkRequired(const Record& values) const;

    SaveResult add(const Record& values) const;
    SaveResult update(qint64 id, const Record& values) const;

    // The message of the first in-use check that finds a row, or an empty text. Read without a
    // transaction (the question asked between checks and delete); remove() checks again.
    // `failure` receives the failure text when the checks cannot be read.
    QString inUseMessage(qint64 id, QString* failure = nullptr) const;
    DeleteResult remove(qint64 id) const;

    // Label captions from the list's column layout: column key -> ColName + "：" (last row wins).
    QMap<QString, QString> layoutCaptions() const;

    // Values of the edited columns trimmed (missing ones as empty text).
    Record trimmed(const Record& values) const;

    static bool readOnlySession();

private:
    SaveResult refuse(SaveStatus s) const;
    SaveResult save(std::optional<qint64> id, const Record& values) const;
    const SimpleListConfig& m_c;
};

// "操作失败！" with the first line of the reason.
QString failureText(const QString& reason);

// An id cell's text as a record id; nullopt unless it is a whole number.
std::optional<qint64> parseId(const QString& text);

}  // namespace masterdata
