/*
 * Shows one category tree and turns mouse, key and drag events into nodeClicked signals and a drop
 * callback. Each node carries its key in Qt::UserRole and m_nodes maps keys back to nodes, so the
 * two must change together. A drag runs from mousePressEvent, which records the node, through
 * mouseMoveEvent and dragOver, which picks the target by highlighting it, to dropEvent, which
 * hands both nodes to the callback. dropEvent itself leaves the tree as it is; moveNode does the
 * re-parenting.
 */
#include "masterdata/category/CategoryTree.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "masterdata/category/CategoryImages.h"
#include "masterdata/category/LbKey.h"

namespace masterdata {

namespace {
const QString kDragFormat = QStringLiteral("application/x-ckgl-category-node");
}

CategoryTree::CategoryTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    header()->hide();
    setIconSize(QSize(20, 20));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // NoDragDrop switches off the view's own item dragging and also clears acceptDrops, so the
    // calls that turn accepting on must come after it.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { emit nodeClicked(n); });
}

QString CategoryTree::keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

QTreeWidgetItem* CategoryTree::rootNode() const { return node(lbkey::kRoot); }

QString CategoryTree::selectedKey() const { return keyOf(currentItem()); }

QTreeWidgetItem* CategoryTree::makeNode(const QString& key, const QString& text, const QIcon& icon) {
    auto* n = new QTreeWidgetItem;
    n->setText(0, text);
    n->setData(0, Qt::UserRole, key);
    n->setIcon(0, icon);
    m_nodes.insert(key, n);
    return n;
}

void CategoryTree::fill(const QString& rootText, const CategoryTreeRows& rows, const QString& findText) {
    // Reset before clear(), which deletes the items these pointers refer to.
    m_dragged = m_hovered = m_highlight = nullptr;
    clear();
    m_nodes.clear();
    QTreeWidgetItem* root = makeNode(lbkey::kRoot, rootText, rootNodeIcon());
    addTopLevelItem(root);
    QTreeWidgetItem* last = root;
    QVector<QPair<QTreeWidgetItem*, bool>> expanded;
    expanded.reserve(rows.nodes.size());
    for (const CategoryNodeRow& r : rows.nodes) {
        QTreeWidgetItem* parent = m_nodes.value(r.parentKey);
        if (!parent || m_nodes.contains(r.key)) continue;
        QTreeWidgetItem* n = makeNode(r.key, r.text, categoryNodeIcon());
        parent->addChild(n);
        expanded.append({n, r.expanded});
        last = n;
    }
    // Expanded states once the children are there; then the ancestors of the last node placed.
    for (const auto& [n, on] : expanded) n->setExpanded(on);
    // This overrides stored collapsed states on that path and opens the root, which has no stored
    // state. With no categories, last is the root itself and nothing is opened.
    for (QTreeWidgetItem* p = last->parent(); p; p = p->parent()) p->setExpanded(true);
    if (!findText.isEmpty()) insertTopLevelItem(0, makeNode(lbkey::kFindNode, findText, findNodeIcon()));
    setCurrentItem(root);
    // The first node at the top, however many nodes the tree holds: the selection of the root
    // (on screen) would bring the root there, above the find node.
    scrollToTop();
}

