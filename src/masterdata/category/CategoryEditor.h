#pragma once
#include <QDialog>

#include "masterdata/category/CategoryKind.h"
#include "masterdata/category/CategoryStore.h"

class QLineEdit;
class QPushButton;

namespace masterdata {

class CategoryTree;

// The category editor (frmjbxx_spgl_editlb, frmjbxx_gysgl_editlb, frmjbxx_khgl_editlb): adds a
// sub-category under the node selected in its tree editor's tree ("Add") or renames the
// selected category and changes its prefix ("Edit"). The mode is given at construction, where
// the dialog loads; the opener then sets the caption and shows it. A saved add puts the new
// node into the tree, a saved edit renames the selected node; the dialog then closes.
class CategoryEditor : public QDialog {
    Q_OBJECT
public:
    CategoryEditor(const CategoryKind& kind, const QString& editbz, CategoryTree* tree,
                   QWidget* parent = nullptr);

    const QString& editbz() const { return m_editbz; }
    QLineEdit* parentBox() const { return m_parent; }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* prefixBox() const { return m_prefix; }
    QPushButton* okButton() const { return m_ok; }

    // The Click of 确定(&O).
    void ok();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    void proposePrefix();
    void focusBox(const QString& name, bool selectAll);

    CategoryKind m_k;
    CategoryStore m_store;
    QString m_editbz;
    CategoryTree* m_tree;
    QLineEdit* m_parent = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_prefix = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace masterdata
