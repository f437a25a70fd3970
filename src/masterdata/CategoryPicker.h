#pragma once
#include <QDialog>

#include "masterdata/category/CategoryKind.h"

namespace masterdata {

class CategoryTree;

// The category picker frmxz_lb (stored caption "类别选择"): the tree of the categories that `bz`
// names ("sp" goods, "gys" suppliers, "kh" customers; any other: no tree). Choosing (选择(&C), a
// double click or Enter in the tree) refuses a node with sub-categories, and the root, with the
// tree's message and stays open; otherwise it leaves the node's key and text in XzLbKey and
// XzLbmc and closes. 退出(&X) and the close box set nothing.
class CategoryPicker : public QDialog {
    Q_OBJECT
public:
    explicit CategoryPicker(const QString& bz, QWidget* parent = nullptr);

    const QString& bz() const { return m_bz; }
    CategoryTree* tree() const { return m_tree; }
    void choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_bz;
    const CategoryKind* m_kind = nullptr;
    CategoryTree* m_tree = nullptr;
};

// Shows the picker modally with its caption ("货品类别选择", ...); the caller has cleared
// XzLbKey and reads it afterwards.
void showCategoryPicker(const QString& bz, const QString& caption, QWidget* parent = nullptr);

}  // namespace masterdata
