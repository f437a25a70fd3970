#pragma once
#include <QRect>

#include "masterdata/MasterListWindow.h"
#include "masterdata/category/CategoryKind.h"
#include "ui/WaitPanel.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QTimer;
class QTreeWidgetItem;

namespace masterdata {

class CategoryTree;

// Places of a list window with a category tree, in twips, for the window's outer size W x H
// and whether the tree is shown, with buttons of the given width under the grid. Frame1 holds the tree and its two buttons, Frame2 the grid;
// Image1 (the window's left edge) shows a hidden tree, Image2 (right of the tree) hides it.
// Places inside a frame are relative to the frame.
struct CategoryListLayout {
    QRect frame1, tree, editCategories, hideCategories;
    QRect frame2, grid;
    QRect image1, image2;
    QRect add, modify, remove, find;  // under the grid, from the left
    QRect exit, print, refresh;       // from the right edge
    QRect gridSettings, merge, path;
};
CategoryListLayout categoryListLayout(int W, int H, bool treeShown, int buttonWidth = 1215);

// The smallest outer size of such a window (twips): a narrower or lower window is set back.
inline constexpr int kCategoryListMinWidth = 12000;
inline constexpr int kCategoryListMinHeight = 8000;

// The master list with its category pane (goods, suppliers, customers): the
// kind's category tree beside the grid with its root and the find node; a node click lists the
// records of the node's sub-tree, the find node an empty grid and, on a double click, the
// search; expanding and collapsing store the node's state; "编辑类别(&D)" opens the variant's
// tree editor and fills the tree again; the tree can be hidden; "合并类别" merges the category
// column. The records are read at the first activation behind the waiting text. The add
// refuses the root, the find node and a category with sub-categories before the editor opens.
class CategoryListWindow : public MasterListWindow {
    Q_OBJECT
public:
    const CategoryKind& category() const { return m_ck; }
    CategoryTree* tree() const { return m_tree; }
    // The selected node's key and text (the root when none is selected).
    QString selectedNodeKey() const;
    QString selectedNodeText() const;

    // The tree fill (splb_Treefz, dwlb_Treefz): the root, the categories, the find node first,
    // the root selected; the grid keeps its rows.
    void fillTree();
    // The tree's node event, by mouse or key: the records of the node's sub-tree (the find
    // node: none).
    void nodeClick(QTreeWidgetItem* node);
    // A double click in the tree: on the find node, the search dialog.
    void treeDoubleClick();
    void refresh() override;
    void editCategories();          // 编辑类别(&D)
    void setTreeShown(bool shown);  // Image1 / Image2 / 隐藏类别(&H)
    bool treeShown() const;
    void setMerged(bool merged);    // 合并类别

    // The query of a node's records: the list's records whose category key begins with `key`.
    ListQuery nodeQuery(const QString& key) const;

    // The waiting text shown while the grid is filled, and one tick of its 300 ms timer.
    QFrame* waitFrame() const { return m_wait; }
    QTimer* waitTimer() const { return m_wait->timer(); }
    void waitTick() { m_wait->tick(); }

    void fill(const ListQuery& query) override;

protected:
    CategoryListWindow(const MasterKindDef& kind, QWidget* parent);

    bool addAllowed() override;
    void layoutReloaded() override;
    void setButtonsEnabled(bool enabled) override;
    void layoutControls() override;

private:
    void storeExpanded(QTreeWidgetItem* node, bool expanded);

    CategoryKind m_ck;
    CategoryTree* m_tree = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QPushButton* m_editCategories = nullptr;
    QPushButton* m_hideCategories = nullptr;
    QWidget* m_image1 = nullptr;
    QWidget* m_image2 = nullptr;
    QCheckBox* m_merge = nullptr;
    ui::WaitPanel* m_wait = nullptr;
    bool m_treeFilling = false;
};

// The waiting text of the lists.
inline const QString kWaitText = QStringLiteral("数据载入中，请稍后...");

}  // namespace masterdata
