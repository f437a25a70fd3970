/*
 * Drives the goods list window and the dialogs it opens through their own widgets against a test
 * database, checking the grid rows, the message texts and the stored records. A test usually seeds
 * categories and goods, builds the window and calls activate(), because the grid stays empty until
 * the first activation; tree clicks and button clicks then act on the filled grid. A dialog
 * handler has to exist before the call that opens its dialog, and an answer to a message is queued
 * before the call that asks. Session values are set before the window is built. Two tests need no
 * window or database: they check the layout arithmetic and the waiting text alone.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/Shell.h"
#include "core/Commands.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "masterdata/CategoryListWindow.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/CategoryTestSupport.h"
#include "masterdata/MasterSearchDialog.h"
#include "masterdata/category/CategoryEditor.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/CategoryTreeEditor.h"
#include "masterdata/goods/GoodsEditor.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "print/GridReport.h"
#include "support/GridText.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"

using namespace masterdata;
using testenv::addUnit;
using testenv::addWarehouse;

namespace {

// What the goods list shows, written out as the window is worded.
const QString kCaption = QStringLiteral("货品管理");
// The doubled backslash is one character in the label.
const QString kPath = QStringLiteral("路径：基本信息\\货品管理");
const QString kRootText = QStringLiteral("货品类别");
const QString kFindText = QStringLiteral("查找货品");
// Three points at the start; the tests of the waiting text count their ticks from here.
const QString kWait = QStringLiteral("数据载入中，请稍后...");
const QString kAddOnRoot = QStringLiteral("无法直接在顶级类别下添加货品！");
const QString kAddOnFind = QStringLiteral("添加货品时，货品类别不能为查找货品！");
const QString kAddHasChildren = QStringLiteral("此类别下已有类别，无法添加！");
const QString kDeleteQuestion = QStringLiteral("确实要删除你选中的记录吗");
// Two separate refusals: this one comes from the rows per warehouse in ckglb_mx, the next from
// dqsl in the goods row itself. When both are non-zero this one is shown.
const QString kStockNotZero = QStringLiteral("库存数量不为0，无法删除！");
const QString kQuantityNotZero = QStringLiteral("货品数量不为0，无法删除！");

// Expected state of a button, checked once before and once after the first activation.
struct ButtonText {
    const char* name;
    const char* caption;
    bool waitsForFill;  // disabled until the first fill
};
// Captions carry the "&" of the shortcut because text() returns it unprocessed. Only cmdbgsz works
// before the fill.
const ButtonText kButtons[] = {
    {"cmdxglb", "编辑类别(&D)", true}, {"cmdyclb", "隐藏类别(&H)", true}, {"cmdxzsp", "新增货品(&A)", true},
    {"cmdxgsp", "修改货品(&E)", true}, {"cmdscsp", "删除货品(&D)", true}, {"cmdczsp", "查找货品(&Q)", true},
    {"cmdsx", "刷新(&R)", true},       {"cmddy", "打印(&P)", true},       {"cmdtc", "退出(&X)", true},
    {"cmdbgsz", "表格设置(&G)", false},
};

// Adds goods rows to the category helpers of the base fixture. Seeding writes straight to the
// database, so a window that is already filled shows a new row only after something makes it read
// again.
class GoodsListTest : public CategoryTest {
protected:
    // A goods tree three levels deep: 原材料 > 金属 > 钢材, 铝材; 原材料 > 塑料; 成品.
    void threeLevels() {
        // Each level adds four digits to the key of its parent, so the key of a category is the
        // prefix of every key below it: key0001, key00010001, key000100010001. The last argument
        // is stored as nexpanded; the two parents are stored open, which keeps all nodes reachable
        // by arrow keys.
        category(Variant::Goods, "key0001", "原材料", "YCL", true);
        category(Variant::Goods, "key00010001", "金属", "JS", true);
        category(Variant::Goods, "key000100010001", "钢材", "GC");
        category(Variant::Goods, "key000100010002", "铝材", "LC");
        category(Variant::Goods, "key00010002", "塑料", "SL");
        category(Variant::Goods, "key0002", "成品", "CP");
    }
    // A goods row with its stored fields (the rest as given in `more`).
    qint64 goods(const QString& lbkey, const QString& code, const QString& name,
                 const QVariantMap& more = {}) const {
        // The two lists grow together: the n-th "?" of the statement takes the n-th value.
        QStringList cols{"lbkey", "spbh", "spmc"};
        QVariantList values{lbkey, code, name};
        // Defaults are added only for columns the caller left out, since naming a column twice
        // would break the INSERT.
        for (const char* k : {"pysz", "spdw"})
            if (!more.contains(k)) {
                cols << k;
                values << (QString(k) == "pysz" ? QVariant("PY") : QVariant("个"));
            }
        for (auto it = more.begin(); it != more.end(); ++it) {
            cols << it.key();
            values << it.value();
        }
        // The insert and lastInsertId() go through the same connection object, because the id
        // belongs to the connection that inserted.
        db::Connection c = conn();
        // With no extra fields this gives five columns and "?,?,?,?,?". Column names are joined
        // into the text, as only values can be bound.
        c.exec("INSERT INTO spxxb (" + cols.join(",") + ") VALUES (" +
                   QStringList(cols.size(), "?").join(",") + ")",
               values);
        return c.lastInsertId();
    }
    // Goods in 钢材 (two), 铝材 and 成品.
    void someGoods() {
        // Insertion order is the order the tests expect in the whole list: rows 1 and 2 are 钢材,
        // row 3 is LC000001, row 4 is CP000001.
        threeLevels();
        goods("key000100010001", "GC000001", "圆钢");
        goods("key000100010001", "GC000002", "方钢");
        goods("key000100010002", "LC000001", "铝板");
        goods("key0002", "CP000001", "整机");
    }
    static QPushButton* button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(name);
        // A missing button is recorded as a failure but the null pointer is still returned, so the
        // first test asserts on it before reading the caption.
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Data rows only: four codes come back while rows(), which counts the header, is 5.
    static QStringList column(const ui::Grid& g, const QString& key) { return testenv::column(g, key); }
    static QStringList numbers(const ui::Grid& g) { return testenv::firstColumn(g); }
    // Selects the node and then calls the window's click handler directly, so no mouse position is
    // involved. The ASSERT leaves only this helper; the calling test goes on.
    static void click(GoodsListWindow& w, const QString& key) {
        QTreeWidgetItem* n = w.tree()->node(key);
        ASSERT_NE(n, nullptr) << key;
        w.tree()->setCurrentItem(n);
        w.nodeClick(n);
    }
    // The editor shown by the add or modify, handed to `fill`.
    static ui::DialogInterceptor editorHandler(std::function<void(GoodsEditor&)> fill) {
        // The handler holds its own copy of fill, but whatever fill captures by reference must
        // outlive the interceptor. Callers keep the result in a local variable so that it is alive
        // when the dialog opens.
        return ui::DialogInterceptor([fill](QDialog& d) {
            auto* e = qobject_cast<GoodsEditor*>(&d);
            // Leaves the handler when another kind of dialog arrives, before fill could use a null
            // pointer.
            ASSERT_NE(e, nullptr) << d.objectName().toStdString();
            fill(*e);
        });
    }
};

TEST_F(GoodsListTest, LoadsWithItsTreeAndFillsAtTheFirstActivation) {
    someGoods();
    // Construction alone builds the tree, the buttons and the grid's header row; everything
    // checked up to activate() is this unread state.
    GoodsListWindow w;
    EXPECT_EQ(w.objectName(), QString("frmjbxx_spgl"));
    EXPECT_EQ(w.windowTitle(), kCaption);
    EXPECT_EQ(w.findChild<QLabel*>("lblpath")->text(), kPath);
    EXPECT_EQ(w.findChild<QGroupBox*>("Frame1")->title(), QString("货品类别"));
    EXPECT_EQ(w.findChild<QGroupBox*>("Frame2")->title(), QString("货品信息"));
    auto* merge = w.findChild<QCheckBox*>("chkhblb");
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->text(), QString("合并类别"));
    EXPECT_FALSE(merge->isChecked());
    EXPECT_TRUE(merge->isEnabled());
    EXPECT_EQ(w.findChild<QPushButton*>("cmddc"), nullptr);  // the goods list exports nothing
    for (const ButtonText& b : kButtons) {
        ASSERT_TRUE(button(w, b.name));
        EXPECT_EQ(button(w, b.name)->text(), QString(b.caption)) << b.name;
        EXPECT_EQ(button(w, b.name)->isEnabled(), !b.waitsForFill) << b.name;
    }
    auto* wait = w.findChild<QLabel*>("lblwait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->text(), kWait);
    // isHidden() reads the widget's own flag. The window is never shown here, so isVisible() would
    // be false for every child and prove nothing.
    EXPECT_TRUE(w.findChild<QFrame*>("framewait")->isHidden());
    // 300 ms per tick; the test calls waitTick() itself instead of waiting for the timer.
    EXPECT_EQ(w.findChild<QTimer*>("timerwait")->interval(), 300);
    EXPECT_TRUE(w.findChild<QWidget*>("Image1")->isHidden());
    EXPECT_FALSE(w.findChild<QWidget*>("Image2")->isHidden());

    // The tree: the find node first, then the root with its categories; the root selected.
    CategoryTree* t = w.findChild<CategoryTree*>("TreeView1");
    ASSERT_EQ(t, w.tree());
    // The find node and the root stand side by side at the top level; the categories hang under
    // the root.
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(CategoryTree::keyOf(t->topLevelItem(0)), QString("keycz"));
    EXPECT_EQ(t->topLevelItem(0)->text(0), kFindText);
    EXPECT_EQ(t->topLevelItem(1)->text(0), kRootText);
    EXPECT_EQ(t->currentItem(), t->rootNode());
    EXPECT_EQ(t->rootNode()->childCount(), 2);

    // Nothing is read before the first activation; the waiting text keeps its points from one
    // fill to the next.
    w.waitTick();
    // Two ticks take the text from three points to five.
    w.waitTick();
    EXPECT_EQ(wait->text(), QString("数据载入中，请稍后....."));
    ui::Grid& g = *w.grid();
    EXPECT_EQ(g.objectName(), QString("VSFlexGrid1"));
    EXPECT_EQ(g.gridModel()->cols(), 22);
    // The single row is the header.
    EXPECT_EQ(g.gridModel()->rows(), 1);
    EXPECT_EQ(g.gridModel()->colKey(0), QString("hh"));
    EXPECT_GE(w.idColIndex(), 1);
    // The id column is found by its key, not by a fixed position, because the stored layout can
    // move it.
    EXPECT_EQ(g.gridModel()->colKey(w.idColIndex()), QString("id"));
    EXPECT_TRUE(g.colHidden(w.idColIndex()));

    w.activate();
    EXPECT_EQ(column(g, "spbh"), QStringList({"GC000001", "GC000002", "LC000001", "CP000001"}));
    EXPECT_EQ(column(g, "sslb"), QStringList({"钢材", "钢材", "铝材", "成品"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(g.row(), 1);
    for (const ButtonText& b : kButtons) EXPECT_TRUE(button(w, b.name)->isEnabled()) << b.name;
    EXPECT_TRUE(w.findChild<QFrame*>("framewait")->isHidden());
    EXPECT_FALSE(w.waitTimer()->isActive());
    // Five points were left from before the fill, so this tick drops to none. Had the fill reset
    // the text to three points, four would show here.
    w.waitTick();
    EXPECT_EQ(wait->text(), QString("数据载入中，请稍后"));

    // Later activations read nothing.
    goods("key0002", "CP000002", "新机");
    w.activate();
    // Header and four rows; the item just stored would make it 6 if the second activation read
    // again.
    EXPECT_EQ(g.gridModel()->rows(), 5);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GoodsListTest, FillWritesEachColumnByItsKeyInTheSessionsFormats) {
    category(Variant::Goods, "key0001", "原材料", "YCL");
    // The two settings differ from each other, so a column formatted with the wrong one would
    // show: quantities get no decimals, prices get four.
    session::SlDecimals = 0;
    session::JeDecimals = 4;
    // The space at the end of the name is deliberate data: the cell is expected to keep it. An
    // empty QVariant stores Null.
    const qint64 id = goods("key0001", "YCL000001", "圆钢 ",
                            {{"pysz", "YG"}, {"spdw", "根"}, {"ggxh", QVariant()}, {"tm", "690"}, {"sb", "宝"},
                             {"bz", "备注"}, {"dqsl", 1234.4}, {"pjjj", 12.5}, {"sxbj", 2000}, {"xxbj", QVariant()},
                             {"fjsx1", "甲"}, {"fjsx2", "乙"}, {"fjsx3", "丙"}, {"fjsx4", "丁"}});
    // Null is passed explicitly because leaving the column out would let a column default take its
    // place.
    const qint64 other = goods("key0001", "YCL000002", "扁钢", {{"sxbj", QVariant()}});
    // A column keyed by the joined field's own name stays empty.
    conn().exec("UPDATE GridSet SET ColsSign='ntext' WHERE FormName='frmjbxx_spgl' AND ColsSign='kcje'");
    // Built after the layout row is changed, so the grid comes up with a column keyed ntext where
    // kcje stood.
    GoodsListWindow w;
    w.activate();
    const ui::Grid& g = *w.grid();
    ASSERT_EQ(g.gridModel()->rows(), 3);
    // Worked values: 1234.4 with no decimals becomes "1,234." with its point kept, 2000 becomes
    // "2,000.", and 12.5 with four decimals becomes "12.5000". Null gives an empty cell for a text
    // (ggxh) and for a number (xxbj).
    const QMap<QString, QString> expected{
        {"id", QString::number(id)}, {"lbkey", "key0001"}, {"sslb", "原材料"}, {"spmc", "圆钢 "},
        {"spbh", "YCL000001"},       {"pysz", "YG"},       {"spdw", "根"},     {"ggxh", ""},
        {"tm", "690"},               {"sb", "宝"},         {"bz", "备注"},     {"dqsl", "1,234."},
        {"pjjj", "12.5000"},         {"sxbj", "2,000."},   {"xxbj", ""},       {"fjsx1", "甲"},
        {"fjsx2", "乙"},             {"fjsx3", "丙"},      {"fjsx4", "丁"},    {"ntext", ""},
        {"pjsj", ""}};
    // Cells are looked up by column key, so the check holds whatever order the layout gives the
    // columns.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(g.gridModel()->text(1, g.gridModel()->columnIndex(it.key())), it.value()) << it.key();
    EXPECT_EQ(g.gridModel()->text(2, g.gridModel()->columnIndex("id")), QString::number(other));
    EXPECT_EQ(g.gridModel()->text(2, g.gridModel()->columnIndex("sxbj")),
              QString());  // a Null limit is no zero

    // The same query twice gives the same rows; an empty result leaves the header row.
    w.zcx_spxxbsql_wgfz({masterKind(MasterKind::Goods).list.listSql, {}});
    // A fill replaces the rows: after two runs there are still the header and two items, not five
    // rows.
    w.zcx_spxxbsql_wgfz({masterKind(MasterKind::Goods).list.listSql, {}});
    EXPECT_EQ(g.gridModel()->rows(), 3);
    w.zcx_spxxbsql_wgfz({"SELECT spxxb.*, spxxb_lb.ntext,spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb ON "
                         "spxxb.lbkey = spxxb_lb.nkey WHERE 1 = 0", {}});
    EXPECT_EQ(g.gridModel()->rows(), 1);
    // This statement fails in the database. The list is expected to stay at its header row, to
    // hide the waiting frame again and to show no message.
    w.zcx_spxxbsql_wgfz({"SELECT no_such_table", {}});
    EXPECT_EQ(g.gridModel()->rows(), 1);
    EXPECT_TRUE(w.waitFrame()->isHidden());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GoodsListTest, NodeClicksListTheSubTreeAndRefreshTheSelectedNode) {
    someGoods();
    goods("key00030001", "GE000001", "孤儿");  // its category row is missing: never listed
    GoodsListWindow w;
    w.activate();
    const ui::Grid& g = *w.grid();
    // A node lists every item whose category key starts with the node's key: key00010001 takes in
    // both of its leaves but nothing of key00010002. The key of the orphan starts with "key" too,
    // yet it is absent even from the root's list, because the query joins the category table.
    const struct {
        const char* key;
        QStringList codes;
    } cases[] = {
        {"key0001", {"GC000001", "GC000002", "LC000001"}},
        {"key00010001", {"GC000001", "GC000002", "LC000001"}},
        {"key000100010002", {"LC000001"}},
        {"key00010002", {}},
        {"keycz", {}},
        {"key0002", {"CP000001"}},
        {"key", {"GC000001", "GC000002", "LC000001", "CP000001"}},
    };
    for (const auto& c : cases) {
        click(w, c.key);
        EXPECT_EQ(column(g, "spbh"), c.codes) << c.key;
        // Without a data row there is no current row, which the grid reports as -1; otherwise the
        // first data row becomes current.
        EXPECT_EQ(g.row(), c.codes.isEmpty() ? -1 : 1) << c.key;
    }
    click(w, "key000100010001");
    goods("key000100010001", "GC000003", "角钢");
    // The new item is written behind the window's back, so only a fresh read can show it. Three
    // rows, and not the whole list, prove that the refresh keeps to the selected node.
    button(w, "cmdsx")->click();
    EXPECT_EQ(column(g, "spbh"), QStringList({"GC000001", "GC000002", "GC000003"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3"}));
}

// The keyboard selects as the mouse does: each key that moves the tree's selection lists the
// node it reaches, the root and the find node included; a key that moves nothing reads nothing.
TEST_F(GoodsListTest, ArrowKeysInTheTreeListTheNodeTheyReach) {
    someGoods();
    GoodsListWindow w;
    w.activate();
    const ui::Grid& g = *w.grid();
    CategoryTree* t = w.tree();
    // The fill leaves the root current, so the first Down reaches key0001. The steps then follow
    // one another through the open tree: each starts from the node the previous one reached, so
    // their order cannot be changed freely.
    t->setFocus();
    // Shown in turn: 查找货品, 货品类别, 原材料, 金属, 钢材, 铝材, 塑料, 成品.
    const struct {
        Qt::Key key;
        const char* node;
        QStringList codes;
    } steps[] = {
        {Qt::Key_Down, "key0001", {"GC000001", "GC000002", "LC000001"}},
        {Qt::Key_Down, "key00010001", {"GC000001", "GC000002", "LC000001"}},
        {Qt::Key_Down, "key000100010001", {"GC000001", "GC000002"}},
        {Qt::Key_Down, "key000100010002", {"LC000001"}},
        {Qt::Key_Down, "key00010002", {}},
        {Qt::Key_Down, "key0002", {"CP000001"}},
        {Qt::Key_Up, "key00010002", {}},
        {Qt::Key_Home, "keycz", {}},
        {Qt::Key_Down, "key", {"GC000001", "GC000002", "LC000001", "CP000001"}},
        {Qt::Key_Up, "keycz", {}},
        {Qt::Key_End, "key0002", {"CP000001"}},
    };
    for (const auto& s : steps) {
        QTest::keyClick(t, s.key);
        EXPECT_EQ(t->selectedKey(), QString(s.node)) << s.node;
        // The empty lists matter as much as the others: a node without goods has to clear the rows
        // of the node before it.
        EXPECT_EQ(column(g, "spbh"), s.codes) << s.node;
        EXPECT_EQ(numbers(g).size(), s.codes.size()) << s.node;
    }
    // Down on the last node selects nothing new: the grid is not read again.
    goods("key0002", "CP000002", "新机");
    // An item was stored just before the key press, so an unwanted read would show up as a second
    // code.
    QTest::keyClick(t, Qt::Key_Down);
    EXPECT_EQ(column(g, "spbh"), QStringList{"CP000001"});
    // A mouse click lists too, also on the node already selected.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->node("key0002")).center());
    // The item stored earlier appears now, which proves that a click on the node already selected
    // reads again, unlike the Down key above.
    EXPECT_EQ(column(g, "spbh"), QStringList({"CP000001", "CP000002"}));
    // visualItemRect() gives viewport coordinates, so the click is sent to the viewport and not to
    // the tree.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->node("key000100010002")).center());
    EXPECT_EQ(column(g, "spbh"), QStringList{"LC000001"});
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The tree's own selection of the root at its fill is no node event: the grid keeps its rows.
TEST_F(GoodsListTest, TheTreesFillRaisesNoNodeEvent) {
    someGoods();
    GoodsListWindow w;
    w.activate();
    // Leaves one row in the grid, so a listing of the root raised by the tree's fill would be seen
    // as four rows.
    click(w, "key0002");
    // The spy is attached after the click above and therefore counts only what the tree's refill
    // emits.
    QSignalSpy events(w.tree(), &CategoryTree::nodeClicked);
    w.splb_Treefz();
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(w.tree()->currentItem(), w.tree()->rootNode());
    EXPECT_EQ(column(*w.grid(), "spbh"), QStringList{"CP000001"});
}

TEST_F(GoodsListTest, TheSearchDialogFillsTheGridThroughTheListsFill) {
    someGoods();
    GoodsListWindow w;
    w.activate();
    // Starts from a category with one item, so that results from other categories show the search
    // is not limited to the selected node.
    click(w, "key0002");
    const ui::Grid& g = *w.grid();
    QStringList captions;
    QStringList found;
    // The same handler serves both openings of the dialog, from the button and from the find node,
    // and notes the caption each time.
    ui::DialogInterceptor search([&](QDialog& d) {
        auto* s = qobject_cast<MasterSearchDialog*>(&d);
        ASSERT_NE(s, nullptr) << d.objectName().toStdString();
        captions << s->windowTitle();
        EXPECT_EQ(s->sourceForm(), QString("frmjbxx_spgl"));
        EXPECT_EQ(s->sourceGrid(), QString("VSFlexGrid1"));
        auto* condition = s->findChild<QComboBox*>("cmbcxtj");
        auto* keyword = s->findChild<QLineEdit*>("txtgjz");
        condition->setCurrentText("货品名称");
        keyword->setText("钢");
        s->runQuery();
        // Read while the dialog is still open: the query fills the list behind it, without waiting
        // for the dialog to close.
        found = column(g, "spbh");
        // The pinyin column filters as the keyword is typed.
        condition->setCurrentText("拼音首字");
        // No runQuery() this time: setting the text alone has to refill the grid. goods() stores
        // "PY" for these items, so "P" matches all four.
        keyword->setText("P");
        d.reject();
    });
    button(w, "cmdczsp")->click();
    EXPECT_EQ(found, QStringList({"GC000001", "GC000002"}));
    EXPECT_EQ(g.gridModel()->rows(), 5);  // every item's initials begin with P
    EXPECT_EQ(w.tree()->currentItem(), w.tree()->node("key0002"));

    // A double click opens the search only on the find node, with its own caption.
    w.tree()->setCurrentItem(w.tree()->node("key0001"));
    w.treeDoubleClick();
    EXPECT_EQ(search.count(), 1);
    w.tree()->setCurrentItem(w.tree()->node("keycz"));
    w.treeDoubleClick();
    EXPECT_EQ(search.count(), 2);
    EXPECT_EQ(captions, QStringList({"货品查询", "商品查询"}));
    EXPECT_EQ(w.tree()->currentItem(), w.tree()->node("keycz"));
}

TEST_F(GoodsListTest, AddRefusesTheRootTheFindNodeAndCategoriesWithSubCategories) {
    someGoods();
    GoodsListWindow w;
    w.activate();
    int opened = 0;
    // The local variable category hides the fixture's helper of the same name for the rest of this
    // test, so seeding is done before it.
    QString title, category, code;
    // Notes what the editor proposes and rejects it, so nothing is stored and the cases do not
    // change each other's next code.
    auto editor = editorHandler([&](GoodsEditor& e) {
        ++opened;
        title = e.windowTitle();
        category = e.box("txtlb")->text();
        code = e.box("txtspbh")->text();
        EXPECT_EQ(e.editbz(), QString("Add"));
        e.reject();
    });
    // Codes are the prefix of the category and a six-digit number. 塑料 has no goods and starts at
    // SL000001; 钢材 already holds 1 and 2, so GC000003 follows.
    const struct {
        const char* key;
        QString message;  // empty: the editor opens
        const char* code;
    } cases[] = {
        {"key", kAddOnRoot, ""},
        {"keycz", kAddOnFind, ""},
        {"key0001", kAddHasChildren, ""},
        {"key00010001", kAddHasChildren, ""},
        {"key00010002", "", "SL000001"},       // a category without goods
        {"key000100010001", "", "GC000003"},  // the first free number
    };
    for (const auto& c : cases) {
        messages.clear();
        opened = 0;
        // Selecting the node is enough; the add goes by the tree's current node and needs no
        // listing first.
        w.tree()->setCurrentItem(w.tree()->node(c.key));
        button(w, "cmdxzsp")->click();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.key;
            EXPECT_EQ(messages.messages().value(0).icon, ui::Icon::Information);
            EXPECT_EQ(opened, 0) << c.key;
            continue;
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << c.key;
        ASSERT_EQ(opened, 1) << c.key;
        EXPECT_EQ(title, QString("货品_新增"));
        // The editor shows the category by the same text as its node in the tree.
        EXPECT_EQ(category, w.tree()->node(c.key)->text(0));
        EXPECT_EQ(code, QString(c.code));
    }
}

TEST_F(GoodsListTest, SavedGoodsAreAppendedOrPatchedByColumnKey) {
    someGoods();
    addUnit("个");
    GoodsListWindow w;
    w.activate();
    // Lists one category, which makes it visible later that an item saved elsewhere is not
    // appended here.
    click(w, "key000100010001");
    ui::Grid& g = *w.grid();
    ASSERT_EQ(g.gridModel()->rows(), 3);

    // Two items added in a row under the selected category, a third under another one.
    int step = 0;
    // One editor makes all three saves: the answer Yes keeps it open for the next item, No ends
    // the series.
    auto adding = editorHandler([&](GoodsEditor& e) {
        if (e.objectName() != "frmjbxx_spgl_editsp") return;
        for (const QString name : {"角钢", "槽钢"}) {
            e.box("txtspmc")->setText(name);
            e.unitCombo()->setEditText("个");
            e.box("txtsxbj")->setText("10");
            // save() asks its question before it returns, so the answer must be waiting
            // beforehand.
            messages.answer(ui::Answer::Yes);
            e.save();
            ++step;
            // Checked inside the handler, so the row has to be appended at each save and not when
            // the editor closes.
            EXPECT_EQ(g.row(), g.gridModel()->rows() - 1) << "the new row is the current one";
        }
        // The picker hands another category: stored, not appended.
        ui::DialogInterceptor picker([](QDialog& d) {
            auto* p = qobject_cast<CategoryPicker*>(&d);
            ASSERT_NE(p, nullptr);
            p->tree()->setCurrentItem(p->tree()->node("key000100010002"));
            p->choose();
        });
        // Opens a second dialog from within the first and returns only after the picker handler
        // has chosen, so the next line can read the result.
        e.pickCategory();
        // The proposed code follows the new category: LC000001 is taken, hence LC000002.
        EXPECT_EQ(e.box("txtspbh")->text(), QString("LC000002"));
        e.box("txtspmc")->setText("铝管");
        e.unitCombo()->setEditText("个");
        messages.answer(ui::Answer::No);
        e.save();
    });
    button(w, "cmdxzsp")->click();
    EXPECT_EQ(step, 2);
    EXPECT_EQ(messages.texts(), QStringList(3, "添加货品成功,是否继续添加？"));
    EXPECT_EQ(messages.messages().value(0).icon, ui::Icon::Information);
    EXPECT_EQ(messages.messages().value(0).buttons, ui::Buttons::YesNo);
    // LC000002 is missing here although it is stored, because its category is not the one listed.
    EXPECT_EQ(column(g, "spbh"), QStringList({"GC000001", "GC000002", "GC000003", "GC000004"}));
    EXPECT_EQ(column(g, "spmc"), QStringList({"圆钢", "方钢", "角钢", "槽钢"}));
    EXPECT_EQ(column(g, "sslb"), QStringList({"钢材", "钢材", "钢材", "钢材"}));
    EXPECT_EQ(column(g, "lbkey").last(), QString("key000100010001"));
    // Fields left alone in the editor show as 0.00 in an appended row; the 10 typed into sxbj
    // becomes 10.00.
    EXPECT_EQ(column(g, "dqsl").last(), QString("0.00"));
    EXPECT_EQ(column(g, "pjjj").last(), QString("0.00"));
    EXPECT_EQ(column(g, "sxbj").last(), QString("10.00"));
    EXPECT_EQ(column(g, "xxbj").last(), QString("0.00"));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(g.row(), 4);
    // The id cell of the appended row has to hold the id the database gave out, since a later
    // modify or delete goes by this cell. Looking the record up by it proves the link.
    const qint64 added = g.gridModel()->text(4, w.idColIndex()).toLongLong();
    EXPECT_EQ(conn().scalar("SELECT spmc FROM spxxb WHERE id = ?", {added}).toString(), QString("槽钢"));
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM spxxb WHERE spbh = 'LC000002'").toInt(), 1);

    // A change rewrites the current row, leaving its id, quantity and price cells alone.
    conn().exec("UPDATE spxxb SET dqsl = 5 WHERE spbh = 'GC000002'");
    // Column 3 is chosen so that the return to column 0 after the rewrite can be seen.
    g.setCurrentCell(2, 3);
    const QString id2 = g.gridModel()->text(2, w.idColIndex());
    messages.clear();
    auto editing = editorHandler([&](GoodsEditor& e) {
        EXPECT_EQ(e.windowTitle(), QString("货品_修改"));
        EXPECT_EQ(e.spid(), id2.toLongLong());
        e.box("txtspmc")->setText("方钢(新)");
        e.box("txtggxh")->setText("20x20");
        e.save();
    });
    button(w, "cmdxgsp")->click();
    EXPECT_EQ(messages.texts(), QStringList{"修改成功！"});
    EXPECT_EQ(column(g, "spmc"), QStringList({"圆钢", "方钢(新)", "角钢", "槽钢"}));
    EXPECT_EQ(g.gridModel()->text(2, g.gridModel()->columnIndex("ggxh")), QString("20x20"));
    // The row was seeded with "PY"; saving derives the initials from the new name: 方钢(新) gives
    // FG(X).
    EXPECT_EQ(g.gridModel()->text(2, g.gridModel()->columnIndex("pysz")), QString("FG(X)"));
    EXPECT_EQ(g.gridModel()->text(2, w.idColIndex()), id2);
    EXPECT_EQ(g.gridModel()->text(2, g.gridModel()->columnIndex("dqsl")), QString("0.00"));
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 0);
}

// The list widens a number column to its widest number when it is filled and when a saved row
// is written again; the column of codes, digits though they are, stays as laid out.
TEST_F(GoodsListTest, ANumberColumnWidensAtTheFillAndWhenARowIsWrittenAgain) {
    category(Variant::Goods, "key0001", "原材料", "YCL");
    // The price is shown as 1,219,326,234,425.12, and the code has 22 digits. Both are too long
    // for an ordinary column, but only the price may widen its own.
    goods("key0001", "0021234567890123456789", "圆钢", {{"pjjj", 1219326234425.12}});
    GoodsListWindow w;
    w.activate();
    ui::Grid& g = *w.grid();
    const QFontMetrics fm(g.font());
    // Compares the width of the text in row 1, measured in the grid's font, with the room its
    // column offers.
    const auto fits = [&](const char* key) {
        const int col = g.gridModel()->columnIndex(key);
        return g.textRoom(col) >= fm.horizontalAdvance(g.gridModel()->text(1, col));
    };
    const int code = g.gridModel()->columnIndex("spbh");
    EXPECT_TRUE(fits("pjjj")) << g.gridModel()->text(1, g.gridModel()->columnIndex("pjjj")).toStdString();
    // The code must not fit: that confirms the text really is longer than the column, so the
    // unchanged width below means something.
    EXPECT_FALSE(fits("spbh"));
    EXPECT_EQ(g.gridModel()->colWidth(code), 1300);

    // The fill saw no long number in sxbj, so if the column is wide enough after the save, it was
    // the rewriting of the row that widened it.
    g.setCurrentCell(1, 3);
    auto editing = editorHandler([&](GoodsEditor& e) {
        e.box("txtsxbj")->setText("12345678901234");
        e.save();
    });
    button(w, "cmdxgsp")->click();
    ASSERT_EQ(column(g, "sxbj"), QStringList{"12,345,678,901,234.00"});
    EXPECT_TRUE(fits("sxbj"));
    EXPECT_EQ(g.gridModel()->colWidth(code), 1300);
}

TEST_F(GoodsListTest, ModifyNeedsACurrentRowWithAnId) {
    someGoods();
    GoodsListWindow w;
    w.activate();
    auto editor = editorHandler([](GoodsEditor& e) { e.reject(); });
    // The find node lists nothing, so there is no current row for the button or the double click
    // to work on.
    click(w, "keycz");
    button(w, "cmdxgsp")->click();
    w.grid()->dblClick();
    click(w, "key");
    const int id = w.idColIndex();
    const QString first = w.grid()->gridModel()->text(1, id);
    // A row without an id and, below, one whose id is not a number are both passed over in
    // silence. With the two attempts on the empty grid this makes four, and no editor opens.
    w.grid()->gridModel()->setText(1, id, "");
    button(w, "cmdxgsp")->click();
    w.grid()->gridModel()->setText(1, id, "1x");
    button(w, "cmdxgsp")->click();
    EXPECT_EQ(editor.count(), 0);
    w.grid()->gridModel()->setText(1, id, first);
    w.grid()->setCurrentCell(3, 2);
    // dblClick() is a signal and emit expands to nothing, so this is the same call as the earlier
    // one. The difference is the current row, which now has a valid id.
    emit w.grid()->dblClick();
    EXPECT_EQ(editor.count(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GoodsListTest, DeleteRefusesGoodsInUseAndRemovesTheRowOnlyWhenDeleted) {
    someGoods();
    const qint64 ck1 = addWarehouse("CK0001", "一号库");
    const qint64 ck2 = addWarehouse("CK0002", "二号库");
    GoodsListWindow w;
    w.activate();
    click(w, "key000100010001");
    ui::Grid& g = *w.grid();
    const qint64 spid = g.gridModel()->text(1, w.idColIndex()).toLongLong();
    db::Connection c = conn();
    // The handler reads this by reference, so one handler can press Cancel at first and OK later.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // The question is a real QMessageBox and arrives here, while refusals and errors are collected
    // in messages. That is why a delete that succeeds leaves messages empty.
    ui::DialogInterceptor confirm([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString("确认"));
        EXPECT_EQ(box->text(), kDeleteQuestion);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        box->button(answer)->click();
    });
    // Each obstacle is set up, tried and removed again, so the message can only come from that
    // one. The order of the rows is free.
    const struct {
        const char* arrange;  // statements, "?" the goods id
        QString message;
        const char* undo;
    } refusals[] = {
        {"INSERT INTO cgb_mx (spid) VALUES (?)", "采购信息中含有该货品记录，无法删除！", "DELETE FROM cgb_mx"},
        {"INSERT INTO xsb_mx (spid) VALUES (?)", "销售信息中含有该货品记录，无法删除！", "DELETE FROM xsb_mx"},
        {"INSERT INTO jhb_mx (spid) VALUES (?)", "借入借出信息中含有该货品记录，无法删除！", "DELETE FROM jhb_mx"},
        {"INSERT INTO czhb_mx (spid) VALUES (?)", "拆装信息中含有该货品记录，无法删除！", "DELETE FROM czhb_mx"},
        {"INSERT INTO ckdbb_mx (spid) VALUES (?)", "调拨信息中含有该货品记录，无法删除！", "DELETE FROM ckdbb_mx"},
        {"INSERT INTO qckcb (spid, ckid) VALUES (?, 1)", "期初信息中含有该货品记录，无法删除！", "DELETE FROM qckcb"},
        {"UPDATE spxxb SET dqsl = 3 WHERE id = ?", kQuantityNotZero, "UPDATE spxxb SET dqsl = 0"},
    };
    for (const auto& r : refusals) {
        // A value is bound only if the statement has a "?" for it.
        c.exec(r.arrange, QString(r.arrange).contains('?') ? QVariantList{spid} : QVariantList{});
        messages.clear();
        button(w, "cmdscsp")->click();
        EXPECT_EQ(messages.texts(), QStringList{r.message}) << r.arrange;
        // Refusals come before the question: the user is not asked about a delete that cannot
        // happen.
        EXPECT_EQ(confirm.count(), 0);
        c.exec(r.undo);
    }
    // Stock in one of two warehouses refuses, whichever row comes first.
    c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 0), (?, ?, 2)", {ck1, spid, ck2, spid});
    messages.clear();
    button(w, "cmdscsp")->click();
    EXPECT_EQ(messages.texts(), QStringList{kStockNotZero});
    // The warehouse rows stay with quantity 0. Such rows do not block the delete; they are removed
    // together with the goods row.
    c.exec("UPDATE ckglb_mx SET kcsl = 0");

    // Cancel keeps everything; a failing delete keeps the row and says so; OK deletes.
    messages.clear();
    button(w, "cmdscsp")->click();
    EXPECT_EQ(confirm.count(), 1);
    EXPECT_EQ(g.gridModel()->rows(), 3);
    // The trigger makes the database abort any delete from spxxb, which stands in for a failure
    // after the user has said OK.
    c.exec("CREATE TRIGGER no_delete BEFORE DELETE ON spxxb BEGIN SELECT RAISE(ABORT, 'locked'); END");
    answer = QMessageBox::Ok;
    button(w, "cmdscsp")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("操作失败！")) << messages.texts()[0];
    EXPECT_EQ(g.gridModel()->rows(), 3);
    // Both warehouse rows are still there, so a failed delete leaves no half-done work behind.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM ckglb_mx WHERE spid = ?", {spid}).toInt(), 2);
    c.exec("DROP TRIGGER no_delete");
    messages.clear();
    button(w, "cmdscsp")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(column(g, "spbh"), QStringList({"GC000002"}));
    // The remaining item moves up from row 2 and is numbered 1.
    EXPECT_EQ(numbers(g), QStringList({"1"}));
    EXPECT_EQ(c.scalar("SELECT count(*) FROM spxxb WHERE id = ?", {spid}).toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM ckglb_mx WHERE spid = ?", {spid}).toInt(), 0);
    // Cancel, the failed delete and the successful one each asked once.
    EXPECT_EQ(confirm.count(), 3);

    // An empty grid deletes nothing and asks nothing.
    click(w, "keycz");
    button(w, "cmdscsp")->click();
    EXPECT_EQ(confirm.count(), 3);
}

TEST_F(GoodsListTest, ClosedYearDeletesNothingAndStoresNoExpandedState) {
    someGoods();
    // Set before the window is built. The value 0 turns off deleting but not modifying, even after
    // the fill has enabled the other buttons.
    session::OpenYearFlag = 0;
    GoodsListWindow w;
    w.activate();
    EXPECT_FALSE(button(w, "cmdscsp")->isEnabled());
    EXPECT_TRUE(button(w, "cmdxgsp")->isEnabled());
    w.tree()->node("key0002")->setExpanded(true);
    w.tree()->node("key0001")->setExpanded(false);
    // threeLevels() stored 1 for this node. It is collapsed on the screen, and the stored value is
    // expected to stay as it was.
    EXPECT_EQ(conn().scalar("SELECT nexpanded FROM spxxb_lb WHERE nkey = 'key0001'").toInt(), 1);
}

TEST_F(GoodsListTest, ExpandingAndCollapsingStoreTheNodesStateButTheFillDoesNot) {
    threeLevels();
    category(Variant::Goods, "key00020001", "整机", "ZJ");  // the last node: its parent opens
    GoodsListWindow w;
    // Asks the database each time, so it shows what was stored and not what the tree displays.
    auto stored = [&](const char* key) {
        return conn().scalar("SELECT nexpanded FROM spxxb_lb WHERE nkey = ?", {key}).toInt();
    };
    // No activation is needed here: the tree is filled by the constructor. 成品 is open on the
    // screen while 0 is stored for it, since opening it during the fill is not recorded.
    EXPECT_TRUE(w.tree()->node("key0002")->isExpanded());
    EXPECT_EQ(stored("key0002"), 0);
    // From here on a change made outside a fill is stored at once, in both directions.
    w.tree()->node("key00010001")->setExpanded(false);
    EXPECT_EQ(stored("key00010001"), 0);
    w.tree()->node("key00010001")->setExpanded(true);
    EXPECT_EQ(stored("key00010001"), 1);
    w.tree()->node("key0001")->setExpanded(false);
    EXPECT_EQ(stored("key0001"), 0);
    w.tree()->rootNode()->setExpanded(false);
    // The refill takes the open or closed state from the database, so 原材料 comes back closed.
    w.splb_Treefz();
    EXPECT_FALSE(w.tree()->node("key0001")->isExpanded());
    EXPECT_EQ(stored("key0001"), 0);
    EXPECT_EQ(stored("key0002"), 0);
}

TEST_F(GoodsListTest, EditCategoriesFillsTheTreeAgainButKeepsTheGrid) {
    someGoods();
    GoodsListWindow w;
    w.activate();
    click(w, "key000100010001");
    ui::DialogInterceptor treeEditor([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QString("frmjbxx_spgllb"));
        // Stored from inside the handler, as if the user had added a category in the editor. The
        // dialog is then rejected, so the tree has to be filled again however the dialog ends.
        category(Variant::Goods, "key0003", "办公用品", "BGYP");
        d.reject();
    });
    button(w, "cmdxglb")->click();
    EXPECT_EQ(treeEditor.count(), 1);
    ASSERT_NE(w.tree()->node("key0003"), nullptr);
    EXPECT_EQ(w.tree()->currentItem(), w.tree()->rootNode());
    EXPECT_EQ(w.tree()->topLevelItem(0), w.tree()->node("keycz"));
    // The selection has gone back to the root, but the grid still holds the two items of 钢材:
    // filling the tree does not list a node.
    EXPECT_EQ(column(*w.grid(), "spbh"), QStringList({"GC000001", "GC000002"}));
}

TEST_F(GoodsListTest, GridSettingsRefillEverythingAndFindTheIdColumnAgain) {
    someGoods();
    GoodsListWindow w;
    w.activate();
    click(w, "key0002");
    // The saved layout moves the id column to the front and shows it.
    ui::DialogInterceptor settings([&](QDialog& d) {
        auto* s = qobject_cast<print::GridSetDialog*>(&d);
        ASSERT_NE(s, nullptr);
        db::Connection c = conn();
        // First every other column from position 1 on moves up by one, then id takes the free
        // place. Column 0 with the row numbers stays where it is.
        c.exec("UPDATE GridSet SET Cols = Cols + 1 WHERE FormName = 'frmjbxx_spgl' AND Cols >= 1 AND "
               "ColsSign <> 'id'");
        c.exec("UPDATE GridSet SET Cols = 1, Visible = 1, ColWidth = 600 WHERE FormName = 'frmjbxx_spgl' AND "
               "ColsSign = 'id'");
        s->setXg(1);
        d.accept();
    });
    button(w, "cmdbgsz")->click();
    const ui::Grid& g = *w.grid();
    // A remembered index would now point at another column, so it has to be looked up again after
    // the layout is read.
    EXPECT_EQ(w.idColIndex(), 1);
    EXPECT_EQ(g.gridModel()->colKey(1), QString("id"));
    EXPECT_EQ(g.gridModel()->rows(), 5);  // the whole list, whichever node is selected
    const qint64 spid = conn().scalar("SELECT id FROM spxxb WHERE spbh = 'LC000001'").toLongLong();
    qint64 opened = 0;
    ui::DialogInterceptor editor([&](QDialog& d) {
        opened = qobject_cast<GoodsEditor*>(&d)->spid();
        d.reject();
    });
    // Row 3 of the whole list is LC000001. The editor opens the right item only if its id is read
    // from the new column.
    w.grid()->setCurrentCell(3, 0);
    button(w, "cmdxgsp")->click();
    EXPECT_EQ(opened, spid);
    // Leaving the dialog without a save changes nothing.
    ui::DialogInterceptor leave([](QDialog& d) { d.reject(); });
    // The first settings handler is still in scope; the test relies on the newest interceptor
    // taking the dialog, otherwise the layout would be shifted a second time.
    click(w, "key0002");
    button(w, "cmdbgsz")->click();
    // Header and the one item of 成品: the grid keeps the list of the selected node.
    EXPECT_EQ(g.gridModel()->rows(), 2);
}

TEST_F(GoodsListTest, TheTreeHidesAndShowsAndTheCategoryColumnMerges) {
    someGoods();
    GoodsListWindow w;
    w.resize(900, 600);
    w.show();
    // Positions and widths are compared below, so the window must really be laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activate();
    auto* frame1 = w.findChild<QWidget*>("Frame1");
    auto* frame2 = w.findChild<QWidget*>("Frame2");
    // Taken before the tree is hidden, to check that showing it again restores the same place and
    // width.
    const int shownLeft = frame2->x(), shownWidth = frame2->width();
    button(w, "cmdyclb")->click();
    EXPECT_FALSE(w.treeShown());
    EXPECT_TRUE(frame1->isHidden());
    EXPECT_FALSE(w.findChild<QWidget*>("Image1")->isHidden());
    EXPECT_TRUE(w.findChild<QWidget*>("Image2")->isHidden());
    EXPECT_EQ(frame2->x(), frame1->x());
    EXPECT_GT(frame2->width(), shownWidth);
    w.setTreeShown(true);
    EXPECT_FALSE(frame1->isHidden());
    EXPECT_EQ(frame2->x(), shownLeft);
    EXPECT_EQ(frame2->width(), shownWidth);

    ui::Grid& g = *w.grid();
    const int sslb = g.gridModel()->columnIndex("sslb");
    // The column is marked as mergeable from the start; the check box only switches the mode of
    // the whole grid.
    EXPECT_TRUE(g.gridModel()->mergeCol(sslb));
    EXPECT_FALSE(g.gridModel()->mergeCol(g.gridModel()->columnIndex("spmc")));
    w.findChild<QCheckBox*>("chkhblb")->click();
    EXPECT_EQ(g.gridModel()->mergeCells(), ui::MergeMode::Free);
    // Rows 1 and 2 both read 钢材 and join into the range 1 to 2; row 3 with 铝材 stays alone. With
    // the box cleared, row 1 is a range of its own again.
    EXPECT_EQ(g.gridModel()->mergedRange(1, sslb), qMakePair(1, 2));
    EXPECT_EQ(g.gridModel()->mergedRange(3, sslb), qMakePair(3, 3));
    w.findChild<QCheckBox*>("chkhblb")->click();
    EXPECT_EQ(g.gridModel()->mergeCells(), ui::MergeMode::FixedOnly);
    EXPECT_EQ(g.gridModel()->mergedRange(1, sslb), qMakePair(1, 1));
}

TEST(GoodsListLayout, TheDesignedPlacesFollowTheWindowsSize) {
    // Pure arithmetic on the window's width and height, so exact values can be expected without
    // showing anything.
    const CategoryListLayout l = categoryListLayout(13410, 8610, true);
    EXPECT_EQ(l.frame1, QRect(90, 700, 2865, 7310));
    EXPECT_EQ(l.tree, QRect(120, 210, 2625, 6400));
    EXPECT_EQ(l.editCategories.y(), 6750);
    // The frame starts 100 after the right edge of the tree frame: 90 + 2865 + 100 = 3055.
    EXPECT_EQ(l.frame2, QRect(3055, 700, 10155, 6650));
    EXPECT_EQ(l.grid, QRect(90, 210, 9975, 6340));
    EXPECT_EQ(l.add, QRect(3175, 7470, 1215, 420));
    // Buttons on the left stand 1255 apart, a width of 1215 and a gap of 40, so the fourth one is
    // three steps on.
    EXPECT_EQ(l.find.x(), 3175 + 3 * 1255);
    EXPECT_EQ(l.exit.x(), 13410 - 240 - 1215);
    // Counted from the right edge: three button widths, two gaps of 40 and a margin of 240 give
    // 9445.
    EXPECT_EQ(l.refresh.x(), 13410 - 240 - 3 * 1215 - 80);
    EXPECT_EQ(l.image2.x() + l.image2.width(), l.frame2.x());
    const CategoryListLayout hidden = categoryListLayout(13410, 8610, false);
    // Without the tree the frame starts at the left margin of 90 and ends at 13310; with the tree
    // it ends at 3055 + 10155 = 13210.
    EXPECT_EQ(hidden.frame2, QRect(90, 700, 13220, 6650));
    EXPECT_EQ(hidden.image1.x(), 0);
}

// A long fill holds the event loop: the waiting text moves on as its time comes all the same.
TEST_F(GoodsListTest, TheWaitingTextMovesWhileALongFillRuns) {
    someGoods();
    GoodsListWindow w;
    w.show();
    auto* wait = w.findChild<QLabel*>("lblwait");
    // Every moment is a tick's time here, so that a short fill shows the motion.
    w.waitTimer()->setInterval(0);
    // Taken just before activate(), which returns with the grid already filled. A different text
    // afterwards can only come from ticks made during the fill.
    const QString before = wait->text();
    w.activate();
    EXPECT_NE(wait->text(), before);
    EXPECT_EQ(w.grid()->gridModel()->rows(), 5);
    EXPECT_TRUE(w.findChild<QFrame*>("framewait")->isHidden());
}

TEST(GoodsListWaitText, EachTickAddsAPointUpToFiveThenStartsAgain) {
    QString t = QStringLiteral("数据载入中，请稍后...");
    QStringList seen;
    // Each pass feeds the last text back in. From three points it goes to 4, 5 and 0, so the cycle
    // has six texts.
    for (int i = 0; i < 7; ++i) seen << QString::number((t = ui::WaitPanel::nextText(t)).count('.'));
    EXPECT_EQ(seen, QStringList({"4", "5", "0", "1", "2", "3", "4"}));
}

TEST_F(GoodsListTest, PrintsTheShownRowsToPdf) {
    someGoods();
    // Set before printing, because the name is expected in the last line of the printout.
    session::LoginCzyXm = "张三";
    // Makes the test independent of the printers on the machine. The call returns the former
    // probe, which is put back at the end.
    const print::PrinterProbe old = print::setPrinterProbe([] { return true; });
    GoodsListWindow w;
    w.activate();
    click(w, "key000100010001");
    const QString path = programDir() + "/goods.pdf";
    // Printing is started through the window's own button, so the checks for rows and for a
    // printer are part of what is tested.
    auto print = [&] { return testenv::printToPdf(path, [&] { button(w, "cmddy")->click(); }); };
    const testenv::PdfPrintout out = print();
    ASSERT_EQ(out.previews, 1);
    bool ok = false;
    // The cells of a printed row run together without separators, which is why the expected lines
    // below are one string each.
    const QStringList lines = out.flatLines(&ok);
    ASSERT_TRUE(ok);
    // Gives the first line that contains the text, or an empty string if there is none; the check
    // for LC000001 uses the latter.
    auto line = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.contains(start)) return l;
        return QString();
    };
    // The title, the printed columns of the shown rows, the operator.
    EXPECT_EQ(line("货品管理"), QString("货品管理"));
    EXPECT_EQ(line("货品编号"), QString("所属类别货品编号货品名称货品单位规格型号总数量平均进价"));
    // The empty ggxh leaves no trace between 个 and the two numbers, 0.00 and 0.00.
    EXPECT_EQ(line("GC000001"), QString("钢材GC000001圆钢个0.000.00"));
    EXPECT_EQ(line("GC000002"), QString("钢材GC000002方钢个0.000.00"));
    EXPECT_EQ(line("LC000001"), QString());
    EXPECT_TRUE(line("制单人").contains("制单人：张三"));

    // No data row: nothing; no printer: the list's message.
    click(w, "keycz");
    // Nothing is printed and nothing is said: the last check of messages finds only the text about
    // the printer.
    EXPECT_EQ(print().previews, 0);
    print::setPrinterProbe([] { return false; });
    // Rows are needed again here, since an empty list would end the print without the message
    // about the printer.
    click(w, "key");
    EXPECT_EQ(print().previews, 0);
    EXPECT_EQ(messages.texts(), QStringList{"您还没有安装打印机！"});
    print::setPrinterProbe(old);
}

TEST_F(GoodsListTest, TheMenuOpensOneGoodsList) {
    app::MainWindow main;
    main.show();
    ASSERT_TRUE(core::hasCommand("jbxx_spgl"));
    ASSERT_TRUE(core::runCommand("jbxx_spgl", &main));
    QWidget* first = app::findChildForm(&main, "frmjbxx_spgl");
    ASSERT_NE(qobject_cast<GoodsListWindow*>(first), nullptr);
    // The activation arrives through the event loop, so the test polls for it instead of checking
    // once.
    QTRY_VERIFY(static_cast<GoodsListWindow*>(first)->activated());
    // The second run must bring back the window that is already open; comparing pointers shows
    // that no new one was made.
    core::runCommand("jbxx_spgl", &main);
    EXPECT_EQ(app::findChildForm(&main, "frmjbxx_spgl"), first);
    for (const char* editor : {"frmjbxx_spgllb", "frmjbxx_gysgllb", "frmjbxx_khgllb"}) {
        // The command opens a modal dialog, so the handler is in place first and closes it,
        // otherwise runCommand() would not return.
        ui::DialogInterceptor shown([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString(editor));
            d.reject();
        });
        EXPECT_TRUE(core::runCommand(editor, &main)) << editor;
        EXPECT_EQ(shown.count(), 1);
    }
}

// The user's road: a three-level tree with prefixes built in the tree editor, goods added with
// proposed codes, a category moved with its goods, the stock per warehouse, a search, and the
// refusals met on the way.
TEST_F(GoodsListTest, AUserBuildsTheTreeAddsGoodsAndMovesACategoryWithItsGoods) {
    addUnit("根");
    GoodsListWindow w;
    w.activate();
    struct NewCategory {
        const char* parent;
        const char* name;
        const char* prefix;
    };
    // Input waiting for the next category editor: add() puts an entry in, the dialog handler takes
    // the first one out.
    QVector<NewCategory> pending;
    std::function<void(CategoryTreeEditor&)> inTreeEditor;
    // Serves the tree editor and the category editor opened from it, so it is entered a second
    // time while the first call is still running. inTreeEditor is read by reference, which lets a
    // later step give the tree editor another script.
    ui::DialogInterceptor dialogs([&](QDialog& d) {
        if (auto* t = qobject_cast<CategoryTreeEditor*>(&d)) {
            inTreeEditor(*t);
            d.reject();
        } else if (auto* c = qobject_cast<CategoryEditor*>(&d)) {
            // A category editor nobody prepared for means that an expected refusal did not happen.
            ASSERT_FALSE(pending.isEmpty());
            // insert() types at the cursor and keeps what the box already holds, while setText()
            // replaces the prefix.
            c->nameBox()->insert(pending.first().name);
            c->prefixBox()->setText(pending.first().prefix);
            pending.removeFirst();
            c->ok();
        } else {
            ADD_FAILURE() << d.objectName().toStdString();
            d.reject();
        }
    });
    // The entry is queued before addCategory(), because the editor opens and is filled in within
    // that call.
    auto add = [&](CategoryTreeEditor& t, const char* parentKey, const char* name, const char* prefix) {
        t.tree()->setCurrentItem(t.tree()->node(parentKey));
        pending.append({parentKey, name, prefix});
        t.addCategory();
    };
    // Parents come before their children, and the order sets the keys: the first category under
    // the root becomes key0001, the next one key0002. The rest of the test relies on these keys.
    inTreeEditor = [&](CategoryTreeEditor& t) {
        add(t, "key", "原材料", "YCL");
        add(t, "key0001", "金属", "JS");
        add(t, "key00010001", "钢材", "GC");
        add(t, "key00010001", "铝材", "LC");
        add(t, "key", "成品", "CP");
    };
    button(w, "cmdxglb")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    ASSERT_NE(w.tree()->node("key000100010002"), nullptr);
    EXPECT_EQ(w.tree()->node("key000100010002")->text(0), QString("铝材"));
    EXPECT_EQ(w.tree()->currentItem(), w.tree()->rootNode());

    // Goods are added under the leaves, their codes proposed from the prefix.
    const struct {
        const char* key;
        QStringList names;
        QStringList codes;
    } adds[] = {{"key000100010001", {"圆钢", "方钢"}, {"GC000001", "GC000002"}},
                {"key000100010002", {"铝板"}, {"LC000001"}}};
    {
        // Lives only in this block, so the later modify meets its own handler.
        ui::DialogInterceptor goodsEditor([&](QDialog& d) {
            auto* g = qobject_cast<GoodsEditor*>(&d);
            ASSERT_NE(g, nullptr);
            // Finds the script for the category the editor was opened on; that key has to be one
            // listed in adds.
            const auto& a = *std::find_if(std::begin(adds), std::end(adds),
                                          [&](const auto& x) { return g->categoryKey() == x.key; });
            for (int i = 0; i < a.names.size(); ++i) {
                // Checked before each save: after the answer Yes the same editor has to propose
                // the next number.
                EXPECT_EQ(g->box("txtspbh")->text(), a.codes[i]);
                g->box("txtspmc")->setText(a.names[i]);
                g->unitCombo()->setEditText("根");
                // Yes while names remain, No at the last one. For 钢材 that is Yes after 圆钢 and No
                // after 方钢, which ends the adding.
                messages.answer(i + 1 < a.names.size() ? ui::Answer::Yes : ui::Answer::No);
                g->save();
            }
        });
        for (const auto& a : adds) {
            click(w, a.key);
            button(w, "cmdxzsp")->click();
            EXPECT_EQ(column(*w.grid(), "spbh"), a.codes);
        }
        // Each refusal of the add, with its message.
        const struct {
            const char* key;
            QString message;
        } refusals[] = {{"key", kAddOnRoot}, {"keycz", kAddOnFind}, {"key00010001", kAddHasChildren}};
        for (const auto& r : refusals) {
            messages.clear();
            w.tree()->setCurrentItem(w.tree()->node(r.key));
            button(w, "cmdxzsp")->click();
            EXPECT_EQ(messages.texts(), QStringList{r.message});
        }
        // One editor for each of the two leaves; the three refusals opened none.
        EXPECT_EQ(goodsEditor.count(), 2);
    }

    // In the tree editor: the category refusals, then 金属 dragged onto 成品 with its goods.
    QStringList refusedTexts;
    inTreeEditor = [&](CategoryTreeEditor& t) {
        messages.clear();
        t.tree()->setCurrentItem(t.tree()->node("key000100010001"));
        t.addCategory();
        t.tree()->setCurrentItem(t.tree()->node("key00010001"));
        t.deleteCategory();
        t.tree()->setCurrentItem(t.tree()->node("key000100010002"));
        t.deleteCategory();
        // Copied before the move, so the list holds the three refusals and nothing the move itself
        // may report.
        refusedTexts = messages.texts();
        // Calls the drop directly instead of simulating a drag with the mouse.
        t.dropNode(t.tree()->node("key00010001"), t.tree()->node("key0002"));
    };
    button(w, "cmdxglb")->click();
    EXPECT_EQ(refusedTexts, QStringList({"此类别下已有货品，无法添加！", "该类别下有子类别，无法删除！",
                                         "该类别下有货品，无法删除！"}));
    // 金属 gets a new key under 成品 and its children keep their last four digits: key000100010001
    // becomes key000200010001. The goods must follow in lbkey, or the joined list would lose them.
    ASSERT_NE(w.tree()->node("key000200010001"), nullptr);
    EXPECT_EQ(w.tree()->node("key000200010001")->text(0), QString("钢材"));
    EXPECT_EQ(w.tree()->node("key00010001"), nullptr);
    click(w, "key0002");
    EXPECT_EQ(column(*w.grid(), "spbh"), QStringList({"GC000001", "GC000002", "LC000001"}));
    EXPECT_EQ(column(*w.grid(), "lbkey"),
              QStringList({"key000200010001", "key000200010001", "key000200010002"}));
    click(w, "key0001");
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1);

    // The stock of 圆钢 per warehouse; a goods item holding stock is not deleted.
    const qint64 ck1 = addWarehouse("CK0001", "一号库");
    const qint64 ck2 = addWarehouse("CK0002", "二号库");
    const qint64 spid = conn().scalar("SELECT id FROM spxxb WHERE spbh = 'GC000001'").toLongLong();
    conn().exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 30), (?, ?, 12)", {ck1, spid, ck2, spid});
    // Set to 30 + 12 by hand, because the rows above are inserted directly and nothing else
    // updates the total.
    conn().exec("UPDATE spxxb SET dqsl = 42 WHERE id = ?", {spid});
    click(w, "key000200010001");
    QStringList stock;
    QString total;
    ui::DialogInterceptor edit([&](QDialog& d) {
        auto* g = qobject_cast<GoodsEditor*>(&d);
        ASSERT_NE(g, nullptr);
        // Row 0 is the header; column 2 holds the warehouse name and column 3 its stock.
        for (int r = 1; r < g->stockGrid()->gridModel()->rows(); ++r)
            stock << g->stockGrid()->gridModel()->text(r, 2) + ":" + g->stockGrid()->gridModel()->text(r, 3);
        total = g->box("txtzsl")->text();
        d.reject();
    });
    button(w, "cmdxgsp")->click();
    EXPECT_EQ(stock, QStringList({"一号库:30.00", "二号库:12.00"}));
    EXPECT_EQ(total, QString("42.00"));
    messages.clear();
    button(w, "cmdscsp")->click();
    // dqsl is 42 as well, so this also fixes the order of the checks: the stock per warehouse is
    // reported first.
    EXPECT_EQ(messages.texts(), QStringList{kStockNotZero});

    // The search finds by name over every category.
    ui::DialogInterceptor search([&](QDialog& d) {
        auto* s = qobject_cast<MasterSearchDialog*>(&d);
        ASSERT_NE(s, nullptr);
        s->findChild<QComboBox*>("cmbcxtj")->setCurrentText("货品名称");
        s->findChild<QLineEdit*>("txtgjz")->setText("板");
        s->runQuery();
        d.reject();
    });
    button(w, "cmdczsp")->click();
    // The selected node is 钢材, yet an item of 铝材 is found: the search ignores the tree.
    EXPECT_EQ(column(*w.grid(), "spmc"), QStringList({"铝板"}));
}

// Pictures of the list and of both editor pages, into the folder CKGL_SCREENSHOT_DIR names.
class GoodsScreenshotTest : public GoodsListTest {
protected:
    void SetUp() override {
        // Skipping before the base SetUp() avoids preparing a database for nothing; after the skip
        // the test body does not run.
        if (qEnvironmentVariableIsEmpty("CKGL_SCREENSHOT_DIR")) { GTEST_SKIP() << "CKGL_SCREENSHOT_DIR not set"; }
        GoodsListTest::SetUp();
    }
};

TEST_F(GoodsScreenshotTest, ListWithItsTreeAndBothEditorPages) {
    const QByteArray dir = qgetenv("CKGL_SCREENSHOT_DIR");
    someGoods();
    const qint64 ck1 = addWarehouse("CK0001", "一号库");
    const qint64 ck2 = addWarehouse("CK0002", "二号库");
    const qint64 spid = conn().scalar("SELECT id FROM spxxb WHERE spbh = 'GC000001'").toLongLong();
    // Fills the fields that other tests leave empty, so the pictures show a complete item.
    conn().exec("UPDATE spxxb SET dqsl = 150, pjjj = 4.2, ysrkj = 4.5, ysckj = 6, sxbj = 500, xxbj = 20, "
                "ggxh = 'Φ20', tm = '6901234567890', sb = '宝钢', bz = '常用' WHERE id = ?", {spid});
    // 100 + 50 matches the 150 stored as dqsl above, so list and stock page agree.
    conn().exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 100), (?, ?, 50)", {ck1, spid, ck2, spid});
    addUnit("个");
    addUnit("根");
    GoodsListWindow w;
    w.resize(1100, 640);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activate();
    w.findChild<QCheckBox*>("chkhblb")->click();
    // The folder must exist already, since saving a picture does not create one.
    const QDir out(QString::fromLocal8Bit(dir));
    w.grab().save(out.filePath("goods_list.png"));
    // Opened directly and without a modal loop, so the test can take its picture. The title is set
    // by hand, as the list is not involved.
    GoodsEditor e("Edit", spid, {}, &w);
    e.setWindowTitle("货品_修改");
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    e.grab().save(out.filePath("goods_editor_basic.png"));
    // Switches to the second page, the stock; the editor stays open between the two pictures.
    e.pages()->setCurrentIndex(1);
    e.grab().save(out.filePath("goods_editor_stock.png"));
}

}  // namespace
