#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "core/Outcome.h"
#include "masterdata/category/CategoryKind.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace masterdata {

// One category node of a tree fill: key, name, the parent's key and its stored expanded state.
struct CategoryNodeRow {
    QString key;
    QString text;
    QString parentKey;
    bool expanded = false;
};

// The categories a tree fill places, in key order: every node's parent (the root "key" or a
// category) comes before it; rows whose parent cannot be placed are left out with their
// descendants.
struct CategoryTreeRows {
    QVector<CategoryNodeRow> nodes;
    bool readFailed = false;  // the table could not be read: the tree holds the root alone
};

struct CategoryWritten {
    QString key;              // the category's key (the new key after an add)
    QString name;             // the stored name and prefix (trimmed)
    QString prefix;
    bool selectName = false;  // Refused: the name box's text is selected
    bool tooMany = false;     // Refused: no free child number under the parent
};
// A category add, edit or delete; `focus` is "txtlbmc" or "txtbhqz" after a refusal.

// The rows of one category tree: the fill, the key of a new child, the prefix proposal, and
// add, edit and delete with their checks. Every statement of a partner tree names its dwlx on
// the category table and on wldwb; typed names and prefixes are trimmed and bound. Writes run
// in the caller's transaction. `readOnly` (a closed year's archive) refuses every write.
class CategoryStore {
public:
    explicit CategoryStore(const CategoryKind& kind, bool readOnly = false)
        : m_k(kind), m_readOnly(readOnly) {}
    const CategoryKind& kind() const { return m_k; }
    bool readOnly() const { return m_readOnly; }

    CategoryTreeRows treeRows(db::Connection& c) const;

    // The lowest child number under `parent` that no row of the tree uses, neither as a
    // category nor as the start of a deeper key (rows the tree cannot show count too). A move
    // passes the moved category's key: that key counts as free for itself. nullopt when the
    // child key would pass 30 characters or all 9999 numbers are taken.
    std::optional<QString> freeChildKey(db::Connection& c, const QString& parent,
                                        const QString& movingKey = QString()) const;

    // The pinyin initials of the trimmed name, with "*" appended while a row of the tree holds
    // that prefix (the category's own row included).
    QString proposePrefix(db::Connection& c, const QString& name) const;
    // The stored prefix of a category; nullopt when the row is missing or its prefix is Null.
    std::optional<QString> storedPrefix(db::Connection& c, const QString& key) const;

    bool exists(db::Connection& c, const QString& key) const;
    // Items filed directly in the category (not below it).
    bool hasItems(db::Connection& c, const QString& key) const;
    bool hasSubCategories(db::Connection& c, const QString& key) const;

    // The refusals of the tree editor's buttons: empty when the action may go on. Throws
    // DbError when a check cannot run.
    QString addRefusal(db::Connection& c, const QString& parentKey) const;
    QString modifyRefusal(const QString& key) const;
    QString deleteRefusal(db::Connection& c, const QString& key) const;

    // The checks of the category editor's OK in order, then the write.
    core::OutcomeOf<CategoryWritten> add(db::Transaction& tx, const QString& parentKey, const QString& name,
                        const QString& prefix) const;
    core::OutcomeOf<CategoryWritten> edit(db::Transaction& tx, const QString& key, const QString& name,
                         const QString& prefix) const;
    // The delete checks again, then the delete of the row.
    core::OutcomeOf<CategoryWritten> remove(db::Transaction& tx, const QString& key) const;

    // Stores a node's expanded state (the lists, on expand and collapse); false when nothing
    // was written (read-only session, the root, the find node).
    bool setExpanded(db::Transaction& tx, const QString& key, bool expanded) const;

    // The name and prefix checks shared by add and edit.
    static core::OutcomeOf<CategoryWritten> checkRequired(const QString& name, const QString& prefix);

private:
    bool rowExists(db::Connection& c, const QString& condition, const QVariantList& params) const;
    CategoryKind m_k;
    bool m_readOnly = false;
};

}  // namespace masterdata
