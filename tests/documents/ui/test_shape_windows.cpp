// The windows of the kinds with a posting shape of their own, driven by their rows: damage and
// overflow (the type list), transfers (two warehouses), assembly (two line sets, its own printed
// form) and stock counts (goods by code, book quantities). With CKGL_SCREENSHOTS set to a
// folder the windows are also written there as PNG files.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/Commands.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "documents/ui/AssemblyForm.h"
#include "documents/ui/DocCommands.h"
#include "documents/ui/DocListWindow.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "masterdata/pickers/PickerResults.h"
#include "print/PreviewWindow.h"
#include "print/ReportDocument.h"
#include "support/KindRows.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

using namespace documents;
using namespace docuitest;

namespace {

// Type 0 is damage and type 1 overflow. The tests keep addresses of these objects in tables and
// compare them with ==, so djKind() has to return the same object on each call for the same kind.
const DjKind& bsby(int type = 0) { return djKind(KindCode::Bsby, type); }
const DjKind& ckdb() { return djKind(KindCode::Ckdb); }
const DjKind& spcz() { return djKind(KindCode::Spcz); }
const DjKind& kcpd() { return djKind(KindCode::Kcpd); }

// Without the variable the files go to the session's data folder. A folder that is named is used
// as it stands; it is not created here.
QString outPath(const QString& name) {
    const QString dir = qEnvironmentVariable("CKGL_SCREENSHOTS");
    return (dir.isEmpty() ? session::dataDir() : dir) + "/" + name;
}

class ShapeWindows : public DocUiTest {
protected:
    // Warehouse(s) and handler chosen as a user picks them.
    static void fillHeader(DocWindow& w) {
        // Box f takes entry f, so a transfer gets two different warehouses, 一号仓库 to issue and 二号仓库
        // to receive, and the other kinds get the first one.
        for (int f = 0; f < w.warehouseCount(); ++f) w.chooseWarehouseOf(f, f);
        w.chooseHandler(0);
    }
    // Adds lines to a line set through its editor, going on after each but the last.
    void addLines(DocWindow& w, int set, const QVector<LineInput>& lines) {
        // The answers are queued before the editor opens: for three lines Yes, Yes, No, so one
        // dialog stays open for the three and closes after the last. The interceptor lives until
        // the end of this call.
        int n = 0;
        for (int i = 0; i < lines.size(); ++i) messages.answer(i + 1 < lines.size() ? ui::Answer::Yes : ui::Answer::No);
        ui::DialogInterceptor dlg([&](QDialog& d) {
            // A failed ASSERT here leaves just the lambda. The count n, checked after addLine(),
            // also catches that case and an editor that did not open, since n then stays 0.
            ASSERT_EQ(d.objectName(), w.kind().lineSets[set].editorForm);
            EXPECT_EQ(d.windowTitle(), w.kind().lineSets[set].editorAddCaption);
            for (const LineInput& l : lines) {
                enterLine(d, l);
                ++n;
            }
        });
        w.addLine(set);
        EXPECT_EQ(n, lines.size());
    }
    static QPushButton* button(const QWidget& w, const char* name) { return child<QPushButton>(w, name); }
};

// ---- the texts, as the user reads them

struct WindowTexts {
    const DjKind* kind;
    const char* title;
    const char* titleObject;
    const char* titleText;
    QStringList headerLabels;
    QStringList frames;  // objectName=caption
    QStringList buttons;  // objectName=caption
    QStringList combos;
};

TEST_F(ShapeWindows, EachWindowShowsItsOwnTexts) {
    const WindowTexts cases[] = {
        {&bsby(), "报损单", "lblTitle", "报 损 单",
         {"单 据 号：", "业务日期：", "单据类型：", "仓库名称：", "经 办 人：", "制 单 人：", "备    注："},
         {"Frame2=报损明细"},
         {"cmdxzsp=新增货品(&A)", "cmdxgsp=修改货品(&E)", "cmdscsp=删除货品(&D)", "cmddy=打印(&P)", "cmdbc=保存(&S)", "cmdtc=退出(&X)"},
         {"cbodjlx", "cbockmc", "cbojbr"}},
        {&ckdb(), "仓库调拨单", "Label1", "仓库调拨单",
         {"单 据 号：", "出货仓库：", "收货仓库：", "业务日期：", "经 办 人：", "制 单 人：", "备    注："},
         {"Frame2=调拨明细"},
         {"cmdxz=新增货品(&A)", "cmdxg=修改货品(&E)", "cmdsc=删除货品(&D)", "cmdbgsz=表格设置(&G)", "cmddy=打印(&P)", "cmdbc=保存(&S)", "cmdtc=退出(&X)"},
         {"cbofhck", "cboshck", "cbojbr"}},
        {&spcz(), "货品拆装单", "Label1", "货品拆装单",
         {"单据号：", "业务日期：", "仓库名称：", "经办人：", "制 单 人：", "备    注：", "合计金额："},
         {"Frame2=拆装前明细", "Frame3=拆装后明细"},
         {"cmdqxz=新增货品(&A)", "cmdqxg=修改货品(&E)", "cmdqsc=删除货品(&D)", "cmdhxz=新增货品(&A)",
          "cmdhxg=修改货品(&E)", "cmdhsc=删除货品(&D)", "cmddy=打印(&P)", "cmdbc=保存(&S)", "cmdtc=退出(&X)"},
         {"cbockmc", "cbojbr"}},
        {&kcpd(), "盘点单", "Label7", "盘 点 单",
         {"单 据 号：", "盘点日期：", "盘点仓库：", "经 办 人：", "制 单 人：", "备 注：", "盈亏金额："},
         {"Frame2=盘点明细"},
         {"cmdxz=新增货品(&A)", "cmdxg=修改货品(&E)", "cmdsc=删除货品(&D)", "cmddy=打印(&P)", "cmdbc=保存(&S)", "cmdtc=退出(&X)"},
         {"cbockmc", "cbojbr"}},
    };
    for (const WindowTexts& c : cases) {
        SCOPED_TRACE(c.kind->codeText.toStdString());
        DocWindow w(*c.kind, "Add");
        EXPECT_EQ(w.objectName(), c.kind->docForm);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QLabel>(w, c.titleObject)->text(), QString::fromUtf8(c.titleText));
        const QStringList shown = labels(w);
        for (const QString& l : c.headerLabels) EXPECT_TRUE(shown.contains(l)) << l;
        for (const QString& f : c.frames) {
            // Entries of the form objectName=caption are cut at the equals sign, so a caption in
            // the table must not contain one.
            const QStringList p = f.split('=');
            EXPECT_EQ(child<QGroupBox>(w, p[0])->title(), p[1]);
        }
        for (const QString& b : c.buttons) {
            const QStringList p = b.split('=');
            auto* pb = child<QPushButton>(w, p[0]);
            ASSERT_NE(pb, nullptr) << p[0];
            EXPECT_EQ(pb->text(), p[1]);
            // The window is never shown in this test, so isVisible() would be false for each
            // button; isHidden() tells whether the button itself was hidden.
            EXPECT_FALSE(pb->isHidden()) << p[0];
        }
        for (const QString& name : c.combos) {
            auto* cb = child<QComboBox>(w, name);
            ASSERT_NE(cb, nullptr) << name;
        }
        // Kinds without a layout button hide it; none of them has a counterpart.
        EXPECT_EQ(!child<QPushButton>(w, "cmdbgsz")->isHidden(), c.kind->hasLayoutButton);
        EXPECT_EQ(w.counterpart(), nullptr);
        // Nothing is saved in this test, so each window proposes number 00001 under its own
        // prefix.
        EXPECT_EQ(child<QLineEdit>(w, "txtdjh")->text(), c.kind->numberPrefix + "2024-0115-00001");
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}

struct EditorTexts {
    const DjKind* kind;
    int set;
    QStringList labelTexts;
    QStringList boxes;
    QStringList absent;
};

TEST_F(ShapeWindows, EachLineEditorShowsItsOwnFields) {
    const EditorTexts cases[] = {
        {&bsby(), 0, {"货品名称：", "单位：", "数    量：", "规格型号：", "备    注："},
         {"txtspmc", "txtdw", "txtsl", "txtggxh", "txtbz"}, {"txtdj", "txthj", "txtzmsl"}},
        {&ckdb(), 0, {"货品名称：", "单位：", "数    量：", "规格型号：", "备    注："},
         {"txtspmc", "txtdw", "txtsl", "txtggxh", "txtbz"}, {"txtdj", "txthj"}},
        {&spcz(), 0, {"货品名称：", "单  位：", "数    量：", "单 价：", "规格型号：", "合    计：", "备 注："},
         {"txtspmc", "txtdw", "txtsl", "txtdj", "txtggxh", "txthj", "txtbz"}, {"txtzmsl"}},
        {&spcz(), 1, {"货品名称：", "单  位：", "数    量：", "单 价：", "规格型号：", "合    计：", "备 注："},
         {"txtspmc", "txtdw", "txtsl", "txtdj", "txtggxh", "txthj", "txtbz"}, {"txtzmsl"}},
        {&kcpd(), 0, {"货品名称：", "单  位：", "库存数量：", "盘点数量：", "单  价：", "合    计：", "备  注："},
         {"txtspmc", "txtdw", "txtzmsl", "txtpdsl", "txtdj", "txthj", "txtbz"}, {"txtsl", "txtggxh"}},
    };
    for (const EditorTexts& c : cases) {
        SCOPED_TRACE(c.kind->codeText.toStdString() + std::to_string(c.set));
        // A model with two places throughout and no window behind the editor is enough here,
        // because the test reads just texts and the presence of boxes.
        LineGridModel lines(2, 2);
        LineEditorDialog e(*c.kind, "Add", lines, nullptr, nullptr, c.set);
        EXPECT_EQ(e.objectName(), c.kind->lineSets[c.set].editorForm);
        const QStringList shown = labels(e);
        for (const QString& l : c.labelTexts) EXPECT_TRUE(shown.contains(l)) << l;
        for (const QString& b : c.boxes) EXPECT_NE(e.findChild<QLineEdit*>(b), nullptr) << b;
        // A field the kind lacks is not built at all, so a lookup gives null; code that works on
        // several kinds' editors has to check for it.
        for (const QString& b : c.absent) EXPECT_EQ(e.findChild<QLineEdit*>(b), nullptr) << b;
        EXPECT_EQ(child<QPushButton>(e, "cmdedit")->text(), "确定(&O)");
        EXPECT_EQ(child<QPushButton>(e, "cmdtc")->text(), "退出(&X)");
    }
}

TEST_F(ShapeWindows, TheMenuCommandsOpenTheseKindsLists) {
    registerDocumentCommands();
    for (const char* cmd : {"ckgl_bsby", "ckgl_ckdb", "ckgl_spcz", "ckgl_kcpd", "ckgl_rkgl_cgrk"})
        EXPECT_TRUE(core::hasCommand(cmd)) << cmd;
}

// ---- damage and overflow

TEST_F(ShapeWindows, TheTypeListSwitchesTextsAndTheSavedDirection) {
    DocWindow w(bsby(), "Add");
    QComboBox* type = w.typeCombo();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->objectName(), "cbodjlx");
    EXPECT_EQ(items(type), (QStringList{"报损", "报溢"}));
    EXPECT_EQ(type->currentText(), "报损");
    w.chooseType(1);
    EXPECT_EQ(w.windowTitle(), "报溢单");
    EXPECT_EQ(child<QLabel>(w, "lblTitle")->text(), "报 溢 单");
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), "报溢明细");
    w.chooseType(0);
    EXPECT_EQ(w.windowTitle(), "报损单");
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), "报损明细");

    // An overflow of 4 puts stock in; re-opened it shows 报溢; switched to damage and saved it
    // takes 4 out of the first warehouse.
    setStock(m().warehouse1, m().goodsA, 10);
    // Stock row and goods total start equal at 10, so that the check of goods against their stock
    // rows at the end finds them in step. The price of 2 is there to show that neither save
    // changes it.
    setGoods(m().goodsA, 10, 2);
    w.chooseType(1);
    fillHeader(w);
    addLines(w, 0, {{"螺丝", "4", "", "溢出"}});
    EXPECT_EQ(column(*w.lineGrid(), "sl"), QStringList{"4.00"});
    ASSERT_TRUE(w.save());
    EXPECT_EQ(count("bsbyb", "djlx = 1"), 1);
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 14);
    EXPECT_EQ(goods(m().goodsA).dqsl, 14);
    // After a save the type is locked in this window; the test changes it in a new window opened
    // with Edit.
    EXPECT_FALSE(type->isEnabled());

    DocWindow e(bsby(), "Edit", w.documentId());
    EXPECT_EQ(e.typeCombo()->currentText(), "报溢");
    EXPECT_EQ(e.windowTitle(), "报溢单");
    EXPECT_EQ(column(*e.lineGrid(), "spmc"), QStringList{"螺丝"});
    // Turning the saved overflow into damage has to undo the old posting as well as make the new
    // one: 14 - 4 = 10, then 10 - 4 = 6. The new posting alone would leave 10.
    e.chooseType(0);
    ASSERT_TRUE(e.save());
    EXPECT_EQ(count("bsbyb", "djlx = 0"), 1);
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 6);
    EXPECT_EQ(goods(m().goodsA).dqsl, 6);
    EXPECT_EQ(goods(m().goodsA).pjjj, 2);  // no price is ever touched
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
}

