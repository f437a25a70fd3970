#pragma once
#include <QString>

// The three category trees (goods; suppliers, dwlx 1; customers, dwlx 2) described as data:
// one set of logic classes and one pair of windows is configured by these rows.
namespace masterdata {

enum class CategoryVariant { Goods, Suppliers, Customers };

struct CategoryKind {
    CategoryVariant variant;
    QString categoryTable;  // spxxb_lb, wldwb_lb
    QString itemTable;      // spxxb, wldwb
    int dwlx = 0;           // partner kind on both tables; 0 for goods (no such column)
    QString pickerBz;       // bz of the category picker: sp, gys, kh

    QString rootText;       // 货品类别
    QString findText;       // 查找货品 (the find node of the lists)

    // category tree editor window and category editor dialog
    QString treeEditorForm;     // frmjbxx_spgllb
    QString treeFill;           // splb_Treefz / dwlb_Treefz
    QString editorForm;         // frmjbxx_spgl_editlb
    QString editorDesignCaption;  // 商品类别
    QString editorAddCaption;     // 货品类别－新增
    QString editorModifyCaption;  // 货品类别－修改

    // messages of the variant
    QString msgAddHasItems;     // 此类别下已有货品，无法添加！
    QString msgDeleteHasItems;  // 该类别下有货品，无法删除！
    QString deleteQuestion;     // 真的要删除此类别吗？
    QString msgMoveHasItems;    // 此类别下已有货品，拖动失败！
    QString msgTooMany;         // 货品类别过多！
    QString msgPickHasChildren; // 此类别下面还有子类别，请选择子类别后，再添加货品信息！

    bool partner() const { return dwlx != 0; }
    // A WHERE clause for the category table or the item table (both carry dwlx): the partner
    // trees add "dwlx = <n>" to every condition. Empty for goods without a condition. The
    // number is the row's own constant; every value from a user is bound.
    QString where(const QString& condition = QString()) const;
};

const CategoryKind& categoryKind(CategoryVariant v);

// Texts shared by the three variants.
inline const QString kCategoryTreeEditorCaption = QStringLiteral("类别编辑");
inline const QString kCannotModifyRoot = QStringLiteral("无法修改顶级类别！");
inline const QString kCannotDeleteRoot = QStringLiteral("不允许删除顶级类别！");
inline const QString kHasSubCategories = QStringLiteral("该类别下有子类别，无法删除！");
inline const QString kCategoryNameEmpty = QStringLiteral("请填写类别名称！");
inline const QString kCategoryPrefixEmpty = QStringLiteral("请填写编号前缀！");
inline const QString kCategoryPrefixExists = QStringLiteral("已存在该前缀编号，请更换！");
inline const QString kCategoryNameExists = QStringLiteral("存在该类别名称，请更换！");
inline const QString kCategoryGoneOnEdit = QStringLiteral("该类别已被网络上其他用户删除，无法修改！");
inline const QString kCategoryGoneOnUpdate = QStringLiteral("没有当前类别信息！");
inline const QString kCategoryParentGone = QStringLiteral("该类别已被网络上其他用户删除，无法添加！");
inline const QString kCategoryGoneOnMove = QStringLiteral("该类别已被网络上其他用户删除，拖动失败！");
inline const QString kMoveTooDeep = QStringLiteral("类别层已超出系统限制！");
inline const QString kMoveOntoOwnSubtree = QStringLiteral("父类别不允许拖动到子类别中去！");

// Leading and trailing ordinary spaces removed; other blanks (tabs, full-width spaces) stay.
QString trimSpaces(const QString& text);

}  // namespace masterdata
