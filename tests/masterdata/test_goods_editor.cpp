/*
 * Drives the goods editor dialog and checks its widgets, messages, dialog result and stored rows.
 * The database tests arrange categories, goods and stock through a direct connection, build a
 * GoodsEditor from a mode string, a goods id and the opener's context, then fill boxes and call
 * save() as a user would. A second fixture works without a database and looks at keys, focus and
 * number formatting. Message answers are set before the save that asks for them, and the session's
 * decimal places before the formatting that uses them. A recording list stands in for the goods
 * list to show which records the editor hands back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "ui/TextBoxBehaviour.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/SimpleEditor.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/goods/GoodsEditor.h"
#include "support/BoxText.h"
#include "support/KeyNav.h"
#include "ui/Grid.h"

using namespace masterdata;
using testenv::addUnit;
using testenv::addWarehouse;

namespace {

// The editor's texts as it is worded.
const QString kDesignCaption = QStringLiteral("商品编辑");
// The editor keeps this as the last item of the unit combo, so the tests reach it as index count()
// - 1.
const QString kNewUnit = QStringLiteral("添加新单位...");
// Expected both for a goods id with no row and for goods whose category row is missing.
const QString kGone = QStringLiteral("该货品已被网络上其他用户删除！");
// The comma here is the narrow ASCII one, while the other messages use full-width punctuation. The
// tests compare texts exactly, so that difference has to be kept.
const QString kAskAnother = QStringLiteral("添加货品成功,是否继续添加？");
// Shared by two paths: the category picker refusing a node, and an Add save whose category gained
// a sub-category after the editor opened.
const QString kPickRefusal = QStringLiteral("此类别下面还有子类别，请选择子类别后，再添加货品信息！");

// One text box with the label that belongs to it, both given by object name because the names do
// not always match: txtrkj goes with Label5, for example.
struct BoxText {
    const char* box;
    const char* label;
    const char* caption;  // design caption
    // -1 means that the length is not checked for this box.
    int maxLength;
    int page;  // -1 above the pages
};
// The captions are compared character for character, including the padding blanks inside the
// two-character ones and the full-width colon at the end.
const BoxText kBoxTexts[] = {
    {"txtspbh", "lblspbh", "货品编号：", 50, -1},    {"txtspmc", "lblspmc", "货品名称：", 50, -1},
    {"txtlb", "lbllb", "所属类别：", -1, 0},         {"txtpysz", "lblpysz", "拼音首字：", 50, 0},
    {"txtggxh", "lblggxh", "规格型号：", 50, 0},     {"txttm", "lbltm", "条    码：", 50, 0},
    {"txtsb", "lblsb", "商    标：", 50, 0},         {"txtbz", "lblbz", "备    注：", 250, 0},
    {"Text1", "Label1", "附加属性1：", 50, 0},       {"Text2", "Label2", "附加属性2：", 50, 0},
    {"Text3", "Label3", "附加属性3：", 50, 0},       {"Text4", "Label4", "附加属性4：", 50, 0},
    {"txtrkj", "Label5", "预设入库价：", 50, 1},     {"txtckj", "Label8", "预设出库价：", 50, 1},
    {"txtsxbj", "lblsxbj", "上限报警：", 50, 1},     {"txtxxbj", "lblxxbj", "下限报警：", 50, 1},
    {"txtzsl", "lblzsl", "总数量：", -1, 1},
};

// A logged-in session with goods categories, goods and stock arranged directly.
class GoodsEditorTest : public testenv::LoggedInTest {
protected:
    // Each call opens a connection of its own, so a check reads what has reached the database and
    // not some state held by the editor.
    db::Connection conn() const { return db::Connection::open(yearDb()); }
    void category(const QString& key, const QString& name, const QVariant& prefix) const {
        conn().exec("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES (?, ?, ?)", {key, name, prefix});
    }
    // 原材料 (key0001) > 钢材 (key00010001, prefix GC); 成品 (key0002, prefix CP).
    void categories() const {
        // The tree lies in the keys: a child's key is the parent's key plus four more digits, so
        // key00010001 sits under key0001.
        category("key0001", "原材料", "YCL");
        category("key00010001", "钢材", "GC");
        category("key0002", "成品", "CP");
    }
    // Inserts a goods row and returns its id. Five columns have defaults, and `more` overrides or
    // extends them: {"spmc", "圆钢"} replaces the default name, while {"dqsl", 5} adds a sixth
    // column. The keys of `more` go into the SQL text as they are, so they must be real column
    // names of spxxb.
    qint64 goods(const QString& lbkey, const QString& code, const QVariantMap& more = {}) const {
        QStringList cols{"lbkey", "spbh", "spmc", "pysz", "spdw"};
        QVariantList values{lbkey, code, "货品" + code, "HP", "个"};
        for (auto it = more.begin(); it != more.end(); ++it) {
            const int at = cols.indexOf(it.key());
            // cols and values run in parallel. A default is overwritten in place so that its
            // column is not listed twice in the INSERT.
            if (at >= 0) values[at] = it.value();
            else {
                cols << it.key();
                values << it.value();
            }
        }
        // Insert and lastInsertId() share this one connection, because the last id belongs to the
        // connection that made the insert. Two calls of conn() would ask a fresh connection that
        // has inserted nothing.
        db::Connection c = conn();
        // One placeholder is written per column, so the statement grows with the extra columns:
        // six columns give six question marks.
        c.exec("INSERT INTO spxxb (" + cols.join(",") + ") VALUES (" + QStringList(cols.size(), "?").join(",") + ")",
               values);
        return c.lastInsertId();
    }
    // The column name is pasted into the statement because SQL cannot bind an identifier as a
    // parameter; the id is bound normally.
    QVariant stored(qint64 id, const char* column) const {
        return conn().scalar(QString("SELECT %1 FROM spxxb WHERE id = ?").arg(column), {id});
    }
    // Builds the opener's context: category key, category text and, where a test wants one, the
    // list to be told about changes. The tests declare the list before the editor, so it outlives
    // the editor that holds the pointer.
    static GoodsEditorContext on(const QString& key, const QString& text, GoodsListSink* list = nullptr) {
        return {key, text, list};
    }
};

// A list that records what the editor asks of it.
class RecordingList : public GoodsListSink {
public:
    // What the editor is told when it asks which category the list shows. Tests change it between
    // saves to decide whether a new item belongs in the list.
    QString selected;
    // Records in the order received, so sizes count the calls and a call that should not happen
    // shows up as an extra element.
    QVector<Record> appended, patched;
    QString selectedCategoryKey() const override { return selected; }
    void appendGoods(const Record& r) override { appended << r; }
    void patchCurrentGoods(const Record& r) override { patched << r; }
};

TEST_F(GoodsEditorTest, OpensWithItsPagesFieldsAndDesignCaptions) {
    categories();
    addUnit("箱");
    addUnit("个");
    // Without the goods list's layout every label keeps its design caption.
    conn().exec("DELETE FROM GridSet WHERE FormName = 'frmjbxx_spgl'");
    GoodsEditor e("Add", 0, on("key00010001", "钢材"));
    EXPECT_EQ(e.objectName(), QString("frmjbxx_spgl_editsp"));
    EXPECT_EQ(e.windowTitle(), kDesignCaption);
    ASSERT_EQ(e.pages()->objectName(), QString("SSTab1"));
    ASSERT_EQ(e.pages()->count(), 2);
    EXPECT_EQ(e.pages()->tabText(0), QString("基本信息"));
    EXPECT_EQ(e.pages()->tabText(1), QString("库存信息"));
    EXPECT_EQ(e.pages()->currentIndex(), 0);
    for (const BoxText& b : kBoxTexts) {
        QLineEdit* box = e.findChild<QLineEdit*>(b.box);
        ASSERT_NE(box, nullptr) << b.box;
        EXPECT_EQ(e.findChild<QLabel*>(b.label)->text(), QString(b.caption)) << b.label;
        // The category and the total quantity carry -1 and are skipped; the user does not type
        // into either of them.
        if (b.maxLength > 0) { EXPECT_EQ(ui::maxChars(box), b.maxLength) << b.box; }
        const bool onPage = b.page >= 0;
        // A box on a page may sit in a nested container, so any depth below the page counts. The
        // code and name boxes above the pages must be direct children of the dialog.
        EXPECT_EQ(onPage ? e.pages()->widget(b.page)->isAncestorOf(box) : box->parentWidget() == &e, true) << b.box;
    }
    EXPECT_EQ(e.findChild<QLabel*>("lbldw")->text(), QString("货品单位："));
    EXPECT_FALSE(e.box("txtlb")->isEnabled());
    EXPECT_TRUE(e.box("txtzsl")->isReadOnly());
    EXPECT_EQ(e.findChild<QPushButton*>("cmdxz")->text(), QString(">"));
    EXPECT_EQ(e.okButton()->text(), QString("确 定(&O)"));
    EXPECT_TRUE(e.okButton()->isEnabled());
    auto* exit = e.findChild<QPushButton*>("cmdtc");
    EXPECT_EQ(exit->text(), QString("退 出(&X)"));
    EXPECT_EQ(exit->toolTip(), QString("退出商品信息窗口"));
    // In a QDialog, Return presses the default button. Neither button is one here, as Return is
    // used to move from field to field.
    EXPECT_FALSE(e.okButton()->isDefault());
    EXPECT_FALSE(exit->isDefault());

    // Units in name order, then the item that adds one; nothing chosen.
    QComboBox* unit = e.unitCombo();
    EXPECT_EQ(unit->objectName(), QString("cmbspdw"));
    EXPECT_TRUE(unit->isEditable());
    QStringList items;
    for (int i = 0; i < unit->count(); ++i) items << unit->itemText(i);
    EXPECT_EQ(items.last(), kNewUnit);
    // The two units arranged above plus the item that adds one.
    EXPECT_EQ(items.size(), 3);
    EXPECT_TRUE(unit->currentText().isEmpty());

    // The stock grid: a hidden id column and three of 2000 twips, headings centred.
    const ui::Grid* g = e.stockGrid();
    ASSERT_EQ(g->gridModel()->cols(), 4);
    // Row 0 is the heading, so one row means no stock.
    EXPECT_EQ(g->gridModel()->rows(), 1);
    EXPECT_TRUE(g->colHidden(0));
    const struct {
        const char* caption;
        Qt::Alignment align;
    } cols[] = {{"仓库编号", Qt::AlignLeft}, {"仓库名称", Qt::AlignRight}, {"库存数量", Qt::AlignRight}};
    // Column 0 is the hidden id, hence the shift by one: grid column 1 is checked against cols[0].
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(g->gridModel()->caption(c), QString(cols[c - 1].caption));
        EXPECT_EQ(g->gridModel()->colWidth(c), 2000);
        // Alignment is a set of flags, so a bit test checks the horizontal part and ignores
        // whatever vertical flag comes with it.
        EXPECT_TRUE(g->gridModel()->colAlignment(c) & cols[c - 1].align) << c;
        EXPECT_TRUE(g->gridModel()->headerAlignment(c) & Qt::AlignHCenter) << c;
    }

    // Add: the opener's category and the first free code of its prefix.
    EXPECT_EQ(e.box("txtlb")->text(), QString("钢材"));
    EXPECT_EQ(e.categoryKey(), QString("key00010001"));
    // The category's prefix GC followed by a six-digit number; with no goods stored yet, the first
    // free number is 1.
    EXPECT_EQ(e.box("txtspbh")->text(), QString("GC000001"));
    // The code is already proposed, so the cursor starts in the name. focusWidget() tells this for
    // a dialog that has not been shown as well.
    EXPECT_EQ(e.focusWidget(), e.box("txtspmc"));
}

TEST_F(GoodsEditorTest, LabelsTakeTheGoodsListsColumnCaptions) {
    categories();
    db::Connection c = conn();
    // The layout holds the bare caption and the editor adds the full-width colon, so 品名 is
    // expected as "品名：" below.
    c.exec("UPDATE GridSet SET ColName = '品名' WHERE FormName = 'frmjbxx_spgl' AND ColsSign = 'spmc'");
    // A NULL caption must fall back to the design caption instead of leaving the label with just a
    // colon.
    c.exec("UPDATE GridSet SET ColName = NULL WHERE FormName = 'frmjbxx_spgl' AND ColsSign = 'ggxh'");
    c.exec("UPDATE GridSet SET ColName = '颜色' WHERE FormName = 'frmjbxx_spgl' AND ColsSign = 'fjsx1'");
    // There is no goods row 999. Labels are captioned whether or not the record can be loaded, so
    // none has to be arranged.
    GoodsEditor e("Edit", 999, {});
    const struct {
        const char* label;
        const char* caption;
    } cases[] = {{"lblspmc", "品名："},     {"lblggxh", "规格型号："},   {"Label1", "颜色："},
                 {"lbllb", "所属类别："},   {"lbldw", "货品单位："},     {"lbltm", "条    码："},
                 {"lblsxbj", "上限报警："}, {"Label5", "预设入库价："}, {"Label8", "预设出库价："},
                 {"lblzsl", "总数量："}};
    // The factory layout's "条码" is the label's own words: the designed spacing stays.
    for (const auto& k : cases) EXPECT_EQ(e.label(k.label)->text(), QString(k.caption)) << k.label;
}

TEST_F(GoodsEditorTest, EditShowsEveryStoredFieldAndTheStockPerWarehouse) {
    categories();
    const qint64 ck1 = addWarehouse("CK0001", "一号库");
    const qint64 ck2 = addWarehouse("CK0002", "二号库");
    // Quantities and prices get different places so that a mix-up shows: 1234.5 as a quantity
    // reads "1,234.500", and 4.5 as a price reads "4.5000".
    session::SlDecimals = 3;
    session::JeDecimals = 4;
    const qint64 id = goods("key00010001", "GC000007",
                            {{"spmc", "圆钢"}, {"pysz", "YGX"}, {"spdw", "吨"}, {"ggxh", "Φ20"}, {"tm", "690"},
                             {"sb", "宝钢"}, {"bz", "备注"}, {"dqsl", 1234.5}, {"ysrkj", 4.5}, {"ysckj", 6},
                             {"sxbj", 500}, {"xxbj", 20}, {"fjsx1", "甲"}, {"fjsx2", "乙"}, {"fjsx3", "丙"},
                             {"fjsx4", "丁"}});
    // The two stock rows, 1000 and 234.5, add up to the 1234.5 stored as the item's total, so the
    // arranged data agrees with itself.
    conn().exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 1000), (?, ?, 234.5)", {ck1, id, ck2, id});
    GoodsEditor e("Edit", id, {});
    // The expected text per box. The list is used again further down, where the same boxes must be
    // empty for an item that does not exist.
    const struct {
        const char* box;
        const char* text;
    } cases[] = {{"txtspbh", "GC000007"}, {"txtspmc", "圆钢"},       {"txtlb", "钢材"},       {"txtpysz", "YGX"},
                 {"txtggxh", "Φ20"},      {"txttm", "690"},          {"txtsb", "宝钢"},       {"txtbz", "备注"},
                 {"txtzsl", "1,234.500"}, {"txtrkj", "4.5000"},      {"txtckj", "6.0000"},    {"txtsxbj", "500.000"},
                 {"txtxxbj", "20.000"},   {"Text1", "甲"},           {"Text2", "乙"},         {"Text3", "丙"},
                 {"Text4", "丁"}};
    for (const auto& c : cases) EXPECT_EQ(e.box(c.box)->text(), QString(c.text)) << c.box;
    EXPECT_EQ(e.unitCombo()->currentText(), QString("吨"));  // not in the unit list
    EXPECT_EQ(e.categoryKey(), QString("key00010001"));
    EXPECT_EQ(e.pages()->currentIndex(), 0);
    const ui::Grid* g = e.stockGrid();
    // The heading and one row for each of the two warehouses.
    ASSERT_EQ(g->gridModel()->rows(), 3);
    QStringList rows;
    for (int r = 1; r < g->gridModel()->rows(); ++r)
        rows << QStringList{g->gridModel()->text(r, 0), g->gridModel()->text(r, 1),
                            g->gridModel()->text(r, 2), g->gridModel()->text(r, 3)}
                    .join('|');
    // The hidden id in column 0 is compared along with the visible cells, because sorting has to
    // move it together with its row.
    EXPECT_EQ(rows, QStringList({QString::number(ck1) + "|CK0001|一号库|1,000.000",
                                 QString::number(ck2) + "|CK0002|二号库|234.500"}));
    // The first stock row is current, not the heading row 0.
    EXPECT_EQ(g->row(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());

    // A click on a heading sorts the stock, each row keeping its warehouse id.
    e.show();
    // The clicks below are aimed at pixel positions, so the window must really be on screen and
    // the grid's page in front before the heading has usable geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    e.pages()->setCurrentIndex(1);
    QHeaderView* heading = e.stockGrid()->horizontalHeader();
    const auto clickHeading = [&](int col) {
        // The middle of the section is used because a press near its edge would start resizing the
        // column. The position is relative to the header's viewport, which is also the widget that
        // receives the click.
        const QPoint p(heading->sectionViewportPosition(col) + heading->sectionSize(col) / 2, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, p);
    };
    const auto shownRows = [&] {
        QStringList out;
        for (int r = 1; r < g->gridModel()->rows(); ++r) out << g->gridModel()->text(r, 0) + "|" + g->gridModel()->text(r, 3);
        return out;
    };
    // The order is numeric. Compared as text, "1,000.000" would come before "234.500"; as numbers,
    // 234.5 comes first.
    clickHeading(3);
    EXPECT_EQ(shownRows(), QStringList({QString::number(ck2) + "|234.500", QString::number(ck1) + "|1,000.000"}));
    // A second click on the same heading turns the order round.
    clickHeading(3);
    EXPECT_EQ(shownRows(), QStringList({QString::number(ck1) + "|1,000.000", QString::number(ck2) + "|234.500"}));
    clickHeading(2);  // names in pinyin order: 二 (er) before 一 (yi)
    EXPECT_EQ(shownRows(), QStringList({QString::number(ck2) + "|234.500", QString::number(ck1) + "|1,000.000"}));
    e.hide();

    // Without the stock grid's layout the stock still shows in the designed columns.
    conn().exec("DELETE FROM GridSet WHERE FormName = 'frmjbxx_spgl_editsp'");
    GoodsEditor bare("Edit", id, {});
    ASSERT_EQ(bare.stockGrid()->gridModel()->rows(), 3);
    // Warehouse 2 in the name column, so both the rows and their columns are in the designed
    // places without a stored layout.
    EXPECT_EQ(bare.stockGrid()->gridModel()->text(2, 2), QString("二号库"));
    EXPECT_EQ(bare.stockGrid()->gridModel()->text(2, 3), QString("234.500"));

    // An item never posted shows the headings only; a missing one says so and stays empty.
    GoodsEditor fresh("Edit", goods("key0002", "CP000001"), {});
    // These goods have no rows in ckglb_mx, so the grid keeps nothing but its heading.
    EXPECT_EQ(fresh.stockGrid()->gridModel()->rows(), 1);
    GoodsEditor gone("Edit", 9999, {});
    // The whole list is compared, so this also shows that the editors opened earlier in the test
    // raised no message.
    EXPECT_EQ(messages.texts(), QStringList{kGone});
    for (const auto& c : cases) EXPECT_TRUE(gone.box(c.box)->text().isEmpty()) << c.box;
    // The units are filled in even though the goods could not be loaded.
    EXPECT_EQ(gone.unitCombo()->itemText(gone.unitCombo()->count() - 1), kNewUnit);
    // Goods whose category row is missing cannot be opened either.
    messages.clear();
    // key0009 has no row in spxxb_lb. The goods row itself exists, yet the editor reports it as
    // gone.
    GoodsEditor orphan("Edit", goods("key0009", "XX000001"), {});
    EXPECT_EQ(messages.texts(), QStringList{kGone});
}

TEST_F(GoodsEditorTest, AddOnADeletedCategoryProposesNothingAndAnOtherModeLoadsNothing) {
    // No category exists in the database at this point. The box shows the text handed over by the
    // opener, but without a category row there is no prefix to build a code from.
    GoodsEditor e("Add", 0, on("key0005", "已删类别"));
    EXPECT_EQ(e.box("txtlb")->text(), QString("已删类别"));
    EXPECT_TRUE(e.box("txtspbh")->text().isEmpty());
    categories();
    GoodsEditor n("NewAdd", 0, on("key0002", "成品"));
    EXPECT_EQ(n.box("txtspbh")->text(), QString("CP000001"));
    // The mode is compared with its case: "add" is not "Add", so neither the category nor a code
    // is filled in.
    GoodsEditor other("add", 0, on("key0002", "成品"));
    EXPECT_TRUE(other.box("txtlb")->text().isEmpty());
    EXPECT_TRUE(other.box("txtspbh")->text().isEmpty());
    // Setting the name also fills the initials, which is why they are not set here although a save
    // requires them.
    other.box("txtspmc")->setText("货");
    other.box("txtspbh")->setText("X1");
    // The opener's category was not taken over in this mode, so the text is set by hand to get the
    // save past its required-field checks.
    other.box("txtlb")->setText("成品");
    other.unitCombo()->setEditText("个");
    other.box("txtrkj")->setText("abc");
    // The save still runs its field checks and turns "abc" into 0, but in an unknown mode it
    // neither stores a row nor shows a message.
    other.save();
    EXPECT_EQ(other.box("txtrkj")->text(), QString("0"));
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM spxxb").toInt(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GoodsEditorTest, SaveChecksTheFieldsInOrderAndTurnsNonNumbersIntoZero) {
    categories();
    goods("key0002", "CP000001");
    // Each row breaks one requirement and meets the rest, so the message names the check that
    // stopped the save. The blank values are spaces, not empty strings, so they are refused only
    // if the text is trimmed first. The last row differs from the stored CP000001 in case alone
    // and must still count as a duplicate.
    const struct {
        const char* name;
        const char* code;
        const char* pinyin;
        const char* unit;
        QString message;
        const char* focus;  // empty: unchanged
    } cases[] = {
        {"  ", "C1", "P", "个", "请填写货品名称！", "txtspmc"},
        {"货", " ", "P", "个", "请填写货品编号！", "txtspbh"},
        {"货", "C1", "  ", "个", "请填写拼音首字！", "txtpysz"},
        {"货", "C1", "P", "  ", "请选择货品单位！", ""},
        {"货", "cp000001", "P", "个", "货品编号重复，请重新输入！！", "txtspbh"},
    };
    for (const auto& c : cases) {
        messages.clear();
        GoodsEditor e("Add", 0, on("key0002", "成品"));
        e.show();
        QApplication::setActiveWindow(&e);
        // The name goes in before the initials because each change of the name rewrites them; the
        // other way round, c.pinyin would be lost.
        e.box("txtspmc")->setText(c.name);
        e.box("txtspbh")->setText(c.code);
        e.box("txtpysz")->setText(c.pinyin);
        e.unitCombo()->setEditText(c.unit);
        e.box("txtsxbj")->setText("abc");
        e.box("txtrkj")->setText("1,234.50");
        e.box("txtckj")->setText("");
        // A starting point that no check moves to, so "focus unchanged" can be told apart from a
        // jump to a refused field.
        e.box("txtggxh")->setFocus();
        e.save();
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.code;
        // value(0) gives a default entry when no message came, so the test fails here instead of
        // reading past the end.
        EXPECT_EQ(messages.messages().value(0).icon, ui::Icon::Information);
        EXPECT_EQ(e.focusWidget()->objectName(), QString(*c.focus ? c.focus : "txtggxh")) << c.message;
        // The number boxes show 0 once the required fields are there, stored or not.
        const bool numbersChecked = c.message == "货品编号重复，请重新输入！！";
        EXPECT_EQ(e.box("txtsxbj")->text(), QString(numbersChecked ? "0" : "abc"));
        EXPECT_EQ(e.box("txtckj")->text(), QString(numbersChecked ? "0" : ""));
        // A grouped number is a valid number and is left as typed.
        EXPECT_EQ(e.box("txtrkj")->text(), QString("1,234.50"));
        EXPECT_EQ(e.result(), 0);
    }
    // Without a category the save asks for one before the unit.
    GoodsEditor e("Add", 0, on("", ""));
    e.box("txtspmc")->setText("货");
    e.box("txtspbh")->setText("C1");
    messages.clear();
    e.save();
    EXPECT_EQ(messages.texts(), QStringList{"请选择货品类别！"});
    // The one row is the CP000001 arranged at the start; none of the refused saves added another.
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM spxxb").toInt(), 1);
}

TEST_F(GoodsEditorTest, AddingStoresTrimmedFieldsAndPreparesTheNextItem) {
    categories();
    RecordingList list;
    // The list shows the category the item is added to, which is the condition for the item being
    // appended to it.
    list.selected = "key00010001";
    GoodsEditor e("Add", 0, on("key00010001", "钢材", &list));
    e.box("txtspmc")->setText(" 圆钢 ");
    // The blanks around the name are carried into the initials; trimming happens when the row is
    // stored.
    EXPECT_EQ(e.box("txtpysz")->text(), QString(" YG "));  // the initials follow the name
    e.box("txtpysz")->setText("YGX");                       // typed by hand ...
    e.box("txtspmc")->setText("圆钢");
    EXPECT_EQ(e.box("txtpysz")->text(), QString("YG"));    // ... and replaced by the next change
    e.unitCombo()->setEditText(" 根 ");
    e.box("txtggxh")->setText("Φ20 ");
    e.box("txtsxbj")->setText("1,234.50");
    e.box("txtrkj")->setText("x");
    e.box("Text3")->setText(" 丙 ");
    // save() asks its question before it returns, so the answer has to be in place first.
    messages.answer(ui::Answer::Yes);
    e.save();
    EXPECT_EQ(messages.texts(), QStringList{kAskAnother});
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Information);
    // After an Add the editor holds the id of the row just inserted, and keeps it when it goes on
    // to the next item.
    const qint64 id = e.spid();
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored(id, "spbh").toString(), QString("GC000001"));
    EXPECT_EQ(stored(id, "spdw").toString(), QString("根"));
    EXPECT_EQ(stored(id, "ggxh").toString(), QString("Φ20"));
    EXPECT_EQ(stored(id, "fjsx3").toString(), QString("丙"));
    // The thousands separator is removed on the way to the database: "1,234.50" is stored as
    // 1234.5.
    EXPECT_EQ(stored(id, "sxbj").toDouble(), 1234.5);
    // "x" is no number and becomes 0, and the price that was left empty on the next line does too.
    EXPECT_EQ(stored(id, "ysrkj").toDouble(), 0.0);
    EXPECT_EQ(stored(id, "ysckj").toDouble(), 0.0);
    EXPECT_EQ(stored(id, "tm").toString(), QString(""));
    // A box left empty is stored as an empty string and not as NULL. The comparison above would
    // not tell the two apart.
    EXPECT_FALSE(stored(id, "tm").isNull());
    EXPECT_EQ(stored(id, "dqsl").toDouble(), 0.0);
    EXPECT_EQ(stored(id, "pjjj").toDouble(), 0.0);
    ASSERT_EQ(list.appended.size(), 1);
    // The record handed to the list holds the goods' columns plus the category's ntext and nkey,
    // so the list can show the row without reading it again.
    EXPECT_EQ(list.appended[0].value("id").toLongLong(), id);
    EXPECT_EQ(list.appended[0].value("ntext").toString(), QString("钢材"));
    EXPECT_EQ(list.appended[0].value("nkey").toString(), QString("key00010001"));

    // Yes: the fields are empty again but for the category, with the next free code.
    for (const char* b : {"txtspmc", "txtpysz", "txtggxh", "txtsxbj", "txtrkj", "Text3"})
        EXPECT_TRUE(e.box(b)->text().isEmpty()) << b;
    EXPECT_TRUE(e.unitCombo()->currentText().isEmpty());
    EXPECT_EQ(e.box("txtlb")->text(), QString("钢材"));
    // GC000001 is now taken, so the next proposal is one higher.
    EXPECT_EQ(e.box("txtspbh")->text(), QString("GC000002"));
    EXPECT_EQ(e.result(), 0);

    // The list shows another category: stored, not appended; No closes.
    list.selected = "key0001";
    e.box("txtspmc")->setText("方钢");
    e.unitCombo()->setEditText("根");
    messages.answer(ui::Answer::No);
    e.save();
    EXPECT_EQ(list.appended.size(), 1);
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    // 圆钢 and 方钢: the second item was stored although the list was not told.
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM spxxb WHERE lbkey = 'key00010001'").toInt(), 2);

    // NewAdd patches no list, even one handed over.
    GoodsEditor n("NewAdd", 0, on("key00010001", "钢材", &list));
    // The list now shows the matching category, so it is the mode alone that keeps the item from
    // being appended.
    list.selected = "key00010001";
    n.box("txtspmc")->setText("角钢");
    n.unitCombo()->setEditText("根");
    messages.clear();
    messages.answer(ui::Answer::No);
    n.save();
    EXPECT_EQ(messages.texts(), QStringList{kAskAnother});
    EXPECT_EQ(list.appended.size(), 1);
    EXPECT_EQ(stored(n.spid(), "spbh").toString(), QString("GC000003"));
}

// After a save from the second page and 继续添加 → 是, the window shows the first page again
// with the focus in the name: keys typed by Tab count go into the first page's boxes.
TEST_F(GoodsEditorTest, AfterAddAnotherTheKeysGoIntoTheFirstPage) {
    using testenv::press;
    using testenv::type;
    categories();
    GoodsEditor e("Add", 0, on("key00010001", "钢材"));
    testenv::showActive(e);
    // Alt+O: the button clicks itself a moment later.
    auto pressOk = [&] {
        // The spy is set up before the key press so that an immediate click is recorded too.
        QSignalSpy clicked(e.okButton(), &QPushButton::clicked);
        press(Qt::Key_O, Qt::AltModifier);
        // wait() sees only signals sent after it starts, so a click that has already happened is
        // looked for first; otherwise the wait would run its full two seconds and fail.
        ASSERT_TRUE(clicked.count() > 0 || clicked.wait(2000));
    };
    // Types one item by keyboard alone and checks the focus on the way. An ASSERT inside a lambda
    // leaves the lambda, not the test, so later steps still run after a failure here.
    auto typeItem = [&](const QString& name, const QString& model) {
        ASSERT_EQ(testenv::focusName(), "txtspmc");
        type(name);
        press(Qt::Key_Tab);  // the category's ">"
        // The second Tab leads from the category button to the unit. The code box is no tab stop
        // and does not come up in this count.
        press(Qt::Key_Tab);
        ASSERT_EQ(testenv::focusName(), "cmbspdw");
        type("个");
        press(Qt::Key_Tab);  // the initials
        press(Qt::Key_Tab);
        ASSERT_EQ(testenv::focusName(), "txtggxh");
        type(model);
    };
    typeItem("闸阀", "Z41");
    // On to the stock page, where the save is pressed.
    e.box("Text4")->setFocus();
    // Text4 is the last field of the first page, so Tab has to bring the second page to the front.
    press(Qt::Key_Tab);
    ASSERT_EQ(e.pages()->currentIndex(), 1);
    type("12");
    messages.answer(ui::Answer::Yes);
    pressOk();
    ASSERT_EQ(messages.texts(), QStringList{kAskAnother});
    EXPECT_EQ(e.pages()->currentIndex(), 0) << "the name's page shows";
    // The same key sequence again. It works only if the editor has returned to the first page with
    // the focus in the name, as the first assertion in typeItem demands.
    typeItem("截止阀", "Z45");
    EXPECT_TRUE(e.box("txtxxbj")->text().isEmpty());
    messages.answer(ui::Answer::No);
    pressOk();
    EXPECT_EQ(messages.texts(), (QStringList{kAskAnother, kAskAnother}));
    // spid() now belongs to the second item, so these lines show that its keys landed in the
    // proper boxes.
    EXPECT_EQ(stored(e.spid(), "spmc").toString(), QString("截止阀"));
    EXPECT_EQ(stored(e.spid(), "ggxh").toString(), QString("Z45"));
    EXPECT_EQ(stored(e.spid(), "spdw").toString(), QString("个"));
    // What was typed on the stock page for the first item must not carry over to the second.
    EXPECT_EQ(stored(e.spid(), "xxbj").toDouble(), 0.0);
}

TEST_F(GoodsEditorTest, EditingRewritesTheRowAndPatchesTheListsCurrentRow) {
    categories();
    const qint64 a = goods("key00010001", "GC000001", {{"dqsl", 5}});
    goods("key00010001", "GC000002");
    RecordingList list;
    GoodsEditor e("Edit", a, on("", "", &list));
    // Name first, then initials, as a change of the name overwrites them.
    e.box("txtspmc")->setText("圆钢");
    e.box("txtpysz")->setText("YG");
    e.box("txtbz")->setText("改");
    messages.clear();
    e.save();  // its own code is no duplicate
    // GC000001 is in the table already, in this very row, so the duplicate check has to leave out
    // the item being edited.
    EXPECT_EQ(messages.texts(), QStringList{"修改成功！"});
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(a, "spmc").toString(), QString("圆钢"));
    EXPECT_EQ(stored(a, "bz").toString(), QString("改"));
    // The total quantity comes from stock and is shown read-only; saving the other fields must
    // leave it as it was.
    EXPECT_EQ(stored(a, "dqsl").toDouble(), 5.0);
    ASSERT_EQ(list.patched.size(), 1);
    EXPECT_EQ(list.patched[0].value("spmc").toString(), QString("圆钢"));
    EXPECT_EQ(list.patched[0].value("ntext").toString(), QString("钢材"));

    // What changes in the database while the editor is open, and the message that follows. The
    // order matters: the last case deletes the goods row that the earlier ones need for opening
    // the editor.
    const struct {
        const char* arrange;
        const char* code;
        QString message;
    } refusals[] = {
        {"", "gc000002", "货品编号重复，请重新输入！！"},
        {"DELETE FROM spxxb_lb WHERE nkey = 'key00010001'", "GC000001", "该货品类别已被删除，无法修改！"},
        {"DELETE FROM spxxb WHERE id = ?", "GC000001", "该货品已被删除，无法修改！"},
    };
    for (const auto& r : refusals) {
        // Puts back the category that the previous round deleted, and does nothing where it still
        // exists. Without it, the third round could not open the goods at all.
        conn().exec("INSERT OR IGNORE INTO spxxb_lb (nkey, ntext, pysz) VALUES ('key00010001', '钢材', 'GC')");
        GoodsEditor again("Edit", a, on("", "", &list));
        // Runs after the editor has loaded its data, as another user's change would. The id is
        // bound only for a statement with a placeholder, since the number of values has to match.
        if (*r.arrange) conn().exec(r.arrange, QString(r.arrange).contains('?') ? QVariantList{a} : QVariantList{});
        again.box("txtspbh")->setText(r.code);
        messages.clear();
        again.save();
        EXPECT_EQ(messages.texts(), QStringList{r.message}) << r.code;
        EXPECT_EQ(again.result(), 0);
        // Still the single patch from the successful save above: a refused save does not touch the
        // list.
        EXPECT_EQ(list.patched.size(), 1);
    }
}

TEST_F(GoodsEditorTest, AddRefusesACategoryDeletedOrFilledWithSubCategoriesMeanwhile) {
    categories();
    const struct {
        const char* arrange;
        QString message;
    } cases[] = {
        {"DELETE FROM spxxb_lb WHERE nkey = 'key0002'", "该货品类别已被删除，无法添加！"},
        {"INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES ('key00020001', '整机', 'ZJ')", kPickRefusal},
    };
    for (const auto& c : cases) {
        // Removes the category together with the sub-category a previous round may have left, so
        // that each round starts with key0002 as a leaf.
        conn().exec("DELETE FROM spxxb_lb WHERE nkey LIKE 'key0002%'");
        category("key0002", "成品", "CP");
        GoodsEditor e("Add", 0, on("key0002", "成品"));
        e.box("txtspmc")->setText("整机");
        e.unitCombo()->setEditText("台");
        // Must come after the editor has opened, because the save is expected to check the
        // category again and not rely on what was true at opening.
        conn().exec(c.arrange);
        messages.clear();
        e.save();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(conn().scalar("SELECT count(*) FROM spxxb").toInt(), 0);
    }
}

TEST_F(GoodsEditorTest, TheCategoryPickProposesTheCodeOfThePickedCategory) {
    categories();
    category("key00010002", "铝材", "LC");
    // Takes the first LC number, so the proposal after the pick has to be LC000002.
    goods("key00010002", "LC000001");
    const qint64 id = goods("key00010001", "GC000005");
    GoodsEditor e("Edit", id, {});
    // Captured by reference and read each time the picker opens. An empty value makes the handler
    // leave the picker without a choice.
    QString picked = "key00010002";
    QStringList shown;
    // Handles the dialog that pickCategory() opens. The code after the pickCategory() call runs
    // once this handler has ended the picker.
    ui::DialogInterceptor picker([&](QDialog& d) {
        auto* p = qobject_cast<CategoryPicker*>(&d);
        ASSERT_NE(p, nullptr);
        shown << p->windowTitle() + "|" + p->bz();
        EXPECT_EQ(p->objectName(), QString("frmxz_lb"));
        EXPECT_EQ(p->tree()->currentItem(), p->tree()->rootNode());
        EXPECT_EQ(p->tree()->rootNode()->text(0), QString("货品类别"));
        EXPECT_EQ(p->tree()->topLevelItemCount(), 1);  // no find node
        // The root and a category with sub-categories are refused; the picker stays open.
        messages.clear();
        p->choose();
        p->tree()->setCurrentItem(p->tree()->node("key0001"));
        p->choose();
        // Two copies of the text, one for the root and one for key0001, which has sub-categories.
        EXPECT_EQ(messages.texts(), QStringList(2, kPickRefusal));
        EXPECT_EQ(p->result(), 0);
        if (picked.isEmpty()) {
            p->findChild<QPushButton*>("cmdtc")->click();
            return;
        }
        p->tree()->setCurrentItem(p->tree()->node(picked));
        // Return on a leaf node is accepted as the choice and closes the picker.
        QTest::keyClick(p->tree(), Qt::Key_Return);
    });
    e.pickCategory();
    // One entry, so a single picker was opened, and with the kind "sp".
    EXPECT_EQ(shown, QStringList{"货品类别选择|sp"});
    EXPECT_EQ(e.box("txtlb")->text(), QString("铝材"));
    EXPECT_EQ(e.categoryKey(), QString("key00010002"));
    EXPECT_EQ(e.box("txtspbh")->text(), QString("LC000002"));  // in Edit too
    // The picked category's name is also left in the session globals.
    EXPECT_EQ(session::XzLbmc, QString("铝材"));

    // Leaving the picker changes nothing.
    picked.clear();
    // A code no category would propose, so it shows whether the code was replaced.
    e.box("txtspbh")->setText("KEEP");
    e.pickCategory();
    EXPECT_EQ(e.box("txtlb")->text(), QString("铝材"));
    EXPECT_EQ(e.box("txtspbh")->text(), QString("KEEP"));
    // After leaving without a choice the global key is empty, which is how the absence of a pick
    // can be read.
    EXPECT_TRUE(session::XzLbKey.isEmpty());
}

TEST_F(GoodsEditorTest, TheNewUnitItemOpensTheUnitEditorAndRefillsTheList) {
    addUnit("个");
    // No goods are arranged, so the editor opens without a record. The units are loaded all the
    // same, and they are all this test needs; the message from opening is cleared next.
    GoodsEditor e("Edit", 1, {});
    messages.clear();
    int shown = 0;
    // Plays the user in the unit editor: it enters a new unit and saves it while unitChosen() is
    // still running.
    ui::DialogInterceptor unitEditor([&](QDialog& d) {
        auto* u = qobject_cast<SimpleEditor*>(&d);
        ASSERT_NE(u, nullptr);
        ++shown;
        EXPECT_EQ(u->objectName(), QString("frmjbxx_qtgl_spdw_edit"));
        EXPECT_EQ(u->editbz(), QString("NewAdd"));
        EXPECT_EQ(u->windowTitle(), QString("商品单位_编辑"));
        u->box("dwmc")->setText("箱");
        messages.answer(ui::Answer::No);
        u->save();
    });
    e.unitCombo()->setEditText("个");
    // unitChosen() takes the index of the combo item. Index 0 is the unit 个, which must open
    // nothing and leave the edit text alone.
    e.unitChosen(0);  // a unit: nothing more
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(e.unitCombo()->currentText(), QString("个"));
    e.unitChosen(e.unitCombo()->count() - 1);
    EXPECT_EQ(shown, 1);
    QStringList items;
    for (int i = 0; i < e.unitCombo()->count(); ++i) items << e.unitCombo()->itemText(i);
    // The list was read again after the unit editor closed, so it holds the new unit, and the
    // adding item is still last.
    EXPECT_EQ(items, QStringList({"个", "箱", kNewUnit}));
    // The choice is cleared so that the text of the adding item does not stay behind as if it were
    // a unit.
    EXPECT_TRUE(e.unitCombo()->currentText().isEmpty());
}

TEST_F(GoodsEditorTest, AClosedYearOpensEveryModeWithOkDisabled) {
    categories();
    const qint64 id = goods("key0002", "CP000001");
    // Set after the row is arranged and before the editors are built, since the button's state is
    // checked right after construction.
    session::OpenYearFlag = 0;
    for (const char* mode : {"Add", "Edit", "NewAdd"}) {
        GoodsEditor e(mode, id, on("key0002", "成品"));
        EXPECT_FALSE(e.okButton()->isEnabled()) << mode;
        e.box("txtbz")->setText("可填");
        EXPECT_EQ(e.box("txtbz")->text(), QString("可填"));
        // Calls the save directly, past the disabled button, so the save itself has to hold back
        // in a closed year.
        e.save();
    }
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM spxxb").toInt(), 1);
    // The one row's remark is still empty, so Edit changed nothing; the count above covers the two
    // adding modes.
    EXPECT_EQ(conn().scalar("SELECT bz FROM spxxb").toString(), QString());
}

// The stock page's number boxes (prices, alarm limits, total quantity) show their whole
// number, drawn smaller where it is too wide; ordinary numbers in the editor's font.
TEST_F(GoodsEditorTest, NumberBoxesShowTheirWholeNumber) {
    categories();
    session::SlDecimals = 2;
    session::JeDecimals = 2;
    const char* const boxes[] = {"txtrkj", "txtckj", "txtsxbj", "txtxxbj", "txtzsl"};
    const struct {
        // One value goes into all five number columns, so the same text is expected in each box,
        // quantity or price, as both use two places here.
        double value;
        const char* shown;
        bool ordinary;
    } cases[] = {{12.5, "12.50", true}, {99999999999, "99,999,999,999.00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The flag becomes 1 or 0 in the code, giving GC1 and GC0, so the two rounds do not store
        // the same code twice.
        const qint64 id = goods("key00010001", QString("GC%1").arg(c.ordinary),
                                {{"dqsl", c.value}, {"ysrkj", c.value}, {"ysckj", c.value}, {"sxbj", c.value},
                                 {"xxbj", c.value}});
        GoodsEditor e("Edit", id, {});
        e.show();
        // The boxes are on the second page, which has to be in front for their size on screen to
        // be the real one.
        e.pages()->setCurrentIndex(1);
        for (const char* name : boxes) {
            QLineEdit* b = e.box(name);
            EXPECT_EQ(b->text(), QString(c.shown)) << name;
            // An empty result means the text is fully visible; otherwise the result describes the
            // fault and is printed with the failure.
            const QString fault = testenv::hiddenTextFault(b);
            EXPECT_TRUE(fault.isEmpty()) << name << ": " << fault.toStdString();
            // Shrinking is for numbers that do not fit, so 12.50 must keep the editor's own font.
            if (c.ordinary) { EXPECT_EQ(b->font(), e.font()) << name; }
        }
    }
}

// The keyboard of the editor, on a session without a database.
class GoodsEditorKeysTest : public NoDataFolderTest {
protected:
    void SetUp() override {
        // The base goes first so that the places set below are the ones the tests run with.
        NoDataFolderTest::SetUp();
        session::SlDecimals = 2;
    }
};

TEST_F(GoodsEditorKeysTest, ArrowKeysFollowTheFieldMap) {
    // A row whose `to` equals `from` expects the key to stay in the box. A move whose target lies
    // on the page not shown does not happen: Down from the code box reaches the initials with page
    // 0 in front and stays put with page 1. Right leaves a box when the caret is behind the last
    // letter, trailing blanks not counted, so "ab " is left from position 2 but not from 3.
    const struct {
        const char* from;
        int page;
        const char* text;
        int selStart, selLen, cursor;  // selStart -1: no selection, the caret at `cursor`
        Qt::Key key;
        const char* to;
    } cases[] = {
        {"txtspbh", 0, "GC1", -1, 0, 1, Qt::Key_Down, "txtpysz"},
        {"txtspbh", 1, "GC1", -1, 0, 1, Qt::Key_Down, "txtspbh"},
        {"txtspmc", 0, "名", -1, 0, 0, Qt::Key_Down, "txtggxh"},
        {"txtspmc", 1, "名", -1, 0, 0, Qt::Key_Down, "txtspmc"},
        {"txtspmc", 0, "名", -1, 0, 0, Qt::Key_Up, "txtspmc"},
        {"txtpysz", 0, "AB", -1, 0, 1, Qt::Key_Up, "txtspbh"},
        {"Text3", 0, "", -1, 0, 0, Qt::Key_Down, "txtspbh"},
        {"Text4", 0, "", -1, 0, 0, Qt::Key_Down, "txtspmc"},
        {"txtggxh", 0, "AB", 0, 2, 0, Qt::Key_Right, "txtpysz"},   // all selected after the focus
        {"txtggxh", 0, "AB", 0, 2, 0, Qt::Key_Left, "txtggxh"},    // a selection stops Left
        {"txttm", 0, "", -1, 0, 0, Qt::Key_Left, "txtsb"},
        {"txttm", 0, "", -1, 0, 0, Qt::Key_Right, "txtsb"},
        {"txtsb", 0, "ab ", -1, 0, 2, Qt::Key_Right, "txttm"},     // after the last letter
        {"txtsb", 0, "ab ", -1, 0, 3, Qt::Key_Right, "txtsb"},     // after the blank
        {"txtbz", 0, "", -1, 0, 0, Qt::Key_Left, "txtbz"},
        {"txtbz", 0, "", -1, 0, 0, Qt::Key_Down, "Text1"},
        {"Text2", 0, "", -1, 0, 0, Qt::Key_Up, "txtbz"},
        {"txtsxbj", 1, "", -1, 0, 0, Qt::Key_Right, "txtxxbj"},
        {"txtxxbj", 1, "", -1, 0, 0, Qt::Key_Left, "txtsxbj"},
        {"txtxxbj", 1, "", -1, 0, 0, Qt::Key_Up, "txtxxbj"},
        {"txtrkj", 1, "", -1, 0, 0, Qt::Key_Right, "txtrkj"},
        {"txtckj", 1, "", -1, 0, 0, Qt::Key_Down, "txtckj"},
    };
    GoodsEditor e("Add", 0, {});
    e.show();
    QApplication::setActiveWindow(&e);
    for (const auto& c : cases) {
        // The page comes first, because a box on a hidden page cannot take the focus.
        e.pages()->setCurrentIndex(c.page);
        EXPECT_EQ(testenv::focusAfterKey(e, e.box(c.from), {c.text, c.selStart, c.selLen, c.cursor, c.key}),
                  QString(c.to))
            << c.from << " key " << int(c.key);
    }
}

TEST_F(GoodsEditorKeysTest, EnterFollowsTheSequenceAcrossThePages) {
    GoodsEditor e("Add", 0, {});
    e.show();
    QApplication::setActiveWindow(&e);
    // Where Return leads from each box and which page is in front afterwards. From Text4 the step
    // crosses from the first page to the second.
    const struct {
        const char* from;
        const char* to;
        int page;
    } cases[] = {{"txtspmc", "cmdxz", 0},  {"txtpysz", "txtggxh", 0}, {"txtbz", "Text1", 0},
                 {"Text4", "txtrkj", 1},   {"txtckj", "txtsxbj", 1},  {"txtxxbj", "cmdqd", 1}};
    for (const auto& c : cases) {
        // Brings the page with the starting box to the front, working it out from the box itself.
        e.pages()->setCurrentIndex(e.pages()->widget(1)->isAncestorOf(e.box(c.from)) ? 1 : 0);
        e.box(c.from)->setFocus();
        QTest::keyClick(e.box(c.from), Qt::Key_Return);
        EXPECT_EQ(e.focusWidget()->objectName(), QString(c.to)) << c.from;
        EXPECT_EQ(e.pages()->currentIndex(), c.page) << c.from;
    }
    // Return in txtxxbj puts the focus on cmdqd without pressing it; a save with these empty
    // fields would have asked for the name.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(e.result(), 0);
    // The code box and the total quantity are no tab stops; focus selects the text in cyan.
    EXPECT_FALSE(e.box("txtspbh")->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(e.box("txtzsl")->focusPolicy() & Qt::TabFocus);
    e.pages()->setCurrentIndex(0);
    e.box("txtggxh")->setText("Φ20");
    e.box("txtggxh")->setFocus();
    EXPECT_EQ(e.box("txtggxh")->selectedText(), QString("Φ20"));
    EXPECT_EQ(e.box("txtggxh")->palette().color(QPalette::Base), QColor(0, 255, 255));
}

TEST_F(GoodsEditorKeysTest, AlarmFieldsTakeNumbersOnlyAndShowThemAsQuantities) {
    GoodsEditor e("Add", 0, {});
    e.show();
    QApplication::setActiveWindow(&e);
    e.pages()->setCurrentIndex(1);
    QLineEdit* upper = e.box("txtsxbj");
    // Keys are filtered one by one, so "12a,+3" leaves "123". A minus is taken only at the very
    // start and only once: "5" becomes "-5" with the caret at 0 and stays "5" with the caret at 1.
    // A second point is refused, while a digit typed over a full selection replaces it.
    const struct {
        const char* before;
        int selStart, selLen, cursor;
        const char* typed;
        const char* after;
    } cases[] = {
        {"", -1, 0, 0, "12a,+3", "123"},
        {"5", -1, 0, 0, "-", "-5"},
        {"5", -1, 0, 1, "-", "5"},
        {"-5", -1, 0, 0, "-", "-5"},
        {"1.5", -1, 0, 3, ".", "1.5"},
        {"1.5", 0, 3, 0, ".", "1.5"},  // the whole text selected still holds a point
        {"12", 0, 2, 0, "7", "7"},
    };
    for (const auto& c : cases) {
        // Focus comes before text and caret, because gaining the focus selects the text and would
        // undo the position set for the case.
        upper->setFocus();
        upper->setText(c.before);
        if (c.selStart >= 0) upper->setSelection(c.selStart, c.selLen);
        else upper->setCursorPosition(c.cursor);
        QTest::keyClicks(upper, c.typed);
        EXPECT_EQ(upper->text(), QString(c.after)) << c.before << " + " << c.typed;
    }
    // Leaving reformats in the quantity places; empty stays empty.
    const struct {
        int decimals;
        const char* typed;
        const char* shown;
    } leaving[] = {{2, "1234.5", "1,234.50"}, {3, "1234.5", "1,234.500"}, {2, "", ""}, {0, "-7", "-7."}};
    for (const auto& l : leaving) {
        // Changed while the editor is open, so the places are read when the box is left and not
        // when the editor is built.
        session::SlDecimals = l.decimals;
        upper->setFocus();
        upper->setText(l.typed);
        // Moving the focus to the next alarm box is what triggers the reformatting.
        e.box("txtxxbj")->setFocus();
        EXPECT_EQ(upper->text(), QString(l.shown)) << l.typed;
    }
    // The price fields take any key and keep it.
    QLineEdit* price = e.box("txtrkj");
    price->setFocus();
    price->clear();
    QTest::keyClicks(price, "abc");
    e.box("txtckj")->setFocus();
    // Leaving a price box does not convert it; a non-number stays visible until a save turns it
    // into 0.
    EXPECT_EQ(price->text(), QString("abc"));
}

TEST_F(GoodsEditorKeysTest, ExitClosesWithoutAQuestion) {
    GoodsEditor e("Add", 0, {});
    // Gives the editor unsaved input, so that a question on leaving would have had a reason to
    // appear.
    e.box("txtspmc")->setText("未保存");
    e.findChild<QPushButton*>("cmdtc")->click();
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