TEST_F(ShapeWindows, TheQuantityEditorRefusesGoodsAlreadyOnTheDocument) {
    for (const DjKind* k : {&bsby(), &ckdb()}) {
        SCOPED_TRACE(k->codeText.toStdString());
        messages.clear();
        DocWindow w(*k, "Add");
        fillHeader(w);
        addLines(w, 0, {{"螺丝", "1", "", ""}});
        // The same goods again: refused, the boxes emptied, the editor stays open for another.
        int shown = 0;
        // One answer is enough for two entries: the refused one just shows its message, and the
        // question comes after 螺母 is stored.
        messages.answer(ui::Answer::No);
        ui::DialogInterceptor dlg([&](QDialog& d) {
            enterLine(d, {"螺丝", "3", "", ""});
            EXPECT_EQ(messages.last(), "该货品已经添加过，请直接修改其数量");
            EXPECT_TRUE(d.findChild<QLineEdit*>("txtspmc")->text().isEmpty());
            EXPECT_TRUE(d.findChild<QLineEdit*>("txtsl")->text().isEmpty());
            enterLine(d, {"螺母", "2", "", ""});
            ++shown;
        });
        w.addLine();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(column(*w.lineGrid(), "spmc"), (QStringList{"螺丝", "螺母"}));
        // Changing the quantity of a line already there is no duplicate.
        w.lineGrid()->setCurrentCell(1, 0);
        // Grid row 0 is the header, so row 1 is the first line. The earlier interceptor is still
        // in scope, and the test relies on the newer one receiving the dialog.
        ui::DialogInterceptor edit([&](QDialog& d) {
            d.findChild<QLineEdit*>("txtsl")->setText("7");
            d.findChild<QPushButton*>("cmdedit")->click();
        });
        // The duplicate check has to leave out the line being edited, or changing its quantity
        // would be refused because of itself.
        w.modifyLine();
        EXPECT_EQ(column(*w.lineGrid(), "sl"), (QStringList{"7.00", "2.00"}));
    }
}

