/*
 * Compares the descriptions that categoryKind() returns for goods, suppliers and customers with
 * literals written here, then checks the WHERE clauses they build and the trimming of blanks. No
 * database is opened. Since the expected values are not derived from the kinds, a changed wording
 * or table name has to be changed here as well.
 */
#include <gtest/gtest.h>

#include "masterdata/category/CategoryKind.h"
#include "support/QtPrint.h"

using namespace masterdata;

// The texts of the three trees, written out as the windows must show them.
TEST(CategoryKinds, TextsOfTheThreeTrees) {
    struct Expected {
        CategoryVariant v;
        const char *table, *items, *root, *find, *treeForm, *editorForm, *editorCaption, *addCaption,
            *modifyCaption, *addHasItems, *deleteHasItems, *question, *moveHasItems, *tooMany;
        int dwlx;
    };
    // Filled by position in the order of Expected. Goods have dwlx 0, while the two partner kinds
    // share their tables and differ by 1 and 2.
    const Expected rows[] = {
        {CategoryVariant::Goods, "spxxb_lb", "spxxb", "货品类别", "查找货品", "frmjbxx_spgllb",
         "frmjbxx_spgl_editlb", "商品类别", "货品类别－新增", "货品类别－修改", "此类别下已有货品，无法添加！",
         "该类别下有货品，无法删除！", "真的要删除此类别吗？", "此类别下已有货品，拖动失败！", "货品类别过多！", 0},
        {CategoryVariant::Suppliers, "wldwb_lb", "wldwb", "供应商类别", "查找供应商", "frmjbxx_gysgllb",
         "frmjbxx_gysgl_editlb", "供应商类别", "供应商类别－新增", "供应商类别－修改",
         "此类别下已有供应商，无法添加！", "该类别下有供应商，无法删除！", "确认要删除此类别吗？",
         "此类别下已有供应商，拖动失败！", "供应商类别过多！", 1},
        {CategoryVariant::Customers, "wldwb_lb", "wldwb", "客户类别", "查找客户", "frmjbxx_khgllb",
         "frmjbxx_khgl_editlb", "客户类别", "客户类别－新增", "客户类别－修改", "此类别下已有客户，无法添加！",
         "该类别下有客户，无法删除！", "确认要删除此类别吗？", "此类别下已有客户，拖动失败！", "客户类别过多！", 2},
    };
    for (const Expected& e : rows) {
        const CategoryKind& k = categoryKind(e.v);
        // Adds the root text to a failure, as the same comparisons run for each of the three
        // kinds.
        SCOPED_TRACE(e.root);
        EXPECT_EQ(k.categoryTable, QString(e.table));
        EXPECT_EQ(k.itemTable, QString(e.items));
        EXPECT_EQ(k.dwlx, e.dwlx);
        EXPECT_EQ(k.rootText, QString(e.root));
        EXPECT_EQ(k.findText, QString(e.find));
        EXPECT_EQ(k.treeEditorForm, QString(e.treeForm));
        EXPECT_EQ(k.editorForm, QString(e.editorForm));
        EXPECT_EQ(k.editorDesignCaption, QString(e.editorCaption));
        EXPECT_EQ(k.editorAddCaption, QString(e.addCaption));
        EXPECT_EQ(k.editorModifyCaption, QString(e.modifyCaption));
        EXPECT_EQ(k.msgAddHasItems, QString(e.addHasItems));
        EXPECT_EQ(k.msgDeleteHasItems, QString(e.deleteHasItems));
        EXPECT_EQ(k.deleteQuestion, QString(e.question));
        EXPECT_EQ(k.msgMoveHasItems, QString(e.moveHasItems));
        EXPECT_EQ(k.msgTooMany, QString(e.tooMany));
    }
}

// Goods get no condition of their own, so an empty argument yields no WHERE at all. For partners
// the caller's condition must be bracketed: AND binds tighter than OR, and "dwlx = 2 AND a = ? OR
// b = ?" would also match supplier rows through b.
TEST(CategoryKinds, PartnerStatementsNameTheirKind) {
    EXPECT_EQ(categoryKind(CategoryVariant::Goods).where(), QString());
    EXPECT_EQ(categoryKind(CategoryVariant::Goods).where("nkey = ?"), QString(" WHERE nkey = ?"));
    EXPECT_EQ(categoryKind(CategoryVariant::Suppliers).where(), QString(" WHERE dwlx = 1"));
    EXPECT_EQ(categoryKind(CategoryVariant::Customers).where("a = ? OR b = ?"),
              QString(" WHERE dwlx = 2 AND (a = ? OR b = ?)"));
}

TEST(CategoryKinds, TrimRemovesOrdinarySpacesOnly) {
    EXPECT_EQ(trimSpaces("  文具 "), QString("文具"));
    EXPECT_EQ(trimSpaces("\t文具\t"), QString("\t文具\t"));
    EXPECT_EQ(trimSpaces("　"), QString("　"));  // a full-width space stays
    // Qt compares a null and an empty string as equal, so either result passes.
    EXPECT_EQ(trimSpaces("   "), QString());
}
