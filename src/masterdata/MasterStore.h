#pragma once
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/Outcome.h"
#include "db/Connection.h"
#include "masterdata/MasterKindDef.h"

namespace masterdata {

// A master record by column name (the stored row: "id" and every column of the table).
using Record = QMap<QString, QVariant>;

// The check of a master save that refused it.
enum class SaveCheck { None, CodeEmpty, NameEmpty, CodeExists, NameExists };

struct MasterSaved {
    Record stored;                      // the row as stored, read back inside the write (Done only)
    SaveCheck check = SaveCheck::None;  // the check that refused (Refused)
};

// A save: `focus` is the column whose box takes the focus after a refusal; Gone when the record
// was deleted by another user. A delete is a core::Outcome (Refused: the in-use check's message).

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

    // The record by id; nullopt when there is none. Throws DbError when it cannot be read.
    std::optional<Record> read(db::Connection& c, qint64 id) const;

    // The emptiness tests of a save, code before name: Done when both are filled.
    core::OutcomeOf<MasterSaved> checkRequired(const Record& values) const;

    core::OutcomeOf<MasterSaved> add(db::Transaction& tx, const Record& values) const;
    core::OutcomeOf<MasterSaved> update(db::Transaction& tx, qint64 id, const Record& values) const;

    // The message of the first in-use check that finds a row, or an empty text. `failure`
    // receives the failure text when the checks cannot be read. remove() checks again.
    QString inUseMessage(db::Connection& c, qint64 id, QString* failure = nullptr) const;
    core::Outcome remove(db::Transaction& tx, qint64 id) const;

    // Label captions from the list's column layout: column key -> ColName + "：" (last row wins).
    // Empty when the layout cannot be read.
    QMap<QString, QString> layoutCaptions(db::Connection& c) const;

    // Values of the edited columns trimmed (missing ones as empty text).
    Record trimmed(const Record& values) const;

private:
    core::OutcomeOf<MasterSaved> refuse(SaveCheck check) const;
    core::OutcomeOf<MasterSaved> save(db::Connection& c, std::optional<qint64> id, const Record& values) const;
    std::optional<QString> firstInUse(db::Connection& c, qint64 id) const;

    const MasterKindDef& m_k;
    bool m_readOnly;
};

// Label captions of an editor from its list's column layout (form, grid): for each row whose
// key is one of `keys` (exact) and whose ColName is not Null, key -> ColName + "："; of several
// rows with one key the last read wins. Empty when the layout cannot be read.
QMap<QString, QString> layoutCaptions(db::Connection& c, const QString& formName,
                                      const QString& gridName, const QStringList& keys);
// The text a label shows for its caption from the layout: the design caption, spaced as designed,
// while the layout's caption is the same words (blanks aside); the layout's caption otherwise.
QString labelFromLayout(const QString& designCaption, const QString& layoutCaption);

}  // namespace masterdata