// After 新增货品(&A) the damage document brings its last line into view and keeps the line the user
// had selected current, so that 修改货品 and 删除货品 act on it; the transfer and the priced kinds
// make the last line current.
TEST_F(ShapeWindows, AfterAnAddTheLastLineIsInViewAndCurrentAsTheKindSays) {
    const struct {
        const DjKind* kind;
        bool lastBecomesCurrent;
    } cases[] = {{&bsby(), false}, {&bsby(1), false}, {&ckdb(), true}, {&cgrk(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind->codeText.toStdString() + QString::number(c.kind->type).toStdString());
        DocWindow w(*c.kind, "Add");
        showActive(w);
        // Line i has quantity i, so the quantity column later tells which line was removed. The
        // lines use 螺母, leaving 螺丝 free for the add, which the damage and transfer editors would
        // otherwise refuse as a duplicate.
        for (int i = 1; i <= 30; ++i) {
            DocLine l = line(m().goodsB, i, 1);
            l.spmc = QStringLiteral("螺母");
            w.lines().appendLine(l, i);
        }
        // The lines went straight into the model, past the window, so they have to be numbered and
        // the grid told to show them.
        w.lines().renumber();
        w.showLines();
        ui::Grid& g = *w.lineGrid();
        g.setCurrentCell(2, 0);
        g.scrollToTop();
        addLines(w, 0, {{"螺丝", "5", "1", ""}});
        ASSERT_EQ(w.lines().lineCount(), 31);
        const QRect last = g.visualRect(g.model()->index(30, 0));
        EXPECT_TRUE(g.viewport()->rect().contains(last.center())) << "the last line is in view";
        EXPECT_EQ(g.row(), c.lastBecomesCurrent ? 31 : 2);
        EXPECT_EQ(column(g, "hh").mid(29), (QStringList{"30", "31"}));
        ui::DialogInterceptor remove([](QDialog& d) { qobject_cast<QMessageBox*>(&d)->button(QMessageBox::Ok)->click(); });
        w.removeLine();
        EXPECT_EQ(column(g, "sl").value(1), c.lastBecomesCurrent ? "2.00" : "3.00") << "the current line removed";
        EXPECT_EQ(w.lines().lineCount(), 30);
    }
}

TEST_F(ShapeWindows, ANameTypedOverTheChosenGoodsIsRefused) {
    DocWindow w(bsby(), "Add");
    LineEditorDialog e(bsby(), "Add", w.lines(), nullptr, &w);
    showActive(e);
    auto* goods = e.goods();
    typeText(goods->edit(), "螺丝");
    QTest::keyClick(goods->edit(), Qt::Key_Return);
    ASSERT_TRUE(goods->chosenId());
    goods->edit()->setFocus();
    // Typing over a choice drops the chosen goods. A purchase receipt accepts a line with a name
    // but no goods; the damage editor refuses it, so nothing reaches the model.
    typeText(goods->edit(), "X");
    child<QLineEdit>(e, "txtsl")->setText("1");
    e.confirm();
    EXPECT_EQ(messages.texts(), QStringList{"请选择货品！"});
    EXPECT_EQ(w.lines().lineCount(), 0);
}

// ---- transfers

TEST_F(ShapeWindows, ATransferMovesStockBetweenItsTwoWarehousesOnly) {
    setStock(m().warehouse1, m().goodsA, 10);
    // The goods total of 10 and the price must come out unchanged, since a transfer moves stock
    // within the total.
    setGoods(m().goodsA, 10, 3.5);
    DocWindow w(ckdb(), "Add");
    ASSERT_EQ(w.warehouseCount(), 2);
    EXPECT_EQ(w.warehouseCombo(0)->objectName(), "cbofhck");
    EXPECT_EQ(w.warehouseCombo(1)->objectName(), "cboshck");
    EXPECT_EQ(items(w.warehouseCombo(1)), (QStringList{"一号仓库", "二号仓库", "新增仓库..."}));
    // Nothing chosen yet: both warehouses are asked for, the issuing one first.
    addLines(w, 0, {{"螺丝", "4", "", ""}});
    // The handler is chosen first so that the warehouses are what stops the two saves.
    w.chooseHandler(0);
    EXPECT_FALSE(w.save());
    w.chooseWarehouseOf(0, 0);
    EXPECT_FALSE(w.save());
    // Each failed save adds its message, so the last two are compared: first the issuing warehouse
    // is missing, then, with that chosen, the receiving one.
    EXPECT_EQ(messages.texts().mid(messages.texts().size() - 2), (QStringList{"请选择出货仓库", "请选择收货仓库"}));
    w.chooseWarehouseOf(1, 1);
    ASSERT_TRUE(w.save());
    // 10 - 4 = 6 in the first warehouse and 0 + 4 = 4 in the second; the sum stays 10.
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 6);
    EXPECT_EQ(kcsl(m().warehouse2, m().goodsA), 4);
    EXPECT_EQ(goods(m().goodsA).dqsl, 10);
    EXPECT_EQ(goods(m().goodsA).pjjj, 3.5);
    for (QComboBox* c : {w.warehouseCombo(0), w.warehouseCombo(1)}) EXPECT_FALSE(c->isEnabled());

    // Re-opened it shows both names; a changed quantity moves only the difference.
    DocWindow e(ckdb(), "Edit", w.documentId());
    EXPECT_EQ(e.warehouseCombo(0)->currentText(), "一号仓库");
    EXPECT_EQ(e.warehouseCombo(1)->currentText(), "二号仓库");
    e.lineGrid()->setCurrentCell(1, 0);
    ui::DialogInterceptor edit([&](QDialog& d) {
        // Going from 4 to 1 sends 3 back: 6 + 3 = 9 and 4 - 3 = 1, with the total still 10.
        // Posting the new quantity on top of the old would give 5 and 5.
        d.findChild<QLineEdit*>("txtsl")->setText("1");
        d.findChild<QPushButton*>("cmdedit")->click();
    });
    e.modifyLine();
    ASSERT_TRUE(e.save());
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 9);
    EXPECT_EQ(kcsl(m().warehouse2, m().goodsA), 1);
    EXPECT_EQ(goods(m().goodsA).dqsl, 10);
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());

    // The list shows the two warehouse names by their own columns.
    DocListWindow list(ckdb());
    EXPECT_EQ(column(*list.grid(), "fhck"), QStringList{"一号仓库"});
    EXPECT_EQ(column(*list.grid(), "shck"), QStringList{"二号仓库"});
}