// Goes before the first sibling with a greater key: between children 1 and 3, number 2 lands at
// index 1. With no greater key it goes last.
void CategoryTree::insertByKey(QTreeWidgetItem* parent, QTreeWidgetItem* child) {
    const QString key = keyOf(child);
    int at = parent->childCount();
    for (int i = 0; i < parent->childCount(); ++i) {
        if (keyOf(parent->child(i)).compare(key, Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    }
    parent->insertChild(at, child);
}

QTreeWidgetItem* CategoryTree::addCategoryNode(const QString& parentKey, const QString& key,
                                               const QString& text) {
    QTreeWidgetItem* parent = node(parentKey);
    if (!parent || m_nodes.contains(key)) return nullptr;
    QTreeWidgetItem* n = makeNode(key, text, categoryNodeIcon());
    insertByKey(parent, n);
    return n;
}

// Has to run while the sub-tree still exists, because it walks the children. Without it m_nodes
// and the drag pointers would refer to deleted items.
void CategoryTree::forget(QTreeWidgetItem* n) {
    if (n == m_dragged) m_dragged = nullptr;
    if (n == m_hovered) m_hovered = nullptr;
    if (n == m_highlight) m_highlight = nullptr;
    m_nodes.remove(keyOf(n));
    for (int i = 0; i < n->childCount(); ++i) forget(n->child(i));
}

void CategoryTree::removeNode(QTreeWidgetItem* n) {
    if (!n) return;
    forget(n);
    delete n;
}

// Mirrors in the tree what CategoryMover::move does to the table: each key from n downwards swaps
// the same leading part, so both prefixes are passed down unchanged.
void CategoryTree::rekey(QTreeWidgetItem* n, const QString& oldPrefix, const QString& newPrefix) {
    const QString old = keyOf(n);
    m_nodes.remove(old);
    const QString key = lbkey::moved(old, oldPrefix, newPrefix);
    n->setData(0, Qt::UserRole, key);
    m_nodes.insert(key, n);
    for (int i = 0; i < n->childCount(); ++i) rekey(n->child(i), oldPrefix, newPrefix);
}

// Nodes without a parent, such as the root and the find node, are left alone. newParent must lie
// outside n's sub-tree; CategoryMover::move stops such drops as OntoOwnSubtree.
void CategoryTree::moveNode(QTreeWidgetItem* n, QTreeWidgetItem* newParent, const QString& newKey) {
    if (!n || !newParent || !n->parent()) return;
    // Taking a node out of the view forgets the expanded states of its sub-tree: keep them.
    QVector<QPair<QTreeWidgetItem*, bool>> states;
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* i) {
        states.append({i, i->isExpanded()});
        for (int c = 0; c < i->childCount(); ++c) collect(i->child(c));
    };
    collect(n);
    const bool wasCurrent = currentItem() == n;
    n->parent()->removeChild(n);
    rekey(n, keyOf(n), newKey);
    insertByKey(newParent, n);
    // An item outside a view ignores setExpanded, so this waits until n is back in the tree.
    for (const auto& [i, on] : states) i->setExpanded(on);
    if (wasCurrent) setCurrentItem(n);
}

void CategoryTree::setDropHighlight(QTreeWidgetItem* n) {
    if (m_highlight == n) return;
    if (m_highlight) {
        m_highlight->setData(0, Qt::BackgroundRole, QVariant());
        m_highlight->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_highlight = n;
    if (n) {
        n->setBackground(0, palette().brush(QPalette::Highlight));
        n->setForeground(0, palette().brush(QPalette::HighlightedText));
    }
}

void CategoryTree::dragOver(QTreeWidgetItem* under) {
    if (!m_dragged) {
        setDropHighlight(nullptr);
        return;
    }
    // Clearing m_dragged makes the rest of the drag inert: later moves highlight nothing and a
    // drop passes a null dragged node.
    if (m_undraggable.contains(m_dragged->text(0))) {
        setDropHighlight(nullptr);
        m_dragged = nullptr;
        return;
    }
    // Nothing changes while the pointer stays over one node (or over empty space).
    if (under == m_hovered) return;
    m_hovered = under;
    // Over empty space the dragged node itself becomes the target, so a drop there asks for a move
    // onto itself, which CategoryMover::move refuses.
    if (!under) {
        setDropHighlight(m_dragged);
        return;
    }
    setDropHighlight(under->text(0) != m_dragged->text(0) ? under : nullptr);
}

void CategoryTree::keyPressEvent(QKeyEvent* e) {
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(e);
    // Arrows, Home, End, paging and typed initials alike; a key that only expands, collapses or
    // finds no other node raises nothing.
    if (QTreeWidgetItem* now = currentItem(); now && now != before) emit nodeClicked(now);
}

// Null over empty space, which keeps mouseMoveEvent from starting a drag.
void CategoryTree::mousePressEvent(QMouseEvent* e) {
    m_dragged = itemAt(e->position().toPoint());
    QTreeWidget::mousePressEvent(e);
}

void CategoryTree::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragged || e->buttons() != Qt::LeftButton || !m_dragAllowed) {
        QTreeWidget::mouseMoveEvent(e);
        return;
    }
    setCurrentItem(m_dragged);
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(kDragFormat, keyOf(m_dragged).toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(categoryDragIcon());
    drag->setHotSpot(QPoint(0, 0));
    // exec blocks until the drag ends, so dragOver and dropEvent run inside this call. Qt deletes
    // the QDrag, and the mime data belongs to it.
    drag->exec(Qt::MoveAction);
}

void CategoryTree::dragEnterEvent(QDragEnterEvent* e) {
    if (e->source() != this || !e->mimeData()->hasFormat(kDragFormat)) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    dragOver(itemAt(e->position().toPoint()));
}

void CategoryTree::dragMoveEvent(QDragMoveEvent* e) {
    if (e->source() != this) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    dragOver(itemAt(e->position().toPoint()));
}

void CategoryTree::dragLeaveEvent(QDragLeaveEvent* e) { e->accept(); }

void CategoryTree::dropEvent(QDropEvent* e) {
    if (e->source() != this) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // Either pointer can be null, for instance the target when its text equals the dragged one, so
    // the callback has to handle that. The base handler is not called, so Qt moves no items by
    // itself.
    if (m_onDrop) m_onDrop(m_dragged, m_highlight);
}

}  // namespace masterdata
