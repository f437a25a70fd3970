#pragma once
#include <QDialog>

#include "masterdata/category/CategoryKind.h"
#include "masterdata/category/CategoryStore.h"

class QPushButton;
class QLabel;
class QTreeWidgetItem;

namespace masterdata {

class CategoryTree;

// The category tree editor (frmjbxx_spgllb, frmjbxx_gysgllb, frmjbxx_khgllb, caption "类别编辑"):
// the whole tree of one variant with add, modify, delete, refresh and drag-and-drop moves.
// The buttons and the drop only turn the user's action into calls of the category logic and
// apply the outcome to the tree. A closed year's session deletes and moves nothing.
class CategoryTreeEditor : public QDialog {
    Q_OBJECT
public:
    explicit CategoryTreeEditor(const CategoryKind& kind, QWidget* parent = nullptr);

    const CategoryKind& kind() const { return m_k; }
    CategoryTree* tree() const { return m_tree; }

    // The tree fill (splb_Treefz in the goods variant, dwlb_Treefz in the partner variants).
    void fillTree();

    void addCategory();     // 新增类别(&A)
    void modifyCategory();  // 修改类别(&E)
    void deleteCategory();  // 删除类别(&D)
    void refresh();         // 刷新(&R)

    // A drop of `dragged` with `target` as the drop highlight: the mouse drop calls this with
    // the tree's drag state, tests call it directly.
    void dropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

private:
    bool readOnly() const;
    void build();

    CategoryKind m_k;
    CategoryStore m_store;
    CategoryTree* m_tree = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_exit = nullptr;
    QLabel* m_dragImage = nullptr;
};

// Shows the tree editor of a variant modally; returns when it has closed (the lists then fill
// their own trees again).
void showCategoryTreeEditor(CategoryVariant variant, QWidget* parent = nullptr);

}  // namespace masterdata