TEST_F(ShapeWindows, DamageAndTransferPrintTheirOwnHeaderTexts) {
    struct Case {
        const DjKind* kind;
        QStringList expected;
    };
    // The colons matter: some are ASCII and some full-width, and the two do not match each other.
    // The words follow the kind and its type, as in 报溢仓库 for an overflow.
    const Case cases[] = {
        {&bsby(1), {"单据号:BSBY-2024-0115-00001", "报溢仓库：一号仓库", "制单人：系统管理员", "经办人:张三", "螺丝"}},
        {&ckdb(), {"出货仓库:一号仓库", "收货仓库:二号仓库", "单据号:CKDB-2024-0115-00001", "螺丝"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->codeText.toStdString());
        DocWindow w(*c.kind, "Add");
        if (w.typeCombo()) w.chooseType(1);
        fillHeader(w);
        addLines(w, 0, {{"螺丝", "2", "", ""}});
        const QString path = outPath(c.kind->codeText + "_document.pdf");
        // The text is taken from the printed file, so the checks read what is put on the page and
        // not what the window shows.
        const QString text = testenv::printedText(path, [&] { EXPECT_TRUE(w.printDocument()); });
        expectContainsAll(text, c.expected);
    }
}

// ---- assembly

TEST_F(ShapeWindows, AssemblyHasTwoGridsEachWithItsEditorAndTotal) {
    setStock(m().warehouse1, m().goodsA, 10);
    setStock(m().warehouse1, m().goodsB, 10);
    setGoods(m().goodsA, 10, 2);
    setGoods(m().goodsB, 10, 3);
    DocWindow w(spcz(), "Add");
    ASSERT_EQ(w.lineSetCount(), 2);
    EXPECT_EQ(w.lineGrid(0)->objectName(), "VSFlexGrid1");
    EXPECT_EQ(w.lineGrid(1)->objectName(), "VSFlexGrid2");
    fillHeader(w);
    // The before editor proposes the average price.
    int opened = 0;
    // Two answers for two lines: Yes keeps the editor open after 螺丝, No closes it after 螺母. That
    // is why opened is 1 and not 2.
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    ui::DialogInterceptor before([&](QDialog& d) {
        ++opened;
        EXPECT_EQ(d.objectName(), "frmckgl_spczd_qedit");
        // The first line is entered step by step, to read the proposed price before a quantity is
        // there; 2.00 is the average price given to setGoods(). The second goes in through
        // enterLine().
        auto* goods = d.findChild<TypeAheadField*>();
        typeText(goods->edit(), "螺丝");
        QTest::keyClick(goods->edit(), Qt::Key_Return);
        EXPECT_EQ(d.findChild<QLineEdit*>("txtdj")->text(), "2.00");
        d.findChild<QLineEdit*>("txtsl")->setText("2");
        d.findChild<QPushButton*>("cmdedit")->click();
        enterLine(d, {"螺母", "1", "3", ""});
    });
    w.addLine(0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.totalBox(0)->objectName(), "txtqhj");
    // 2 x 2.00 + 1 x 3 = 7.00. The other grid's total stays empty, as each box follows its own
    // line set.
    EXPECT_EQ(w.totalBox(0)->text(), "7.00");
    EXPECT_TRUE(w.totalBox(1)->text().isEmpty());
    // No after lines yet: refused with the after set's message.
    w.chooseWarehouse(0);
    EXPECT_FALSE(w.save());
    EXPECT_EQ(messages.last(), "无拆装后明细，无法保存!");
    addLines(w, 1, {{"垫片", "1", "7", "组装"}});
    EXPECT_EQ(w.totalBox(1)->objectName(), "txthhj");
    EXPECT_EQ(w.totalBox(1)->text(), "7.00");
    EXPECT_EQ(column(*w.lineGrid(1), "spmc"), QStringList{"垫片"});
    EXPECT_EQ(column(*w.lineGrid(0), "je"), (QStringList{"4.00", "3.00"}));

    // Removing a before line: its total follows.
    w.lineGrid(0)->setCurrentCell(2, 0);
    {
        Dialogs ok;
        ui::DialogInterceptor dlg(std::ref(ok));
        w.removeLine(0);
    }
    EXPECT_EQ(w.totalBox(0)->text(), "4.00");
    ASSERT_TRUE(w.save());
    // Before lines are taken out and after lines put in: 10 - 2 = 8 for 螺丝 and 0 + 1 = 1 for 垫片,
    // whose average price becomes its line price 7. 螺母 stays at 10, because its line was removed
    // before the save.
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 8);
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsB), 10);
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsC), 1);
    EXPECT_EQ(goods(m().goodsC).pjjj, 7);
    EXPECT_EQ(count("czqb_mx"), 1);
    EXPECT_EQ(count("czhb_mx"), 1);
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
    for (const char* b : {"cmdqxz", "cmdqxg", "cmdqsc", "cmdhxz", "cmdhxg", "cmdhsc", "cmdbc"})
        EXPECT_FALSE(button(w, b)->isEnabled()) << b;

    // Re-opened: both grids and the stored totals.
    DocWindow e(spcz(), "Edit", w.documentId());
    EXPECT_EQ(column(*e.lineGrid(0), "spmc"), QStringList{"螺丝"});
    EXPECT_EQ(column(*e.lineGrid(1), "spmc"), QStringList{"垫片"});
    EXPECT_EQ(e.totalBox(0)->text(), "4.00");
    EXPECT_EQ(e.totalBox(1)->text(), "7.00");
}

