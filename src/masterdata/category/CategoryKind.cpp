/*
 * Holds the differences between goods, supplier and customer categories as data, so that shared
 * code can serve all three. Each builder fills one record with table names, form names, captions
 * and messages, and categoryKind() hands out the finished records. Suppliers and customers live in
 * the same two tables and are told apart by dwlx, which where() adds to a query's condition.
 */
#include "masterdata/category/CategoryKind.h"

namespace masterdata {

namespace {

CategoryKind goods() {
    CategoryKind k;
    k.variant = CategoryVariant::Goods;
    k.categoryTable = QStringLiteral("spxxb_lb");
    k.itemTable = QStringLiteral("spxxb");
    // Zero means no dwlx filter: where() then leaves the column out, as these tables are not
    // shared with another kind.
    k.dwlx = 0;
    k.pickerBz = QStringLiteral("sp");
    k.rootText = QStringLiteral("货品类别");
    k.findText = QStringLiteral("查找货品");
    k.treeEditorForm = QStringLiteral("frmjbxx_spgllb");
    k.treeFill = QStringLiteral("splb_Treefz");
    k.editorForm = QStringLiteral("frmjbxx_spgl_editlb");
    k.editorDesignCaption = QStringLiteral("商品类别");
    k.editorAddCaption = QStringLiteral("货品类别－新增");
    k.editorModifyCaption = QStringLiteral("货品类别－修改");
    k.msgAddHasItems = QStringLiteral("此类别下已有货品，无法添加！");
    k.msgDeleteHasItems = QStringLiteral("该类别下有货品，无法删除！");
    k.deleteQuestion = QStringLiteral("真的要删除此类别吗？");
    k.msgMoveHasItems = QStringLiteral("此类别下已有货品，拖动失败！");
    k.msgTooMany = QStringLiteral("货品类别过多！");
    k.msgPickHasChildren = QStringLiteral("此类别下面还有子类别，请选择子类别后，再添加货品信息！");
    return k;
}

CategoryKind suppliers() {
    CategoryKind k;
    k.variant = CategoryVariant::Suppliers;
    k.categoryTable = QStringLiteral("wldwb_lb");
    k.itemTable = QStringLiteral("wldwb");
    // Must differ from the customers' value, because both kinds read the same tables and this
    // number alone separates their rows in where().
    k.dwlx = 1;
    k.pickerBz = QStringLiteral("gys");
    k.rootText = QStringLiteral("供应商类别");
    k.findText = QStringLiteral("查找供应商");
    k.treeEditorForm = QStringLiteral("frmjbxx_gysgllb");
    k.treeFill = QStringLiteral("dwlb_Treefz");
    k.editorForm = QStringLiteral("frmjbxx_gysgl_editlb");
    k.editorDesignCaption = QStringLiteral("供应商类别");
    k.editorAddCaption = QStringLiteral("供应商类别－新增");
    k.editorModifyCaption = QStringLiteral("供应商类别－修改");
    k.msgAddHasItems = QStringLiteral("此类别下已有供应商，无法添加！");
    k.msgDeleteHasItems = QStringLiteral("该类别下有供应商，无法删除！");
    k.deleteQuestion = QStringLiteral("确认要删除此类别吗？");
    k.msgMoveHasItems = QStringLiteral("此类别下已有供应商，拖动失败！");
    k.msgTooMany = QStringLiteral("供应商类别过多！");
    k.msgPickHasChildren = QStringLiteral("此类别下面还有子类别，请选择子类别后，再添加供应商信息！");
    return k;
}

CategoryKind customers() {
    CategoryKind k;
    k.variant = CategoryVariant::Customers;
    k.categoryTable = QStringLiteral("wldwb_lb");
    k.itemTable = QStringLiteral("wldwb");
    k.dwlx = 2;
    k.pickerBz = QStringLiteral("kh");
    k.rootText = QStringLiteral("客户类别");
    k.findText = QStringLiteral("查找客户");
    k.treeEditorForm = QStringLiteral("frmjbxx_khgllb");
    k.treeFill = QStringLiteral("dwlb_Treefz");
    k.editorForm = QStringLiteral("frmjbxx_khgl_editlb");
    k.editorDesignCaption = QStringLiteral("客户类别");
    k.editorAddCaption = QStringLiteral("客户类别－新增");
    k.editorModifyCaption = QStringLiteral("客户类别－修改");
    k.msgAddHasItems = QStringLiteral("此类别下已有客户，无法添加！");
    k.msgDeleteHasItems = QStringLiteral("该类别下有客户，无法删除！");
    k.deleteQuestion = QStringLiteral("确认要删除此类别吗？");
    k.msgMoveHasItems = QStringLiteral("此类别下已有客户，拖动失败！");
    k.msgTooMany = QStringLiteral("客户类别过多！");
    k.msgPickHasChildren = QStringLiteral("此类别下面还有子类别，请选择子类别后，再添加客户信息！");
    return k;
}

}  // namespace

// Builds the clause with a leading space, so it can directly follow a table name. For customers,
// "id = 5" gives " WHERE dwlx = 2 AND (id = 5)" and an empty condition gives " WHERE dwlx = 2";
// for goods an empty condition gives an empty string.
QString CategoryKind::where(const QString& condition) const {
    if (!dwlx) return condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    const QString kind = QStringLiteral(" WHERE dwlx = %1").arg(dwlx);
    // The brackets keep an OR inside the condition from reaching past the dwlx filter to rows of
    // the other kind. The condition is joined after arg() has run, so a "%1" in it is left alone.
    return condition.isEmpty() ? kind : kind + QStringLiteral(" AND (") + condition + QLatin1Char(')');
}

const CategoryKind& categoryKind(CategoryVariant v) {
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // order must match the numeric values of CategoryVariant, which serve as the index.
    static const CategoryKind kinds[] = {goods(), suppliers(), customers()};
    return kinds[int(v)];
}

// Strips only the plain space character from both ends, unlike QString::trimmed(), so tabs and
// full-width spaces stay. For "  ab " b stops at 2 and e at 4, giving "ab"; with nothing but
// spaces b meets e and the result is empty.
QString trimSpaces(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

}  // namespace masterdata
