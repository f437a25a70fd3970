#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "masterdata/MasterStore.h"
#include "masterdata/partners/PartnerKind.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace masterdata {

// The partner editor's entries as the save reads them: every box's text by the wldwb column
// it is stored in, and the category box (its text, the name; its tag, the key).
struct PartnerForm {
    QMap<QString, QString> values;  // dwbh, dwmc, pysz, dwdz, ... fjsx2
    QString categoryKey;
    QString categoryName;
};

struct PartnerSaved {
    qint64 id = 0;  // the new or changed row's id (Done)
    Record stored;  // the wldwb row read back inside the write (Done)
};
// A partner save; `focus` is the box that takes the focus after a refusal.

// The rows of one partner kind in wldwb. Every statement names the kind on wldwb and, where
// it joins or reads categories, on wldwb_lb; every value is bound. Texts are stored with their
// ordinary spaces trimmed. Writes run in the caller's transaction, which a result that is not
// ok() leaves to be rolled back; `readOnly` (a closed year's archive) refuses every write.
class PartnerStore {
public:
    explicit PartnerStore(const PartnerKind& kind, bool readOnly = false)
        : m_p(kind), m_readOnly(readOnly) {}
    const PartnerKind& kind() const { return m_p; }
    bool readOnly() const { return m_readOnly; }

    // The eighteen text columns in the order the save writes them (lbkey and dwlx follow).
    static const QStringList& textColumns();

    // LbPrefixCode: the category's prefix (empty when Null) and the first free six-digit
    // number among the partners of this kind filed in exactly that category. nullopt when no
    // category of the kind has the key (or it cannot be read); the prefix and "000001" when
    // the partners cannot be read.
    std::optional<QString> proposeCode(db::Connection& c, const QString& categoryKey) const;

    // The partner with its category's key and name (nkey, ntext); nullopt when it is not of
    // this kind or its category is not a category of this kind. Throws DbError.
    std::optional<Record> read(db::Connection& c, qint64 id) const;

    // The four required entries in their order: name, code, pinyin initials, category name.
    core::OutcomeOf<PartnerSaved> checkFields(const PartnerForm& form) const;

    // The checks, then the insert or the update of the twenty columns. The category must be a
    // category of the kind without sub-categories; the code must be free among the partners
    // of the kind. A check that cannot run throws DbError.
    core::OutcomeOf<PartnerSaved> add(db::Transaction& tx, const PartnerForm& form) const;
    core::OutcomeOf<PartnerSaved> update(db::Transaction& tx, qint64 id, const PartnerForm& form) const;

    // The message of the first in-use check that finds a document, or an empty text. Throws
    // DbError when a check cannot run.
    QString inUseRefusal(db::Connection& c, qint64 id) const;
    // The checks again, then the delete of the partner's row.
    core::Outcome remove(db::Transaction& tx, qint64 id) const;

private:
    QString categoryRefusal(db::Connection& c, const QString& key) const;
    bool codeTaken(db::Connection& c, const QString& code, std::optional<qint64> except) const;
    QVariantList values(const PartnerForm& form) const;
    core::OutcomeOf<PartnerSaved> storedRow(db::Connection& c, qint64 id) const;

    const PartnerKind& m_p;
    bool m_readOnly = false;
};

enum class PartnerSaveMode { Add, Edit };  // "Add" and "NewAdd" save alike; "Edit"

// The save in its own transaction on the database file, committed when it saved; the field
// checks run first, without the database.
core::OutcomeOf<PartnerSaved> savePartner(const QString& dbPath, const PartnerKind& kind, PartnerSaveMode mode,
                               qint64 id, const PartnerForm& form, bool readOnly);

}  // namespace masterdata