TEST_F(ShapeWindows, TheAssemblyPrintsOnItsOwnForm) {
    DocWindow w(spcz(), "Add");
    fillHeader(w);
    // Without a before line nothing is printed, after lines or not.
    addLines(w, 1, {{"垫片", "1", "7", ""}});
    {
        // The interceptor fails the test if a preview opens at all; the block limits it to this
        // one call, as the next print does need its viewer.
        ui::DialogInterceptor never([](QDialog&) { ADD_FAILURE() << "no preview without before lines"; });
        EXPECT_FALSE(w.printDocument());
    }
    // The quantity is typed with a thousands comma and has to be read as 1234.5 for the total
    // below: 1234.5 x 2 + 1 x 3 = 2,472.00.
    addLines(w, 0, {{"螺丝", "1,234.5", "2", ""}, {"螺母", "1", "3", ""}});
    const QString path = outPath("spcz_form.pdf");
    const QString text = testenv::printedText(
        path, [&] { EXPECT_TRUE(w.printDocument()); },
        [](print::ReportViewer& v) {
            EXPECT_EQ(v.report().reportName(), "rpt_spczd");
            EXPECT_EQ(v.pageCount(), 1);
        });
    expectContainsAll(text, {"货品拆装单", "单据号：HPCZ-2024-0115-00001", "仓库名称：一号仓库", "开单日期：2024-01-15",
                             "拆装前明细：", "￥:2,472.00", "拆装后明细：", "￥:7.00", "制单人：", "系统管理员",
                             "经办人：", "张三", "收货单位(签字)：", "1/1", "螺丝", "螺母", "垫片", "1,234.50"});
    // The before heading comes before the before lines, the after block after them.
    EXPECT_LT(text.indexOf("拆装前明细："), text.indexOf("螺丝"));
    // These comparisons need the containment check above: indexOf() gives -1 for a missing text,
    // which would pass as the smaller side.
    EXPECT_LT(text.indexOf("螺母"), text.indexOf("拆装后明细："));
    EXPECT_LT(text.indexOf("拆装后明细："), text.indexOf("垫片"));
    EXPECT_LT(text.indexOf("垫片"), text.indexOf("收货单位(签字)："));
}

// ---- stock counts

TEST_F(ShapeWindows, TheCountEditorFindsGoodsByCodeWithTheBookQuantityOfItsWarehouse) {
    // The stock differs by warehouse, 12 and 30, with 42 as the goods total, so the 12.00 read
    // later has to be the first warehouse's figure.
    setStock(m().warehouse1, m().goodsA, 12);
    setStock(m().warehouse2, m().goodsA, 30);
    setGoods(m().goodsA, 42, 2.5);
    DocWindow w(kcpd(), "Add");
    // The line buttons need the count's warehouse.
    {
        ui::DialogInterceptor never([](QDialog&) { ADD_FAILURE() << "no editor without a warehouse"; });
        w.addLine();
    }
    EXPECT_EQ(messages.texts(), QStringList{"请选择盘点仓库！"});
    fillHeader(w);

    LineEditorDialog e(kcpd(), "Add", w.lines(), nullptr, &w);
    // The dialog is built here directly and not through addLine(), so the test itself hands it the
    // warehouse whose stock it is to show as book quantity.
    e.setBookWarehouse(w.keptWarehouse());
    showActive(e);
    auto* goods = child<QLineEdit>(e, "txtspmc");
    EXPECT_EQ(child<QLineEdit>(e, "txtzmsl")->text(), "0.00");
    // An unknown code: the message, the field emptied, the focus back.
    goods->setFocus();
    typeText(goods, "NOPE");
    // The code is looked up when the field is left, so the focus moves on and the events are
    // processed before anything is checked.
    child<QLineEdit>(e, "txtpdsl")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages.last(), "不存在该货品编号，请重新输入！");
    EXPECT_TRUE(goods->text().isEmpty());
    EXPECT_FALSE(e.goods()->popupShown());
    // A known code: the name, unit, average price and the first warehouse's stock.
    goods->setFocus();
    // The stored code is SP0001; lower-case input finds it too.
    typeText(goods, "sp0001");
    child<QLineEdit>(e, "txtpdsl")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(goods->text(), "螺丝");
    EXPECT_EQ(child<QLineEdit>(e, "txtzmsl")->text(), "12.00");
    EXPECT_EQ(child<QLineEdit>(e, "txtdj")->text(), "2.50");
    child<QLineEdit>(e, "txtpdsl")->setText("10");
    // The amount is the difference times the price: (10 - 12) x 2.5 = -5.00. A shortage is
    // negative.
    EXPECT_EQ(child<QLineEdit>(e, "txthj")->text(), "-5.00");
    // Back into the field it shows the code as it was typed.
    goods->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(goods->text(), "sp0001");
    messages.answer(ui::Answer::No);
    // The field has two texts, the code as typed while it has the focus and the goods name after
    // it is left. confirm() is called with the code showing, and the stored line must still carry
    // the name.
    e.confirm();
    ASSERT_EQ(w.lines().lineCount(), 1);
    // The dialog stored into the window's model without the window opening it, so the grid has to
    // be refreshed by hand.
    w.showLines();
    EXPECT_EQ(column(*w.lineGrid(), "zmsl"), QStringList{"12.00"});
    EXPECT_EQ(column(*w.lineGrid(), "pdsl"), QStringList{"10.00"});
    EXPECT_EQ(column(*w.lineGrid(), "yksl"), QStringList{"-2.00"});
    EXPECT_EQ(column(*w.lineGrid(), "je"), QStringList{"-5.00"});
    EXPECT_EQ(column(*w.lineGrid(), "spmc"), QStringList{"螺丝"});
}

