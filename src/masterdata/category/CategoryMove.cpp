/*
 * Carries out a drop in a category tree by rewriting key prefixes in the category table and the
 * item table. moveCategory opens the transaction and CategoryMover::move works inside it: checks
 * first, then a key from CategoryStore::freeChildKey, then two updates that share their
 * parameters. Since a category's place is encoded in its key, a whole sub-tree moves by swapping
 * the leading part of its keys.
 */
#include "masterdata/category/CategoryMove.h"

#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/category/LbKey.h"

namespace masterdata {

namespace {

core::OutcomeOf<CategoryMoved> stopped(MoveCheck check, const QString& message = QString()) {
    core::OutcomeOf<CategoryMoved> o = core::Outcome::refused(message);
    o.check = check;
    return o;
}

}  // namespace

core::OutcomeOf<CategoryMoved> CategoryMover::move(db::Transaction& tx, const MoveRequest& r) const {
    if (r.draggedKey.isEmpty() || r.targetKey.isEmpty() || lbkey::isRoot(r.draggedKey) ||
        lbkey::isFindNode(r.draggedKey))
        return stopped(MoveCheck::Nothing);
    if (m_readOnly) return core::OutcomeOf<CategoryMoved>::readOnly();
    db::Connection& c = tx.connection();
    const CategoryStore store(m_k);

    // Depth: the longest key of the dragged sub-tree, placed under the target.
    const QVariant deepest = c.scalar(QStringLiteral("SELECT max(length(nkey)) FROM ") + m_k.categoryTable +
                                          m_k.where(QStringLiteral("nkey LIKE ? ESCAPE '\\'")),
                                      {lbkey::likePrefix(r.draggedKey)});
    // max() over no rows is NULL, so neither the dragged category nor anything below it is left.
    if (deepest.isNull()) return core::OutcomeOf<CategoryMoved>::gone(kCategoryGoneOnMove);
    if (!lbkey::fitsUnder(r.targetKey, r.draggedKey, deepest.toInt()))
        return stopped(MoveCheck::TooDeep, kMoveTooDeep);
    if (store.hasItems(c, r.targetKey)) return stopped(MoveCheck::TargetHasItems, m_k.msgMoveHasItems);

    // A node dropped on itself has equal texts and ends here silently; the sub-tree check below
    // would show a message.
    if (r.targetText == r.draggedText) return stopped(MoveCheck::SameText);
    if (lbkey::isSelfOrBelow(r.targetKey, r.draggedKey))
        return stopped(MoveCheck::OntoOwnSubtree, kMoveOntoOwnSubtree);
    // Must precede the existence test, which would look the find node up as a category.
    if (r.targetText == m_k.findText) return stopped(MoveCheck::OntoFindNode);
    if (!lbkey::isRoot(r.targetKey) && !store.exists(c, r.targetKey))
        return core::OutcomeOf<CategoryMoved>::gone(kCategoryGoneOnMove);

    const std::optional<QString> newKey = store.freeChildKey(c, r.targetKey, r.draggedKey);
    if (!newKey) return stopped(MoveCheck::TooMany, m_k.msgTooMany);
    // Starts out as Unchanged with both keys filled in; status and check turn to Done and None
    // after both updates.
    core::OutcomeOf<CategoryMoved> o = stopped(MoveCheck::Unchanged);
    o.oldKey = r.draggedKey;
    o.newKey = *newKey;
    if (newKey->compare(r.draggedKey, Qt::CaseInsensitive) == 0) return o;

    // The new prefix is free in the table (no row begins with it), so no rewritten key can meet
    // a key that still exists.
    const QVariantList params{*newKey, int(r.draggedKey.size()) + 1, lbkey::likePrefix(r.draggedKey)};
    // substr counts from 1: for a dragged key of 11 characters it starts at 12, so the dragged row
    // keeps nothing and becomes newKey exactly, while deeper rows keep their tail.
    o.categoriesRewritten =
        c.exec(QStringLiteral("UPDATE ") + m_k.categoryTable +
                   QStringLiteral(" SET nkey = ? || substr(nkey, ?)") +
                   m_k.where(QStringLiteral("nkey LIKE ? ESCAPE '\\'")),
               params);
    o.itemsRewritten =
        c.exec(QStringLiteral("UPDATE ") + m_k.itemTable + QStringLiteral(" SET lbkey = ? || substr(lbkey, ?)") +
                   m_k.where(QStringLiteral("lbkey LIKE ? ESCAPE '\\'")),
               params);
    o.status = core::Status::Done;
    o.check = MoveCheck::None;
    return o;
}

core::OutcomeOf<CategoryMoved> moveCategory(const CategoryKind& kind, const QString& dbPath, const MoveRequest& request,
                         bool readOnly) {
    return core::writeInTransaction<core::OutcomeOf<CategoryMoved>>(
        dbPath, [&](db::Transaction& tx) { return CategoryMover(kind, readOnly).move(tx, request); });
}

}  // namespace masterdata
