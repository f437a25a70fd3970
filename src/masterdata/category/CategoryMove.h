#pragma once
#include <QString>

#include "core/Outcome.h"
#include "masterdata/category/CategoryKind.h"

namespace db {
class Transaction;
}

namespace masterdata {

// A drop in a category tree: the dragged node and the drop target, by key and text.
struct MoveRequest {
    QString draggedKey;
    QString draggedText;
    QString targetKey;
    QString targetText;
};

// The check that stopped a drop (Refused).
enum class MoveCheck {
    None,
    Nothing,         // no dragged node or no target, or the root/find node dragged
    TooDeep,         // the deepest moved key would pass 30 characters
    TargetHasItems,  // the target holds items of its own
    SameText,        // the target has the dragged node's name: nothing happens
    OntoOwnSubtree,  // the target is the dragged category or lies below it
    OntoFindNode,    // the target carries the find node's text
    TooMany,         // no free child number under the target
    Unchanged,       // the category keeps its key (dropped on its own parent)
};

struct CategoryMoved {
    MoveCheck check = MoveCheck::None;
    QString oldKey;
    QString newKey;
    int categoriesRewritten = 0;
    int itemsRewritten = 0;
};
// A drop: Done when the category moved; Gone when the dragged or the target category was
// deleted meanwhile; `message` empty when the drop shows none.

// Re-parents a category with its sub-tree: the checks of a drop in their order, the new key
// (the first free child number of the target, as for a new category), and the rewrite of the
// keys of the moved sub-tree and of the lbkey of the goods or partners filed in it. Every
// statement runs in the caller's transaction, so a failure at any of them leaves every key as
// it was once the caller rolls back.
class CategoryMover {
public:
    explicit CategoryMover(const CategoryKind& kind, bool readOnly = false)
        : m_k(kind), m_readOnly(readOnly) {}
    core::OutcomeOf<CategoryMoved> move(db::Transaction& tx, const MoveRequest& request) const;

private:
    CategoryKind m_k;
    bool m_readOnly = false;
};

// The move in its own transaction on the database file, committed when the category moved.
core::OutcomeOf<CategoryMoved> moveCategory(const CategoryKind& kind, const QString& dbPath, const MoveRequest& request,
                         bool readOnly);

}  // namespace masterdata