// The count editor takes the picked goods' preset issue price; goods without one give 0, never the
// price of the goods picked before.
TEST_F(ShapeWindows, TheCountEditorsPickerGivesNoEarlierGoodsPrice) {
    conn().exec("UPDATE spxxb SET ysckj = 8 WHERE id = ?", {m().goodsA});
    conn().exec("UPDATE spxxb SET ysckj = NULL WHERE id = ?", {m().goodsB});
    DocWindow w(kcpd(), "Add");
    fillHeader(w);
    LineEditorDialog e(kcpd(), "Add", w.lines(), nullptr, &w);
    e.setBookWarehouse(w.keptWarehouse());
    showActive(e);
    qint64 next = 0;
    fakePicker("frmxz_sp", [&] {
        // Feeds writePickerChoice() from the database row, so a NULL price goes through that
        // function and not through values made up here. next is captured by reference and set
        // before each click.
        db::Recordset rs = conn().query("SELECT * FROM spxxb WHERE id = ?", {next});
        rs.moveFirst();
        return masterdata::writePickerChoice(
            masterdata::PickerResultKind::Goods,
            [&](const QString& key) { return key == "id" ? QString::number(next) : rs.value(key).toString(); }, &conn());
    });
    auto* price = child<QLineEdit>(e, "txtdj");
    // The order matters: goods with a price come first, so that a price left standing would show
    // as 8.00 in the second round.
    for (const auto& [goods, shown] : {std::pair{m().goodsA, "8.00"}, std::pair{m().goodsB, "0.00"}}) {
        next = goods;
        button(e, "cmdspmc")->click();
        EXPECT_EQ(price->text(), shown);
    }
    EXPECT_EQ(pickerCalls, 2);
}

// The transfer list runs 刷新 before 查找 in its tab order; the other lists 查找 first.
TEST_F(ShapeWindows, TheTransferListTabsToRefreshBeforeFind) {
    const QStringList common{"cmdxz", "cmdxg", "cmdsc", "FIND", "cmddc", "cmddy", "cmdtc", "cmdgrid",
                             "cmbmonth", "VSFlexGrid1", "dtpjzrq", "dtpqsrq", "optmonth"};
    const std::pair<const DjKind*, QStringList> kCases[] = {{&ckdb(), {"cmdsx", "cmdcz"}}, {&bsby(), {"cmdcz", "cmdsx"}},
                                                            {&cgrk(), {"cmdcz", "cmdsx"}}};
    for (const auto& [k, pair] : kCases) {
        SCOPED_TRACE(k->codeText.toStdString());
        // FIND at index 3 is a placeholder: it is replaced with the first button of the pair and
        // the second is put in after it, so the transfer gets cmdsc, cmdsx, cmdcz, cmddc.
        QStringList order = common;
        order.replace(3, pair[0]);
        order.insert(4, pair[1]);
        DocListWindow l(*k);
        expectTabOrder(l, order);
    }
}

// The count's 打印 keeps beside 保存 at the right edge as the window grows; the damage window's stays
// after the line buttons.
TEST_F(ShapeWindows, TheCountsPrintButtonFollowsTheRightEdge) {
    for (const DjKind* k : {&kcpd(), &bsby()}) {
        SCOPED_TRACE(k->codeText.toStdString());
        DocWindow w(*k, "Add");
        showActive(w);
        QPushButton* print = button(w, "cmddy");
        QPushButton* save = button(w, "cmdbc");
        const int before = print->x();
        // Two widths in turn, so that a place which happens to be right for one size does not
        // pass. The events are processed after each resize to let the controls move.
        for (int width : {ui::px(14000), ui::px(16000)}) {
            w.resize(width, w.height());
            QApplication::processEvents();
            if (k == &kcpd()) {
                // QRect::right() is the last pixel inside, so + 1 gives the true edge. The gap to
                // the save button is ui::px(30), with 2 pixels allowed either way for rounding.
                EXPECT_NEAR(print->geometry().right() + 1 + ui::px(30), save->x(), 2);
                EXPECT_EQ(print->y(), save->y());
            } else {
                EXPECT_EQ(print->x(), before);
            }
        }
    }
}

TEST_F(ShapeWindows, ACountSavesItsLinesAndPostsNothing) {
    setStock(m().warehouse1, m().goodsA, 12);
    setStock(m().warehouse2, m().goodsA, 30);
    setGoods(m().goodsA, 42, 2.5);
    DocWindow w(kcpd(), "Add");
    fillHeader(w);
    int opened = 0;
    messages.answer(ui::Answer::No);
    ui::DialogInterceptor dlg([&](QDialog& d) {
        ++opened;
        auto* goods = d.findChild<QLineEdit*>("txtspmc");
        goods->setFocus();
        typeText(goods, "SP0001");
        // Leaving the code field runs the lookup, which brings name, price and book quantity; the
        // count is entered after it. With 15 counted against 12 the amount is 3 x 2.5 = 7.50.
        d.findChild<QLineEdit*>("txtpdsl")->setFocus();
        d.findChild<QLineEdit*>("txtpdsl")->setText("15");
        d.findChild<QPushButton*>("cmdedit")->click();
    });
    w.addLine();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "7.50");
    // Another warehouse: the book quantities are read again for it.
    w.chooseWarehouse(1);
    // The counted 15 stays and the book quantity changes from 12 to 30, so the difference is 15 -
    // 30 = -15 and the amount -15 x 2.5 = -37.50. These are also the figures that are stored.
    EXPECT_EQ(column(*w.lineGrid(), "zmsl"), QStringList{"30.00"});
    EXPECT_EQ(column(*w.lineGrid(), "yksl"), QStringList{"-15.00"});
    EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "-37.50");
    ASSERT_TRUE(w.save());
    EXPECT_EQ(count("pdb", "hjje = -37.5"), 1);
    EXPECT_EQ(count("pdb_mx", "zmsl = 30 AND pdsl = 15"), 1);
    // The saved count leaves both warehouses and the total as set at the start; it records a
    // difference and does not correct the stock.
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 12);
    EXPECT_EQ(kcsl(m().warehouse2, m().goodsA), 30);
    EXPECT_EQ(goods(m().goodsA).dqsl, 42);

    DocWindow e(kcpd(), "Edit", w.documentId());
    EXPECT_EQ(e.warehouseCombo()->currentText(), "二号仓库");
    EXPECT_EQ(child<QLineEdit>(e, "txthjje")->text(), "-37.50");
    EXPECT_EQ(column(*e.lineGrid(), "je"), QStringList{"-37.50"});

    const QString path = outPath("kcpd_document.pdf");
    const QString text = testenv::printedText(path, [&] { EXPECT_TRUE(e.printDocument()); });
    EXPECT_TRUE(text.contains("单据号:KCPD-2024-0115-00001")) << text;
    EXPECT_TRUE(text.contains("-37.50")) << text;
}

// ---- the lists

