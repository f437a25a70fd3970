/*
 * Checks the picker windows in two layers. The first tests compare the SQL and parameters that the
 * query builder makes from a page's spec and a stored column layout, without running them. The
 * PickerTest tests then open the dialogs on a filled year database, drive them by object name as a
 * user would, and read the grid. A picker hands its choice over through session globals: opening
 * it clears the name, accepting fills in the chosen record, and leaving keeps the rest as it was.
 * Tests therefore set those globals first and compare them afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/pickers/PickerDialog.h"
#include "masterdata/pickers/PickerPage.h"
#include "masterdata/pickers/PickerQuery.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"

using namespace masterdata;

namespace {

// ---------------------------------------------------------------- the query builder

print::GridSetRow layoutRow(int cols, const QString& key, const QString& caption, const QString& field,
                            bool visible = true, std::optional<bool> vis = true, std::optional<int> width = 1000) {
    // Visible, Vis and the width are separate switches, and the pickers differ in which of them
    // they consult. The defaults describe a column that passes all three, so a row in the layout
    // below spells out only its deviation.
    print::GridSetRow r;
    r.cols = cols;
    r.colsSign = key;
    r.colName = caption;
    r.fieldName = field;
    r.visible = visible;
    r.vis = vis;
    r.colWidth = width;
    return r;
}

// A partner layout with a hidden (Vis false) column, a column without a field and one whose
// field is not a plain column name.
print::GridSetRows partnerLayout() {
    return {layoutRow(0, "hh", "行号", ""),
            layoutRow(1, "sslb", "类别", "wldwb_lb.ntext"),
            layoutRow(2, "dwmc", "名称", "wldwb.dwmc"),
            layoutRow(3, "pysz", "拼音首字", "wldwb.pysz"),
            layoutRow(4, "lxr", "联系人", "wldwb.lxr", true, false),
            layoutRow(5, "jhdz", "交货地址", ""),
            layoutRow(6, "qkje", "欠款", "wldwb.qkje"),
            layoutRow(7, "dwbh", "编号", "wldwb.dwbh; DROP TABLE x"),
            layoutRow(8, "lbkey", "类别编号", "wldwb.lbkey", true, false),
            layoutRow(9, "id", "ID", "wldwb.id", false, true, 0)};
}

// The spec is dereferenced unchecked, so the form name must be a known picker and the page must
// exist. Page 1 is the customer page of frmxz_wldw.
const PickerPageSpec& pageOf(const QString& form, int page = 0) { return pickerSpec(form)->pages[page]; }

// The kind is tested on both tables because a supplier category and a customer category may share
// a key. With the test on wldwb alone, a partner under such a key would be listed once per
// category.
const QString kPartners = "SELECT wldwb_lb.nkey, wldwb_lb.ntext, wldwb.* FROM wldwb INNER JOIN wldwb_lb ON "
                          "wldwb.lbkey = wldwb_lb.nkey WHERE wldwb.dwlx=1 AND wldwb_lb.dwlx=1";
// This text has no WHERE, so the builder has to start a condition on it with WHERE, where the
// partner text continues with AND.
const QString kGoods = "SELECT spxxb.*, spxxb_lb.ntext,spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb ON "
                       "spxxb.lbkey = spxxb_lb.nkey";

// The combos are built from the layout, so a caption whose row has no field (行号, 交货地址) or a field
// that is no plain column name (编号) is not offered. 联系人 and 类别编号 have Vis false and so tell apart
// the pickers that consult Vis from the one that does not.
TEST(PickerQuery, ConditionCombosFollowEachPickersRows) {
    const print::GridSetRows layout = partnerLayout();
    // Supplier picker: Visible and a stored width, "全部" first; Vis is not consulted.
    EXPECT_EQ(pickerConditions(pageOf("frmxz_gys"), layout),
              QStringList({"全部", "类别", "名称", "拼音首字", "联系人", "欠款", "类别编号"}));
    // Department picker: Visible and Vis, without hh, "全部" last.
    EXPECT_EQ(pickerConditions(pageOf("frmxz_bm"), layout),
              QStringList({"类别", "名称", "拼音首字", "欠款", "全部"}));
    // Goods picker: Visible and Vis without its six keys, "全部" last.
    EXPECT_EQ(pickerConditions(pageOf("frmxz_sp"), layout), QStringList({"名称", "拼音首字", "欠款", "全部"}));
}

TEST(PickerQuery, KeywordQueriesAsATableOfCases) {
    const print::GridSetRows layout = partnerLayout();
    // One call of the keyword builder and what it must return. params holds one entry per
    // placeholder, so a search over two columns repeats the same pattern twice.
    struct Case {
        QString form;
        int page;
        QString condition, keyword;
        std::optional<QString> sql;  // nullopt: nothing happens
        QVariantList params;
    };
    // The order clause is kept apart because the department picker has none.
    const QString order = " ORDER BY lbkey";
    // 欠款 and 类别 are missing from this OR list although the combo offers them. The supplier picker
    // leaves some columns out of 全部, yet 欠款 can still be searched under its own caption, as a case
    // below shows.
    const QString allGys = " AND (wldwb.dwmc LIKE ? OR wldwb.pysz LIKE ?)";
    // The keyword is trimmed and wrapped in percent signs, so " O'B% " becomes "%O'B%%". A percent
    // sign typed by the user is passed on and works as a wildcard, and an empty keyword gives
    // "%%", which matches any value that is not null. The department and goods cases name wldwb
    // columns because the shared layout supplies the fields. The goods case on 联系人 is reachable
    // although the combo does not list it, since that combo can be typed into.
    const QVector<Case> cases{
        {"frmxz_gys", 0, "全部", " O'B% ", kPartners + allGys + order, {"%O'B%%", "%O'B%%"}},
        {"frmxz_gys", 0, "名称", "钢", kPartners + " AND wldwb.dwmc LIKE ?" + order, {"%钢%"}},
        {"frmxz_gys", 0, "名称", "", kPartners + " AND wldwb.dwmc LIKE ?" + order, {"%%"}},
        {"frmxz_gys", 0, "联系人", "张", std::nullopt, {}},      // Vis false: offered, finds nothing
        {"frmxz_gys", 0, "类别编号", "key", std::nullopt, {}},
        {"frmxz_gys", 0, "交货地址", "路", std::nullopt, {}},    // no field
        {"frmxz_gys", 0, "编号", "1", std::nullopt, {}},          // not a column name
        {"frmxz_gys", 0, "无此列", "1", std::nullopt, {}},
        {"frmxz_gys", 0, "欠款", "1", kPartners + " AND wldwb.qkje LIKE ?" + order, {"%1%"}},
        // The trading-partner picker also leaves out flje and num; the customer page has kind 2.
        {"frmxz_wldw", 1, "全部", "a",
         QString(kPartners).replace("=1", "=2") + allGys + order, {"%a%", "%a%"}},
        // The department picker: no order, "全部" without hh.
        {"frmxz_bm", 0, "全部", "x",
         "SELECT * FROM bmxxb WHERE (wldwb_lb.ntext LIKE ? OR wldwb.dwmc LIKE ? OR wldwb.pysz LIKE ? OR "
         "wldwb.qkje LIKE ?)",
         {"%x%", "%x%", "%x%", "%x%"}},
        // The goods picker: "全部" over Visible rows with a width (Vis not consulted); one column
        // by Visible alone.
        {"frmxz_sp", 0, "全部", "k",
         kGoods + " WHERE (wldwb.dwmc LIKE ? OR wldwb.pysz LIKE ? OR wldwb.lxr LIKE ? OR wldwb.qkje LIKE ? OR "
                  "wldwb.lbkey LIKE ?)" + order,
         {"%k%", "%k%", "%k%", "%k%", "%k%"}},
        {"frmxz_sp", 0, "联系人", "k", kGoods + " WHERE wldwb.lxr LIKE ?" + order, {"%k%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.form + " / " + c.condition + " / " + c.keyword).toStdString());
        const auto q = pickerKeywordQuery(pageOf(c.form, c.page), layout, c.condition, c.keyword);
        // The two sides must agree on whether there is a query at all before either optional is
        // dereferenced. A case that expects nothing ends at the next line.
        ASSERT_EQ(q.has_value(), c.sql.has_value());
        if (!q) continue;
        EXPECT_EQ(q->sql, *c.sql);
        EXPECT_EQ(q->params, c.params);
    }
    // No searchable row: "全部" finds nothing.
    const auto none = pickerKeywordQuery(pageOf("frmxz_gys"), {layoutRow(0, "hh", "行号", "")}, "全部", "x");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->sql, kPartners + " AND (1 = 0) ORDER BY lbkey");
}

TEST(PickerQuery, LiveFilterNodeAndShowAll) {
    const print::GridSetRows layout = partnerLayout();
    const PickerPageSpec& gys = pageOf("frmxz_gys");
    // Only under the pysz row's caption, always on wldwb.pysz, begins-with.
    const auto live = pickerLiveQuery(gys, layout, "拼音首字", " hz ");
    ASSERT_TRUE(live);
    EXPECT_EQ(live->sql, kPartners + " AND wldwb.pysz LIKE ? ORDER BY lbkey");
    EXPECT_EQ(live->params, QVariantList{"hz%"});
    EXPECT_FALSE(pickerLiveQuery(gys, layout, "全部", "hz"));
    EXPECT_FALSE(pickerLiveQuery(gys, layout, "名称", "hz"));
    EXPECT_FALSE(pickerLiveQuery(pageOf("frmxz_bm"), layout, "拼音首字", "hz"));  // no live filter
    const auto goodsLive = pickerLiveQuery(pageOf("frmxz_sp"), layout, "拼音首字", "a");
    ASSERT_TRUE(goodsLive);
    // The layout's pysz row names wldwb.pysz, yet the query uses spxxb.pysz. The live column
    // belongs to the page, and the layout only supplies the caption that switches the filter on.
    EXPECT_EQ(goodsLive->sql, kGoods + " WHERE spxxb.pysz LIKE ? ORDER BY lbkey");

    // A child's key starts with its parent's key, so the pattern key0001% takes in the node itself
    // and sub-categories such as key00010001.
    const ListQuery node = pickerNodeQuery(gys, "key0001");
    EXPECT_EQ(node.sql, kPartners + " AND wldwb.lbkey LIKE ? ORDER BY lbkey");
    EXPECT_EQ(node.params, QVariantList{"key0001%"});
    // Show all: the supplier picker requests no order; the trading-partner and goods pickers do.
    EXPECT_EQ(pickerShowAllQuery(gys).sql, kPartners);
    EXPECT_EQ(pickerShowAllQuery(pageOf("frmxz_wldw")).sql, kPartners + " ORDER BY lbkey");
    // For the supplier picker the opening list is ordered while show all is not, so the two
    // queries cannot be merged into one.
    EXPECT_EQ(pickerOpeningQuery(gys).sql, kPartners + " ORDER BY lbkey");
    EXPECT_EQ(pickerShowAllQuery(pageOf("frmxz_sp")).sql, kGoods + " ORDER BY lbkey");
    EXPECT_EQ(pickerShowAllQuery(pageOf("frmxz_bm")).sql, QString("SELECT * FROM bmxxb"));
}

// ---------------------------------------------------------------- the windows

class PickerTest : public testenv::LoggedInTest {
protected:
    db::Connection conn() const { return db::Connection::open(yearDb()); }

    // The name doubles as the category's pinyin, which none of these tests look at.
    void partnerCategory(int dwlx, const QString& key, const QString& name) {
        conn().exec("INSERT INTO wldwb_lb (nkey, ntext, pysz, nexpanded, dwlx) VALUES (?, ?, ?, 0, ?)",
                    {key, name, name, dwlx});
    }
    // The new id is looked up by code and kind, so a code must be unique within its kind for the
    // right row to come back.
    qint64 partner(int dwlx, const QString& key, const QString& code, const QString& name, const QString& pysz,
                   const QVariant& lxr = QVariant(), const QVariant& jhdz = QVariant()) {
        db::Connection c = conn();
        c.exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz, lxr, jhdz) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {dwlx, key, code, name, pysz, lxr, jhdz});
        return c.scalar("SELECT id FROM wldwb WHERE dwbh = ? AND dwlx = ?", {code, dwlx}).toLongLong();
    }
    // Suppliers: 华东 (上海, 杭州) and 华北; one supplier filed under a missing category; a
    // customer category with a supplier category's key.
    void addPartners() {
        partnerCategory(1, "key0001", "华东");
        partnerCategory(1, "key00010001", "上海");
        partnerCategory(1, "key00010002", "杭州");
        partnerCategory(1, "key0002", "华北");
        partnerCategory(2, "key0001", "零售");
        // Contact and address are left null where they are not given, which the searches below
        // depend on. 北京机械 has 上海 in its address, so a search over several columns finds it beside
        // 上海钢铁.
        ids["上海钢铁"] = partner(1, "key00010001", "G001", "上海钢铁", "SHGT", "张三");
        ids["O'Brien 丝绸"] = partner(1, "key00010002", "G002", "O'Brien 丝绸", "OBSC");
        ids["北京机械"] = partner(1, "key0002", "G003", "北京机械", "BJJX", QVariant(), "上海路1号");
        // No category key0009 exists, so the inner join drops this supplier from the lists. It
        // still counts as a row of the table.
        partner(1, "key0009", "G004", "无类别", "WLB");
        ids["零售客户"] = partner(2, "key0001", "K001", "零售客户", "LSKH", "李四");
    }

    // Unit and specification are the same for all goods made here, and the choice test expects
    // these fixed values in the session.
    qint64 goods(const QString& key, const QString& code, const QString& name, const QString& pysz,
                 const QVariant& rkj, const QVariant& ckj, double dqsl = 0) {
        db::Connection c = conn();
        c.exec("INSERT INTO spxxb (lbkey, spbh, spmc, pysz, spdw, ggxh, ysrkj, ysckj, dqsl) "
               "VALUES (?, ?, ?, ?, '个', 'M1', ?, ?, ?)",
               {key, code, name, pysz, rkj, ckj, dqsl});
        return c.scalar("SELECT id FROM spxxb WHERE spbh = ?", {code}).toLongLong();
    }
    void addGoods() {
        conn().exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key0001', '五金', 'WJ', 1)");
        conn().exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key00010001', '螺丝', 'LS', 0)");
        conn().exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key0002', '电料', 'DL', 0)");
        ids["十字螺丝"] = goods("key00010001", "SP001", "十字螺丝", "SZLS", 1.5, 2.25, 1234.5);
        // Null prices make this the record that shows whether a choice overwrites the prices of an
        // earlier one.
        ids["电线"] = goods("key0002", "SP002", "电线", "DX", QVariant(), QVariant(), 0);
        goods("key0009", "SP003", "无类别货品", "WLBHP", 1, 1);
    }

    static ui::Grid* grid(QWidget& w, const char* name = "VSFlexGrid1") { return w.findChild<ui::Grid*>(name); }
    // Row 0 of the grid model is the header, so the data starts at 1 and an empty list has rows()
    // equal to 1.
    static QStringList column(QWidget& w, const QString& key, const char* gridName = "VSFlexGrid1") {
        ui::Grid* g = grid(w, gridName);
        QStringList out;
        for (int r = 1; r < g->gridModel()->rows(); ++r)
            out << g->gridModel()->text(r, g->gridModel()->columnIndex(key));
        return out;
    }
    // Returns the grid's own row number, header counted, as setCurrentCell expects it, or -1 if no
    // row has the value.
    static int rowOf(QWidget& w, const QString& key, const QString& value, const char* gridName = "VSFlexGrid1") {
        ui::Grid* g = grid(w, gridName);
        for (int r = 1; r < g->gridModel()->rows(); ++r)
            if (g->gridModel()->text(r, g->gridModel()->columnIndex(key)) == value) return r;
        return -1;
    }
    // For a control of another class the result is its class name in angle brackets, and for an
    // absent one a marker, so a failed comparison tells which of the two happened instead of
    // crashing on a null pointer.
    static QString text(QWidget& w, const QString& name) {
        QWidget* c = w.findChild<QWidget*>(name);
        if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(c)) return g->title();
        return c ? QStringLiteral("<%1>").arg(c->metaObject()->className()) : QStringLiteral("<missing>");
    }
    static QStringList items(QWidget& w, const QString& comboName) {
        // A missing combo gives an empty list, since the loop tests the pointer first.
        auto* c = w.findChild<QComboBox*>(comboName);
        QStringList out;
        for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // The suffix picks the page of the two-page picker, for example "gys" for cmdcxgys. Under 拼音首字
    // setting the text already runs the live filter, and the click then replaces its list with the
    // keyword query's.
    static void search(QWidget& w, const QString& condition, const QString& keyword, const QString& suffix = "") {
        auto* cond = w.findChild<QComboBox*>("cmbcxtj" + suffix);
        cond->setCurrentIndex(cond->findText(condition));
        w.findChild<QLineEdit*>("txtgjz" + suffix)->setText(keyword);
        w.findChild<QPushButton*>("cmdcx" + suffix)->click();
    }
    static void clickNode(PickerPage* page, const QString& key) {
        // The assertion leaves only this helper, so after a missing node the calling test goes on
        // with the old list.
        QTreeWidgetItem* n = page->tree()->node(key);
        ASSERT_TRUE(n) << key;
        page->tree()->setCurrentItem(n);
        // The click is passed to the page directly, with the item already current, so no mouse
        // position in the tree is needed.
        page->nodeClick(n);
    }

    // Ids of the seeded records by name. Reading a name that was not seeded inserts 0, so the seed
    // helper has to run first.
    QMap<QString, qint64> ids;
};

// The texts of each picker, as the window shows them.
TEST_F(PickerTest, EachPickerShowsItsTexts) {
    struct Case {
        QString form, caption;
        QVector<QPair<QString, QString>> controls;
    };
    // The object names are not uniform. cmdxz is the choice in the single partner and goods
    // pickers but the add button in frmxz_bm, where cmdqd chooses. In frmxz_wldw the search and
    // choice buttons carry the page's suffix.
    const QVector<Case> cases{
        {"frmxz_gys", "选择供应商",
         {{"Label1", "查询条件："}, {"cmdcx", "查询(&Q)"}, {"cmdxs", "显示全部(&L)"}, {"Frame1", "供应商类别"},
          {"Frame2", "供应商信息"}, {"cmdxzdw", "新增供应商(&A)"}, {"cmdxz", "选择(&C)"}, {"cmdtc", "退出(&X)"}}},
        {"frmxz_kh", "选择客户",
         {{"Label1", "查询条件："}, {"cmdcx", "查询(&Q)"}, {"cmdxs", "显示全部(&L)"}, {"Frame1", "客户类别"},
          {"Frame2", "客户信息"}, {"cmdxzdw", "新增客户(&A)"}, {"cmdxz", "选择(&C)"}, {"cmdtc", "退出(&X)"}}},
        {"frmxz_wldw", "选择往来单位",
         {{"Label1_1", "查询条件："}, {"Label1_2", "查询条件："}, {"cmdcxgys", "查询(&Q)"}, {"cmdcxkh", "查询(&Q)"},
          {"cmdxsgys", "显示全部(&L)"}, {"cmdxskh", "显示全部(&L)"}, {"Frame1", "供应商类别"},
          {"Frame2", "供应商信息"}, {"Frame4", "客户类别"}, {"Frame3", "客户信息"}, {"cmdxzgys", "选择(&C)"},
          {"cmdxzkh", "选择(&C)"}, {"cmdtc", "退出(&X)"}, {"cmdtc2", "退出(&X)"}}},
        {"frmxz_sp", "货品选择",
         {{"Label1", "查询条件："}, {"cmdcx", "查询(&Q)"}, {"cmdxs", "显示全部(&L)"}, {"Frame1", "货品类别"},
          {"Frame2", "货品信息"}, {"lblwait", "数据载入中，请稍后..."}, {"cmdxzsp", "新增货品(&A)"},
          {"cmdxz", "选择(&C)"}, {"cmdtc", "退出(&X)"}}},
        {"frmxz_bm", "部门选择",
         {{"Label1", "查询条件："}, {"cmdcx", "查 询"}, {"cmdxz", "新增部门"}, {"cmdsx", "刷 新"},
          {"cmdqd", "选 择"}, {"cmdtc", "退 出"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        // The dialog is never shown here, so these texts must be in place once the constructor has
        // run.
        PickerDialog d(*pickerSpec(c.form));
        EXPECT_EQ(d.objectName(), c.form);
        EXPECT_EQ(d.windowTitle(), c.caption);
        for (const auto& [name, caption] : c.controls) EXPECT_EQ(text(d, name), caption) << name;
    }
    PickerDialog w(*pickerSpec("frmxz_wldw"));
    ASSERT_TRUE(w.tabs());
    EXPECT_EQ(w.tabs()->objectName(), QString("SSTab1"));
    EXPECT_EQ(w.tabs()->tabText(0), QString(" 供 应 商 "));
    EXPECT_EQ(w.tabs()->tabText(1), QString(" 客   户 "));
    // Every grid picker is opened by name.
    for (const char* name : {"frmxz_gys", "frmxz_kh", "frmxz_wldw", "frmxz_sp", "frmxz_bm"})
        EXPECT_TRUE(core::hasPicker(name)) << name;
}

TEST_F(PickerTest, PartnerPickerOpensWithItsKindByCategoryKey) {
    addPartners();
    // Values from an earlier choice are planted to show what opening resets: the name is cleared
    // at once, while the id stays until a new choice is made.
    session::XzDwId = 99;
    session::XzDwmc = "旧单位";
    PickerDialog d(*pickerSpec("frmxz_gys"));
    EXPECT_EQ(session::XzDwmc, QString());
    EXPECT_EQ(session::XzDwId, 99);
    ui::Grid* g = grid(d);
    ASSERT_EQ(g->gridModel()->cols(), 10);
    // The order comes from the category keys, compared as text: key00010001, key00010002, key0002.
    EXPECT_EQ(column(d, "dwmc"), QStringList({"上海钢铁", "O'Brien 丝绸", "北京机械"}));  // no orphan, no customer
    EXPECT_EQ(column(d, "sslb"), QStringList({"上海", "杭州", "华北"}));
    EXPECT_EQ(column(d, "hh"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(d, "jhdz"), QStringList({"", "", "上海路1号"}));
    EXPECT_EQ(column(d, "id"), QStringList({QString::number(ids["上海钢铁"]), QString::number(ids["O'Brien 丝绸"]),
                                            QString::number(ids["北京机械"])}));
    EXPECT_EQ(items(d, "cmbcxtj"), QStringList({"全部", "类别", "供应商编号", "供应商名称", "拼音首字", "联系人",
                                                "联系人手机", "交货地址", "类别编号"}));
    EXPECT_EQ(d.findChild<QComboBox*>("cmbcxtj")->currentText(), QString("全部"));
    PickerPage* p = d.page();
    EXPECT_EQ(p->tree()->currentItem(), p->tree()->rootNode());
    EXPECT_EQ(p->tree()->rootNode()->text(0), QString("供应商类别"));
    EXPECT_FALSE(p->tree()->node("key0001") == nullptr);

    // The customer picker: its own kind only.
    PickerDialog k(*pickerSpec("frmxz_kh"));
    EXPECT_EQ(column(k, "dwmc"), QStringList{"零售客户"});
    EXPECT_EQ(k.page()->tree()->rootNode()->text(0), QString("客户类别"));
}

TEST_F(PickerTest, PartnerPickerNarrowsByNodeKeywordAndTyping) {
    addPartners();
    PickerDialog d(*pickerSpec("frmxz_gys"));
    PickerPage* p = d.page();
    clickNode(p, "key0001");
    EXPECT_EQ(column(d, "dwmc"), QStringList({"上海钢铁", "O'Brien 丝绸"}));  // the node's sub-tree
    clickNode(p, "key00010002");
    EXPECT_EQ(column(d, "dwmc"), QStringList{"O'Brien 丝绸"});
    // The root's key is the common start of the category keys, so clicking it lists all three
    // again. The supplier under the missing category stays out because the join has no row for it.
    clickNode(p, "key");
    EXPECT_EQ(column(d, "dwmc").size(), 3);

    struct Case {
        QString condition, keyword;
        QStringList expected;
    };
    // Under 联系人 an empty keyword still becomes a LIKE, which a null contact does not satisfy.
    // Under 全部 the same keyword lists all three, because one filled column is enough for the OR.
    const QVector<Case> cases{
        {"全部", "上海", {"上海钢铁", "北京机械"}},     // name of one, delivery address of the other
        {"全部", " o'b ", {"O'Brien 丝绸"}},            // quote, case, blanks
        {"供应商名称", "'); DELETE FROM wldwb; --", {}},
        {"联系人", "", {"上海钢铁"}},                   // Null contact left out
        {"全部", "", {"上海钢铁", "O'Brien 丝绸", "北京机械"}},
        {"全部", "零售", {}},                            // customers are not searched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.condition + " / " + c.keyword).toStdString());
        search(d, c.condition, c.keyword);
        EXPECT_EQ(column(d, "dwmc"), c.expected);
    }
    // The five rows are four suppliers, the one without a category included, and one customer. The
    // statement typed as a keyword was compared as text and did not run.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM wldwb").toInt(), 5);
    // A condition whose column the user hid is offered but finds nothing: the grid stays.
    search(d, "全部", "上海");
    search(d, "类别编号", "key");
    EXPECT_EQ(column(d, "dwmc"), QStringList({"上海钢铁", "北京机械"}));

    // Typing filters only under the pinyin column's caption, by the initials' start.
    auto* kw = d.findChild<QLineEdit*>("txtgjz");
    auto* cond = d.findChild<QComboBox*>("cmbcxtj");
    cond->setCurrentIndex(cond->findText("全部"));
    // The condition is 全部, so typing bj does not narrow the list to 北京机械. It keeps the two rows of
    // the last search.
    kw->setText("bj");
    EXPECT_EQ(column(d, "dwmc"), QStringList({"上海钢铁", "北京机械"}));
    cond->setCurrentIndex(cond->findText("拼音首字"));
    kw->setText("sh");
    EXPECT_EQ(column(d, "dwmc"), QStringList{"上海钢铁"});
    kw->setText("GT");  // contained, not at the start
    // One row is the header alone. The filter looks for GT at the start, and SHGT only contains
    // it.
    EXPECT_EQ(d.findChild<ui::Grid*>("VSFlexGrid1")->gridModel()->rows(), 1);
    d.findChild<QPushButton*>("cmdcx")->click();  // the keyword query contains
    EXPECT_EQ(column(d, "dwmc"), QStringList{"上海钢铁"});
    // Show all keeps condition, keyword and node.
    d.findChild<QPushButton*>("cmdxs")->click();
    EXPECT_EQ(column(d, "dwmc").size(), 3);
    EXPECT_EQ(kw->text(), QString("GT"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A key that moves the tree's selection lists the node it reaches, as a click does.
TEST_F(PickerTest, ThePickersTreeListsTheNodeAKeyReaches) {
    addPartners();
    PickerDialog d(*pickerSpec("frmxz_gys"));
    masterdata::CategoryTree* t = d.page()->tree();
    // Down moves over visible items, so the branches must be open for the second step to enter
    // key00010001 rather than go on to key0002.
    t->expandAll();
    t->setFocus();
    t->setCurrentItem(t->rootNode());
    // The steps build on each other from the root: Down twice goes into the first branch, End
    // jumps to the last node and Up returns to the last child of 华东.
    const struct {
        Qt::Key key;
        const char* node;
        QStringList names;
    } steps[] = {
        {Qt::Key_Down, "key0001", {"上海钢铁", "O'Brien 丝绸"}},
        {Qt::Key_Down, "key00010001", {"上海钢铁"}},
        {Qt::Key_End, "key0002", {"北京机械"}},
        {Qt::Key_Up, "key00010002", {"O'Brien 丝绸"}},
    };
    for (const auto& s : steps) {
        QTest::keyClick(t, s.key);
        EXPECT_EQ(t->selectedKey(), QString(s.node));
        EXPECT_EQ(column(d, "dwmc"), s.names) << s.node;
    }
}

TEST_F(PickerTest, PartnerChoiceExitAndCloseBox) {
    addPartners();
    {
        PickerDialog d(*pickerSpec("frmxz_gys"));
        d.show();
        // Making a row current is not a choice yet. The session is filled only by the button
        // below.
        grid(d)->setCurrentCell(rowOf(d, "dwmc", "O'Brien 丝绸"), 3);
        d.findChild<QPushButton*>("cmdxz")->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(session::XzDwmc, QString("O'Brien 丝绸"));
        EXPECT_EQ(session::XzDwId, ids["O'Brien 丝绸"]);
    }
    {
        PickerDialog d(*pickerSpec("frmxz_gys"));
        d.show();
        ui::Grid* g = grid(d);
        const int row = rowOf(d, "dwmc", "北京机械");
        g->setCurrentCell(row, 3);
        // The view's own model has no header row, so grid row n is model row n - 1. Without the
        // subtraction the double click would hit the next record or miss the list.
        const QRect cell = g->visualRect(g->model()->index(row - 1, g->gridModel()->columnIndex("dwmc")));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(session::XzDwmc, QString("北京机械"));
        EXPECT_EQ(session::XzDwId, ids["北京机械"]);
    }
    // Both ways out are tried with a row current, so they would hand over a customer if leaving
    // were mistaken for choosing.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "exit");
        session::XzDwId = 7;
        PickerDialog d(*pickerSpec("frmxz_kh"));
        d.show();
        grid(d)->setCurrentCell(1, 3);
        if (closeBox) d.close();
        else d.findChild<QPushButton*>("cmdtc")->click();
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        EXPECT_EQ(session::XzDwmc, QString());
        EXPECT_EQ(session::XzDwId, 7);
    }
    // No row: the choice does nothing and the picker stays open.
    PickerDialog d(*pickerSpec("frmxz_gys"));
    d.show();
    // The list is empty now, so there is no record that the choice could take.
    search(d, "供应商名称", "无此单位");
    d.findChild<QPushButton*>("cmdxz")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(session::XzDwmc, QString());
    // Through the registry, as the documents open it.
    ui::DialogInterceptor pick([&](QDialog& dlg) {
        EXPECT_EQ(dlg.objectName(), QString("frmxz_kh"));
        grid(dlg)->setCurrentCell(1, 3);
        dlg.findChild<QPushButton*>("cmdxz")->click();
    });
    EXPECT_TRUE(core::runPicker("frmxz_kh", nullptr));
    EXPECT_EQ(session::XzDwmc, QString("零售客户"));
    EXPECT_EQ(session::XzDwId, ids["零售客户"]);
}

TEST_F(PickerTest, PartnerAddRefusesRootAndParentsAndRefillsTheNode) {
    addPartners();
    PickerDialog d(*pickerSpec("frmxz_gys"));
    PickerPage* p = d.page();
    QStringList seen;
    // The callback stands in for the user in the editor. For suppliers it inserts a row behind the
    // dialog's back and then rejects, so the refill must come from the database and not depend on
    // the editor being accepted.
    ui::DialogInterceptor editor([&](QDialog& e) {
        seen << e.objectName() << e.windowTitle() << e.property("Editbz").toString()
             << e.findChild<QLineEdit*>("txtlb")->text();
        if (e.objectName() == "frmjbxx_gysgl_editgys") partner(1, "key00010002", "G005", "杭州新厂", "HZXC");  // as if saved
        e.reject();
    });
    d.findChild<QPushButton*>("cmdxzdw")->click();
    EXPECT_EQ(messages.last(), QString("无法直接在顶级类别下添加供应商！"));
    clickNode(p, "key0001");
    d.findChild<QPushButton*>("cmdxzdw")->click();
    EXPECT_EQ(messages.last(), QString("此类别下已有类别，无法添加！"));
    // Both refusals come before any editor is opened.
    EXPECT_EQ(editor.count(), 0);

    clickNode(p, "key00010002");
    // The search replaces the node's list with 北京机械, while the tree still stands on key00010002.
    // The list after the editor must be that node's again, with the new supplier in it.
    search(d, "全部", "北京");  // the refill after the editor ignores the search
    d.findChild<QPushButton*>("cmdxzdw")->click();
    EXPECT_EQ(editor.count(), 1);
    EXPECT_EQ(seen, QStringList({"frmjbxx_gysgl_editgys", "供应商_新增", "NewAdd", "杭州"}));
    EXPECT_EQ(column(d, "dwmc"), QStringList({"O'Brien 丝绸", "杭州新厂"}));
    // Adding is not choosing: the dialog has not been accepted and the session name stays empty.
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(session::XzDwmc, QString());

    // The customer picker's root message and editor.
    PickerDialog k(*pickerSpec("frmxz_kh"));
    k.findChild<QPushButton*>("cmdxzdw")->click();
    EXPECT_EQ(messages.last(), QString("无法直接在顶级类别下添加客户！"));
    seen.clear();
    // The customers' key0001 is a leaf although the suppliers' key0001 has children, so the
    // sub-category test must look at the picker's own kind.
    clickNode(k.page(), "key0001");
    k.findChild<QPushButton*>("cmdxzdw")->click();
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen.mid(0, 2), QStringList({"frmjbxx_khgl_editkh", "客户_新增"}));
}

// A read-only caller (a document viewed from a report) opens each picker by name without its add
// button; nothing it can press opens an editor. Other callers keep the button.
TEST_F(PickerTest, AReadOnlyCallerIsOfferedNoAddButton) {
    addPartners();
    addGoods();
    const struct {
        const char* picker;
        const char* add;
        const char* node;  // a node that takes new records
    } cases[] = {
        {"frmxz_gys", "cmdxzdw", "key00010001"},
        {"frmxz_kh", "cmdxzdw", "key0001"},
        {"frmxz_sp", "cmdxzsp", "key00010001"},
        {"frmxz_bm", "cmdxz", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        for (const bool readOnly : {true, false}) {
            int editors = 0;
            bool offered = false;
            // The same callback serves the picker and any editor opened from it. An add made
            // inside it opens the editor while the outer call is still running, which re-enters
            // the callback, and the cast tells the two apart.
            ui::DialogInterceptor dlg([&](QDialog& d) {
                auto* p = qobject_cast<PickerDialog*>(&d);
                if (!p) {  // an editor the add opened
                    ++editors;
                    d.reject();
                    return;
                }
                auto* add = p->findChild<QPushButton*>(c.add);
                ASSERT_NE(add, nullptr);
                // isHidden reports whether the button itself was hidden. isVisible would also
                // depend on the picker being on screen.
                offered = !add->isHidden() && add->isEnabled();
                if (c.node) clickNode(p->page(), c.node);
                // The add is tried twice, by calling the page directly and by pressing the button,
                // so hiding the button alone would not pass. With a writable caller each way opens
                // one editor, which gives the 2 below.
                p->page()->addRecord();
                add->click();
                p->reject();
            });
            core::runPicker(c.picker, nullptr, core::PickerOptions{.readOnly = readOnly});
            EXPECT_EQ(offered, !readOnly);
            EXPECT_EQ(editors, readOnly ? 0 : 2);
        }
    }
}

TEST_F(PickerTest, TradingPartnerPickerHasTwoPagesOfTheirOwn) {
    addPartners();
    session::XzDwmc = "旧单位";
    PickerDialog d(*pickerSpec("frmxz_wldw"));
    EXPECT_EQ(session::XzDwmc, QString());
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.tabs()->currentIndex(), 0);
    // Both pages are filled when the dialog opens, not when their tab is first selected.
    EXPECT_EQ(column(d, "dwmc", "VSFlexGrid1"), QStringList({"上海钢铁", "O'Brien 丝绸", "北京机械"}));
    EXPECT_EQ(column(d, "dwmc", "VSFlexGrid2"), QStringList{"零售客户"});
    EXPECT_EQ(d.findChild<masterdata::CategoryTree*>("TreeView2")->rootNode()->text(0), QString("客户类别"));
    EXPECT_EQ(items(d, "cmbcxtjkh").value(0), QString("全部"));
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdxzdw"));  // no add button

    // Searching one page leaves the other alone; the choice reads its own page.
    search(d, "全部", "北京", "gys");
    EXPECT_EQ(column(d, "dwmc", "VSFlexGrid1"), QStringList{"北京机械"});
    EXPECT_EQ(column(d, "dwmc", "VSFlexGrid2"), QStringList{"零售客户"});
    d.show();
    d.tabs()->setCurrentIndex(1);
    d.findChild<ui::Grid*>("VSFlexGrid2")->setCurrentCell(1, 3);
    // The customer page has its own choice button, and it must read the second grid although the
    // first one has rows as well.
    d.findChild<QPushButton*>("cmdxzkh")->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(session::XzDwmc, QString("零售客户"));
    EXPECT_EQ(session::XzDwId, ids["零售客户"]);

    // Each page has an exit button of its own. A new dialog per round also shows that opening
    // clears the name left by the choice above.
    for (const char* exit : {"cmdtc", "cmdtc2"}) {
        PickerDialog e(*pickerSpec("frmxz_wldw"));
        e.show();
        e.findChild<QPushButton*>(exit)->click();
        EXPECT_EQ(e.result(), int(QDialog::Rejected)) << exit;
        EXPECT_EQ(session::XzDwmc, QString()) << exit;
    }
}

TEST_F(PickerTest, GoodsPickerFillsAtFirstActivationBehindTheWaitingText) {
    addGoods();
    // The stock column follows this setting: with 2 decimals 1234.5 is shown as 1,234.50 and zero
    // as 0.00.
    session::SlDecimals = 2;
    session::XzSpmc = "旧货品";
    session::XzSpbh = "OLD";
    session::XzSpId = "5";
    PickerDialog d(*pickerSpec("frmxz_sp"));
    EXPECT_EQ(session::XzSpmc, QString());
    EXPECT_EQ(session::XzSpId, QString("0"));
    // Opening resets the name and the id but not the code, so a caller must not take the code as a
    // sign that something was chosen.
    EXPECT_EQ(session::XzSpbh, QString("OLD"));
    PickerPage* p = d.page();
    EXPECT_EQ(grid(d)->gridModel()->rows(), 1);  // nothing read while loading
    ASSERT_TRUE(p->waitFrame());
    EXPECT_EQ(p->waitFrame()->objectName(), QString("framewait"));
    EXPECT_TRUE(p->waitFrame()->isHidden());
    EXPECT_EQ(p->waitTimer()->interval(), 300);
    EXPECT_EQ(items(d, "cmbcxtj"), QStringList({"货品编号", "货品名称", "拼音首字", "货品单位", "规格型号", "全部"}));
    EXPECT_TRUE(d.findChild<QComboBox*>("cmbcxtj")->isEditable());

    // The waiting text is up while the fill reads the goods.
    bool waitShown = false;
    // A fill may reset the model or insert rows, so both signals are watched. Once the frame has
    // been seen, the flag stays set, because the frame is hidden again by the time activate
    // returns.
    QObject::connect(grid(d)->model(), &QAbstractItemModel::modelReset, [&] {
        waitShown = waitShown || !p->waitFrame()->isHidden();
    });
    QObject::connect(grid(d)->model(), &QAbstractItemModel::rowsInserted, [&] {
        waitShown = waitShown || !p->waitFrame()->isHidden();
    });
    d.show();
    d.activate();
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(p->waitFrame()->isHidden());
    EXPECT_FALSE(p->waitTimer()->isActive());
    EXPECT_EQ(column(d, "spmc"), QStringList({"十字螺丝", "电线"}));
    EXPECT_EQ(column(d, "dqsl"), QStringList({"1,234.50", "0.00"}));
    EXPECT_EQ(column(d, "sslb"), QStringList({"螺丝", "电料"}));
    // A later activation reads nothing again.
    clickNode(p, "key0002");
    d.activate();
    EXPECT_EQ(column(d, "spmc"), QStringList{"电线"});
    // 显示全部 lists everything and selects the root.
    d.findChild<QPushButton*>("cmdxs")->click();
    EXPECT_EQ(column(d, "spmc").size(), 2);
    EXPECT_EQ(p->tree()->currentItem(), p->tree()->rootNode());

    // The waiting text counts up to five points and starts again.
    auto* label = d.findChild<QLabel*>("lblwait");
    QStringList ticks;
    // The label starts with three points, so the four ticks give four, five, none and one.
    for (int i = 0; i < 4; ++i) {
        p->waitTick();
        ticks << label->text();
    }
    EXPECT_EQ(ticks, QStringList({"数据载入中，请稍后....", "数据载入中，请稍后.....", "数据载入中，请稍后",
                                  "数据载入中，请稍后."}));
}

TEST_F(PickerTest, GoodsChoiceHandsOverNoEarlierPrice) {
    addGoods();
    const struct {
        QString name;
        double rkj, ckj;
    } picks[] = {{"十字螺丝", 1.5, 2.25}, {"电线", 0, 0}};
    // The order matters: the priced goods are chosen first, so the second round would still see
    // 1.5 and 2.25 if null prices were skipped instead of written as 0.
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.name.toStdString());
        PickerDialog d(*pickerSpec("frmxz_sp"));
        d.show();
        d.activate();
        grid(d)->setCurrentCell(rowOf(d, "spmc", pick.name), 2);
        d.findChild<QPushButton*>("cmdxz")->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(session::XzSpmc, pick.name);
        EXPECT_EQ(session::XzSpId, QString::number(ids[pick.name]));
        EXPECT_EQ(session::XzSpdw, QString("个"));
        EXPECT_EQ(session::XzGgxh, QString("M1"));
        EXPECT_DOUBLE_EQ(session::XzYsrkj, pick.rkj);
        EXPECT_DOUBLE_EQ(session::XzYsckj, pick.ckj);
    }
    // The code is left by the second choice, and the exit below must keep it.
    EXPECT_EQ(session::XzSpbh, QString("SP002"));
    // Exit: the name empty, the id "0", the rest as the last choice left them.
    PickerDialog d(*pickerSpec("frmxz_sp"));
    d.show();
    d.findChild<QPushButton*>("cmdtc")->click();
    EXPECT_EQ(session::XzSpmc, QString());
    EXPECT_EQ(session::XzSpId, QString("0"));
    EXPECT_EQ(session::XzSpbh, QString("SP002"));
}

TEST_F(PickerTest, GoodsSearchTypingAndAdd) {
    addGoods();
    PickerDialog d(*pickerSpec("frmxz_sp"));
    // The list is filled by activation and not by the constructor. The call works without the
    // dialog being shown, and without it there would be no goods in the grid.
    d.activate();
    search(d, "全部", "螺丝");
    EXPECT_EQ(column(d, "spmc"), QStringList{"十字螺丝"});
    // The code column is searched too and case is ignored, so sp00 finds SP001 and SP002. SP003
    // has no category and stays out.
    search(d, "全部", "sp00");
    EXPECT_EQ(column(d, "spmc").size(), 2);
    // A typed condition that names no column does nothing.
    auto* cond = d.findChild<QComboBox*>("cmbcxtj");
    // Had the search run with this condition, 电 would have left one row. Two rows mean that the
    // query was not made.
    cond->setEditText("无此条件");
    d.findChild<QLineEdit*>("txtgjz")->setText("电");
    d.findChild<QPushButton*>("cmdcx")->click();
    EXPECT_EQ(column(d, "spmc").size(), 2);
    cond->setCurrentIndex(cond->findText("拼音首字"));
    // No button is pressed here: under the pinyin caption a change of the text is enough to
    // filter.
    d.findChild<QLineEdit*>("txtgjz")->setText("sz");
    EXPECT_EQ(column(d, "spmc"), QStringList{"十字螺丝"});

    QStringList seen;
    // The goods are inserted while the editor is open and the editor is then rejected, so the new
    // row can reach the grid only through the refill that follows.
    ui::DialogInterceptor editor([&](QDialog& e) {
        seen << e.objectName() << e.windowTitle() << e.property("Editbz").toString()
             << e.findChild<QLineEdit*>("txtlb")->text();
        goods("key00010001", "SP009", "一字螺丝", "YZLS", 1, 1);
        e.reject();
    });
    d.findChild<QPushButton*>("cmdxzsp")->click();
    EXPECT_EQ(messages.last(), QString("无法直接在顶级类别下添加货品！"));
    clickNode(d.page(), "key0001");
    d.findChild<QPushButton*>("cmdxzsp")->click();
    EXPECT_EQ(messages.last(), QString("此类别下已有类别，无法添加！"));
    EXPECT_EQ(editor.count(), 0);
    clickNode(d.page(), "key00010001");
    d.findChild<QPushButton*>("cmdxzsp")->click();
    EXPECT_EQ(seen, QStringList({"frmjbxx_spgl_editsp", "货品_新增", "NewAdd", "螺丝"}));
    EXPECT_EQ(column(d, "spmc"), QStringList({"十字螺丝", "一字螺丝"}));
    EXPECT_EQ(session::XzSpmc, QString());
}

TEST_F(PickerTest, CategoryPickerShowsOneTreeAndTakesOnlyLeaves) {
    addPartners();
    addGoods();
    // An empty parent means that the kind has no category with children, so that step is left out.
    // The refusal text differs per tree because it names what was to be added.
    struct Case {
        QString bz, root, parent, leaf, leafText, refusal;
    };
    const QVector<Case> cases{
        {"sp", "货品类别", "key0001", "key00010001", "螺丝", "此类别下面还有子类别，请选择子类别后，再添加货品信息！"},
        {"gys", "供应商类别", "key0001", "key0002", "华北", "此类别下面还有子类别，请选择子类别后，再添加供应商信息！"},
        // The customer category key0001 has no customer sub-category (the suppliers' do not count).
        {"kh", "客户类别", "", "key0001", "零售", "此类别下面还有子类别，请选择子类别后，再添加客户信息！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bz.toStdString());
        session::XzLbKey.clear();
        CategoryPicker p(c.bz);
        EXPECT_EQ(p.objectName(), QString("frmxz_lb"));
        EXPECT_EQ(text(p, "cmdxz"), QString("选择(&C)"));
        EXPECT_EQ(text(p, "cmdtc"), QString("退出(&X)"));
        EXPECT_EQ(p.tree()->rootNode()->text(0), c.root);
        EXPECT_EQ(p.tree()->currentItem(), p.tree()->rootNode());
        p.show();
        // Choosing on the root is refused with the same text as on a parent, and the key must stay
        // empty after both.
        p.choose();  // the root is no category
        EXPECT_EQ(messages.last(), c.refusal);
        if (!c.parent.isEmpty()) {
            // Clearing the earlier message makes sure that the text checked next comes from this
            // choice and not from the one on the root.
            messages.clear();
            p.tree()->setCurrentItem(p.tree()->node(c.parent));
            p.choose();
            EXPECT_EQ(messages.last(), c.refusal);
            EXPECT_TRUE(p.isVisible());
        }
        EXPECT_EQ(session::XzLbKey, QString());
        p.tree()->setCurrentItem(p.tree()->node(c.leaf));
        // Return in the tree takes the leaf just as the choice button would, and closes the window
        // as accepted.
        QTest::keyClick(p.tree(), Qt::Key_Return);
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
        EXPECT_EQ(session::XzLbKey, c.leaf);
        EXPECT_EQ(session::XzLbmc, c.leafText);
    }
    // Exit leaves the key as the caller set it.
    session::XzLbKey.clear();
    CategoryPicker p("gys");
    p.show();
    p.findChild<QPushButton*>("cmdtc")->click();
    EXPECT_EQ(session::XzLbKey, QString());
    // Any other bz builds no tree; the choice closes with nothing chosen.
    CategoryPicker none("xx");
    // Even the root is missing for an unknown bz, so code that uses rootNode needs one of the
    // three known values.
    EXPECT_EQ(none.tree()->topLevelItemCount(), 0);
}

// With PICKER_SHOTS set to a folder, each picker is drawn there as a PNG.
TEST_F(PickerTest, Screenshots) {
    const QString dir = qEnvironmentVariable("PICKER_SHOTS");
    // Without the variable the test is reported as skipped, so a normal run writes no files.
    if (dir.isEmpty()) { GTEST_SKIP() << "PICKER_SHOTS not set"; }
    QDir().mkpath(dir);
    addPartners();
    addGoods();
    testenv::addDepartment("BM0001", "生产部");
    testenv::addDepartment("BM0002", "仓储部");
    for (const PickerSpec& s : pickerSpecs()) {
        PickerDialog d(s);
        d.show();
        // The goods picker reads its list on activation, so without this call its picture would
        // show an empty grid.
        d.activate();
        // The department picker has no tree, so the spec is asked before the tree is used.
        if (s.pages[0].tree) d.page()->tree()->expandAll();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dir + "/" + s.formName + ".png"));
        if (d.pageCount() > 1) {
            // The second tab has to be brought to the front and drawn before it can be grabbed.
            // Its picture gets the suffix _2 so that it does not overwrite the first.
            d.tabs()->setCurrentIndex(1);
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().save(dir + "/" + s.formName + "_2.png"));
        }
    }
    // The category picker is not among the picker specs, so the loop does not reach it and it is
    // drawn separately.
    CategoryPicker c("sp");
    c.setWindowTitle("货品类别选择");
    c.show();
    QApplication::processEvents();
    EXPECT_TRUE(c.grab().save(dir + "/frmxz_lb.png"));
}

}  // namespace
