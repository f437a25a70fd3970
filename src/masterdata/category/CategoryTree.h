#pragma once
#include <QHash>
#include <QStringList>
#include <QTreeWidget>
#include <functional>

#include "masterdata/category/CategoryStore.h"

namespace masterdata {

// The tree view of a category tree (TreeView1): nodes keyed by category key with the root
// "key" and, in the lists, the find node "keycz"; the tree fill; the node event; the drag of a
// node with its drop highlight. What a drop does is the owner's drop handler, which a test calls
// with the same two nodes a mouse drop hands it.
class CategoryTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CategoryTree(QWidget* parent = nullptr);

    // The tree fill: every node removed; the root; the placeable categories in key order, each
    // expanded as stored, the ancestors of the last one expanded; the find node first when
    // `findText` is given; the root selected; the view scrolled to its first node.
    void fill(const QString& rootText, const CategoryTreeRows& rows, const QString& findText = QString());

    static QString keyOf(const QTreeWidgetItem* node);
    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key); }
    QTreeWidgetItem* rootNode() const;
    QString selectedKey() const;

    // A category node under the parent node, placed among its siblings in key order; nullptr
    // when the parent is missing or a node already has the key.
    QTreeWidgetItem* addCategoryNode(const QString& parentKey, const QString& key, const QString& text);
    void removeNode(QTreeWidgetItem* node);
    // Moves the node with its sub-tree under `newParent` and gives every node of the sub-tree
    // `newKey` in place of the node's old key; expanded states stay as they were.
    void moveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent, const QString& newKey);

    // Drag state: the dragged node, the node under the pointer at the last drag-over and the
    // drop highlight (the drop's target).
    QTreeWidgetItem* dragged() const { return m_dragged; }
    QTreeWidgetItem* dropHighlight() const { return m_highlight; }
    void setDragged(QTreeWidgetItem* node) { m_dragged = node; }
    void forgetDragged() { m_dragged = nullptr; }
    void setDropHighlight(QTreeWidgetItem* node);
    // One drag-over over `under` (nullptr over empty space).
    void dragOver(QTreeWidgetItem* under);

    // Dragged nodes carrying one of these texts (the root's and the find node's) are never moved.
    void setUndraggableTexts(const QStringList& texts) { m_undraggable = texts; }
    void setDragAllowed(bool allowed) { m_dragAllowed = allowed; }
    using DropHandler = std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* target)>;
    void setDropHandler(DropHandler handler) { m_onDrop = std::move(handler); }

signals:
    // The user selected `node`: a mouse click on it (also on the node already selected) or a key
    // that moved the selection to it. The tree's own selections (the fill, a move) raise none.
    void nodeClicked(QTreeWidgetItem* node);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QTreeWidgetItem* makeNode(const QString& key, const QString& text, const QIcon& icon);
    void insertByKey(QTreeWidgetItem* parent, QTreeWidgetItem* child);
    void forget(QTreeWidgetItem* node);
    void rekey(QTreeWidgetItem* node, const QString& oldPrefix, const QString& newPrefix);

    QHash<QString, QTreeWidgetItem*> m_nodes;
    QTreeWidgetItem* m_dragged = nullptr;
    QTreeWidgetItem* m_hovered = nullptr;
    QTreeWidgetItem* m_highlight = nullptr;
    QStringList m_undraggable;
    bool m_dragAllowed = true;
    DropHandler m_onDrop;
};

}  // namespace masterdata