TEST_F(ShapeWindows, TheListsShowTheirRowsAndTheDeleteReversesTheStock) {
    setStock(m().warehouse1, m().goodsA, 10);
    setGoods(m().goodsA, 10, 2);
    store(bsby(0), "BSBY-1", {line(m().goodsA, 1, 0)});
    store(bsby(1), "BSBY-2", {line(m().goodsA, 3, 0)});
    store(ckdb(), "CKDB-1", {line(m().goodsA, 4, 0)});
    // 10 - 1 for the damage, + 3 for the overflow, - 4 for the transfer out = 8.
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 8);
    for (const kindrows::KindRow& r : kindrows::of({"bsby", "ckdb", "spcz", "kcpd"})) {
        SCOPED_TRACE(kindrows::name(r));
        DocListWindow list(r.kind());
        EXPECT_EQ(list.windowTitle(), QString(r.listCaption));
        EXPECT_EQ(child<QLabel>(list, "lblpath")->text(), r.path());
        EXPECT_EQ(button(list, "cmdxz")->text(), r.addButton());
        EXPECT_EQ(button(list, "cmdxg")->text(), r.modifyButton());
        EXPECT_EQ(button(list, "cmdsc")->text(), r.deleteButton());
    }
    DocListWindow damage(bsby());
    // Both types share one list, and the document stored last stands first.
    EXPECT_EQ(column(*damage.grid(), "djlx"), (QStringList{"报溢", "报损"}));
    EXPECT_EQ(column(*damage.grid(), "ckmc"), (QStringList{"一号仓库", "一号仓库"}));

    // Deleting the transfer from its list puts the stock back where it was.
    DocListWindow transfers(ckdb());
    messages.answer(ui::Answer::Yes);
    transfers.deleteDocument();
    EXPECT_EQ(messages.last(), "删除成功!");
    EXPECT_EQ(messages.texts().value(0), "确认删除该仓库调拨单记录吗？");
    // The 4 go back: 8 + 4 = 12 in the first warehouse and 4 - 4 = 0 in the second. The one row
    // left in the grid is the header.
    EXPECT_EQ(kcsl(m().warehouse1, m().goodsA), 12);
    EXPECT_EQ(kcsl(m().warehouse2, m().goodsA), 0);
    EXPECT_EQ(transfers.grid()->gridModel()->rows(), 1);
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
}

// ---- where their controls stand

// The rectangle of a control in the coordinates of the window.
QRect placeIn(const QWidget& w, const QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); }

// The assembly window: each frame holds its own grid across its width, its three line buttons at
// the left under the grid and "合计金额：" with its total at the right; the print, save and exit
// buttons stand at the bottom right; each grid shows several rows.
TEST_F(ShapeWindows, EachAssemblyFrameHoldsItsGridLineButtonsAndTotal) {
    DocWindow w(spcz(), "Add");
    showActive(w);
    struct Frame {
        const char *frame, *grid, *buttons[3], *total;
    } const frames[] = {{"Frame2", "VSFlexGrid1", {"cmdqxz", "cmdqxg", "cmdqsc"}, "txtqhj"},
                        {"Frame3", "VSFlexGrid2", {"cmdhxz", "cmdhxg", "cmdhsc"}, "txthhj"}};
    // Holds the lower edge of the frame before, at first 0; after the loop it is that of the lower
    // frame, which the bottom buttons are measured against.
    int frameBottom = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.frame);
        auto* frame = child<QGroupBox>(w, f.frame);
        auto* grid = child<ui::Grid>(w, f.grid);
        ASSERT_TRUE(frame->isAncestorOf(grid));
        const QRect fr = placeIn(w, frame), gr = placeIn(w, grid);
        EXPECT_GT(fr.top(), frameBottom) << "the frames stand one under the other";
        frameBottom = fr.bottom();
        EXPECT_GT(gr.width(), fr.width() * 9 / 10);
        const int rowHeight = grid->verticalHeader()->defaultSectionSize();
        EXPECT_GE(gr.height(), rowHeight * 6) << "the header and at least five lines show";
        // Moves along to the right edge of each button, so the three must stand side by side in
        // the table's order without overlapping.
        int left = fr.left();
        for (const char* name : f.buttons) {
            auto* b = child<QPushButton>(w, name);
            ASSERT_TRUE(frame->isAncestorOf(b)) << name;
            const QRect br = placeIn(w, b);
            EXPECT_GT(br.top(), gr.bottom()) << name;
            EXPECT_LE(br.bottom(), fr.bottom()) << name;
            EXPECT_GT(br.left(), left) << name;
            left = br.right();
        }
        EXPECT_LT(left, fr.center().x()) << "the line buttons stand at the left";
        auto* total = child<QLineEdit>(w, f.total);
        ASSERT_TRUE(frame->isAncestorOf(total));
        const QRect tr = placeIn(w, total);
        EXPECT_GT(tr.left(), fr.center().x()) << "the total stands at the right";
        EXPECT_GT(tr.top(), gr.bottom());
        EXPECT_LE(tr.bottom(), fr.bottom());
        // The caption is looked for within this frame, as both frames have one with the same text.
        // It has to lie between the last line button and the total.
        bool labelled = false;
        for (QLabel* l : frame->findChildren<QLabel*>())
            if (l->text() == "合计金额：") labelled = placeIn(w, l).right() <= tr.left() && placeIn(w, l).left() > left;
        EXPECT_TRUE(labelled);
    }
    // Starting at half the width puts the first button in the right half; after that each has to
    // begin beyond the one before.
    int right = w.width() / 2;
    for (const char* name : {"cmddy", "cmdbc", "cmdtc"}) {
        const QRect br = placeIn(w, child<QPushButton>(w, name));
        EXPECT_GT(br.top(), frameBottom) << name;
        EXPECT_GT(br.left(), right) << name << " stands at the bottom right, after the one before";
        right = br.right();
    }
    expectTabOrder(w, {"txtdjh", "dtpdqrq", "cbockmc", "cbojbr", "txtzdr", "txtbz", "cmdqxz", "cmdqxg", "cmdqsc",
                       "cmdhxz", "cmdhxg", "cmdhsc", "cmddy", "cmdbc", "cmdtc"});
    // The header has the remark beside the maker, in its second row.
    EXPECT_EQ(placeIn(w, child<QLineEdit>(w, "txtbz")).top(), placeIn(w, child<QLineEdit>(w, "txtzdr")).top());
}

// The two frames' line buttons carry the same Alt keys: a key works on the frame that holds the
// focus.
TEST_F(ShapeWindows, TheAssemblysAltKeysWorkOnTheFrameThatHoldsTheFocus) {
    DocWindow w(spcz(), "Add");
    fillHeader(w);
    showActive(w);
    QStringList opened;
    // Notes the editor's title and turns it away, so that no line is added and the window can
    // become active again for the next key.
    ui::DialogInterceptor guard([&](QDialog& d) {
        opened << d.windowTitle();
        d.reject();
    });
    // The last row starts from a button of the lower frame, since the focus there must count just
    // as it does in the grid.
    const struct {
        const char* grid;
        Qt::Key key;
        const char* button;
        const char* caption;
    } cases[] = {{"VSFlexGrid2", Qt::Key_A, "cmdhxz", "拆装后明细_新增"},
                 {"VSFlexGrid1", Qt::Key_A, "cmdqxz", "拆装前明细_新增"},
                 {"cmdhxg", Qt::Key_A, "cmdhxz", "拆装后明细_新增"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        opened.clear();
        child<QWidget>(w, c.grid)->setFocus();
        // The spy is connected before the key is pressed, so a click that comes at once is
        // counted. If none has come yet, the test waits up to 2000 ms for it.
        QSignalSpy clicked(child<QPushButton>(w, c.button), &QPushButton::clicked);
        QTest::keyClick(&w, c.key, Qt::AltModifier);
        ASSERT_TRUE(clicked.count() > 0 || clicked.wait(2000));
        EXPECT_EQ(opened, QStringList{c.caption});
        // The editor took the activation away. The next round sets the focus again and needs an
        // active window for it, so the test waits until this one is active.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
    }
}

// The transfer keeps its handler and maker in the lines frame under the grid, and its date and
// remark in the header's second row; the stock count has its warehouse in the second row with
// the handler and the maker.
TEST_F(ShapeWindows, TheTransferAndTheCountPlaceTheirHeaderFieldsAsDesigned) {
    {
        DocWindow w(ckdb(), "Add");
        showActive(w);
        auto* lines = child<QGroupBox>(w, "Frame2");
        const QRect grid = placeIn(w, w.lineGrid());
        for (const char* name : {"cbojbr", "txtzdr"}) {
            auto* c = child<QWidget>(w, name);
            // Both the parent and the position are checked: a control can belong to the frame and
            // still be placed beyond its lower edge.
            EXPECT_TRUE(lines->isAncestorOf(c)) << name;
            EXPECT_TRUE(c->isVisible()) << name;
            EXPECT_GT(placeIn(w, c).top(), grid.bottom()) << name;
            EXPECT_LE(placeIn(w, c).bottom(), placeIn(w, lines).bottom()) << name;
        }
        const QStringList shown = labels(*lines);
        for (const char* l : {"经 办 人：", "制 单 人："}) EXPECT_TRUE(shown.contains(l)) << l;
        auto* header = child<QGroupBox>(w, "Frame1");
        EXPECT_TRUE(header->isAncestorOf(child<QWidget>(w, "txtbz")));
        // Controls count as being in one row when their top edges are equal.
        const int row2 = placeIn(w, child<QWidget>(w, "dtpdqrq")).top();
        EXPECT_EQ(placeIn(w, child<QWidget>(w, "txtbz")).top(), row2);
        EXPECT_GT(row2, placeIn(w, child<QWidget>(w, "txtdjh")).top());
        for (const char* name : {"cbofhck", "cboshck"})
            EXPECT_EQ(placeIn(w, child<QWidget>(w, name)).top(), placeIn(w, child<QWidget>(w, "txtdjh")).top()) << name;
        expectTabOrder(w, {"txtdjh", "cbofhck", "cboshck", "dtpdqrq", "txtbz", "cbojbr", "txtzdr", "cmdxz", "cmdxg",
                           "cmdsc", "cmdbgsz", "cmddy", "cmdbc", "cmdtc"});
    }
    {
        DocWindow w(kcpd(), "Add");
        showActive(w);
        const int row1 = placeIn(w, child<QWidget>(w, "txtdjh")).top();
        EXPECT_EQ(placeIn(w, child<QWidget>(w, "dtpdqrq")).top(), row1);
        const int row2 = placeIn(w, child<QWidget>(w, "cbockmc")).top();
        EXPECT_GT(row2, row1);
        for (const char* name : {"cbojbr", "txtzdr"}) EXPECT_EQ(placeIn(w, child<QWidget>(w, name)).top(), row2) << name;
        EXPECT_GT(placeIn(w, child<QWidget>(w, "txtbz")).top(), row2);
        expectTabOrder(w, {"txtdjh", "dtpdqrq", "cbockmc", "cbojbr", "txtzdr", "txtbz", "cmdxz", "cmdxg", "cmdsc",
                           "cmddy", "cmdbc", "cmdtc"});
    }
}

// ---- how they look

TEST_F(ShapeWindows, Screenshots) {
    setStock(m().warehouse1, m().goodsA, 12);
    const qint64 damage = store(bsby(1), "BSBY-2024-0115-00001", {line(m().goodsA, 2, 0), line(m().goodsB, 1, 0)});
    const qint64 transfer = store(ckdb(), "CKDB-2024-0115-00001", {line(m().goodsA, 3, 0)});
    Document a = document(spcz(), "HPCZ-2024-0115-00001", {line(m().goodsA, 2, 2), line(m().goodsB, 1, 3)});
    a.lineSets[1] = {line(m().goodsC, 1, 7)};
    // The totals are given by hand and agree with the lines: 2 x 2 + 1 x 3 = 7 before and 1 x 7 =
    // 7 after.
    a.header.totals = {7, 7};
    const core::OutcomeOf<DocSaved> so = save(spcz(), Mode::Add, a);
    ASSERT_TRUE(so.ok()) << so.message;
    Document c = document(kcpd(), "KCPD-2024-0115-00001", {});
    // A count line carries its figures in zmsl and pdsl, so the plain quantity is 0. The header
    // total is (10 - 12) x 2.5 = -5.
    DocLine cl = line(m().goodsA, 0, 2.5);
    cl.zmsl = 12;
    cl.pdsl = 10;
    c.lineSets[0] = {cl};
    c.header.totals = {-5};
    const core::OutcomeOf<DocSaved> co = save(kcpd(), Mode::Add, c);
    ASSERT_TRUE(co.ok()) << co.message;

    const std::pair<const DjKind*, qint64> docs[] = {
        {&bsby(), damage}, {&ckdb(), transfer}, {&spcz(), so.id}, {&kcpd(), co.id}};
    for (const auto& [k, id] : docs) {
        DocWindow w(*k, "Edit", id);
        showActive(w);
        // Every control inside the window.
        for (QWidget* ch : w.findChildren<QWidget*>()) {
            // Direct children are compared and deeper ones skipped, because geometry() is relative
            // to the parent widget; a control inside a frame would be measured from that frame.
            if (!ch->isVisibleTo(&w) || ch->parentWidget() != &w) continue;
            EXPECT_TRUE(w.rect().contains(ch->geometry())) << k->codeText.toStdString() << " " << ch->objectName().toStdString();
        }
        shoot(w, k->codeText + "_document");
        for (int set = 0; set < w.lineSetCount(); ++set) {
            // The Edit dialog loads the current line, so one must be current first. The caption is
            // set here by hand, as the window does not open this editor.
            w.lines(set).setCurrent(0);
            LineEditorDialog ed(*k, "Edit", w.lines(set), nullptr, &w, set);
            ed.setWindowTitle(k->lineSets[set].editorModifyCaption);
            showActive(ed);
            shoot(ed, k->codeText + "_editor" + QString::number(set));
        }
        DocListWindow list(*k);
        list.resize(1000, 500);
        showActive(list);
        shoot(list, k->codeText + "_list");
    }
}

}  // namespace
