#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "core/Pickers.h"
#include "support/BoxText.h"
#include "documents/opening/OpeningStockEditor.h"
#include "documents/opening/OpeningStockList.h"
#include "documents/opening/OpeningWindowSupport.h"
#include "masterdata/SimpleEditor.h"
#include "ui/Grid.h"
#include "ui/TextBoxBehaviour.h"

using namespace openingtest;
using documents::opening::OpeningStockEditor;
using documents::opening::OpeningStockList;

namespace {

const QString kAskAnother = QStringLiteral("期初添加成功,是否继续添加？");

class OpeningStockWindowTest : public OpeningWindowTest {
protected:
    static OpeningStockEditor* editorOf(QDialog& d) {
        auto* e = qobject_cast<OpeningStockEditor*>(&d);
        EXPECT_NE(e, nullptr) << d.objectName();
        return e;
    }
    // Types a text into the name box and takes drop-down row `row` with Enter in the drop-down.
    static void takeGoods(OpeningStockEditor& e, const QString& text, int row = 1) {
        QLineEdit* name = get<QLineEdit>(e, "txtspmc");
        retype(name, text);
        ASSERT_TRUE(e.dropDown()->isVisibleTo(&e)) << text;
        e.dropDown()->setCurrentCell(row, 0);
        QTest::keyClick(e.dropDown(), Qt::Key_Return);
    }
    static void enter(OpeningStockEditor& e, const QString& warehouse, const QString& q, const QString& p) {
        choose(get<QComboBox>(e, "cbockmc"), warehouse);
        retype(get<QLineEdit>(e, "txtsl"), q);
        retype(get<QLineEdit>(e, "txtdj"), p);
    }
    static QString text(OpeningStockEditor& e, const char* box) { return get<QLineEdit>(e, box)->text(); }
};

}  // namespace

TEST_F(OpeningStockWindowTest, TheEditorShowsItsCaptionsLabelsAndEmptyStart) {
    session::JeDecimals = 4;
    OpeningStockList list;
    ui::DialogInterceptor d([&](QDialog& dlg) {
        OpeningStockEditor* e = editorOf(dlg);
        EXPECT_EQ(e->objectName(), QString("frmjbxx_qcxx_qckc_edit"));
        EXPECT_EQ(e->windowTitle(), QString("期初商品库存－新增"));
        EXPECT_EQ(e->editbz(), QString("Add"));
        const struct { const char* name; const char* text; } labels[] = {
            {"lblspmc", "商品名称："}, {"lblggxh", "规格型号："}, {"lblckmc", "所在仓库："},
            {"lbldw", "单  位："},     {"lblsl", "期初数量："},   {"lbldj", "期初单价："},
            {"lblhj", "期初金额："},
        };
        for (const auto& l : labels) EXPECT_EQ(get<QLabel>(*e, l.name)->text(), QString(l.text));
        EXPECT_EQ(get<QPushButton>(*e, "cmdqd")->text(), QString("确定(&O)"));
        EXPECT_EQ(get<QPushButton>(*e, "cmdtc")->text(), QString("退出(&X)"));
        EXPECT_EQ(get<QPushButton>(*e, "cmdspmc")->text(), QString(">"));
        // Empty name, no warehouse chosen, zeros in their formats.
        EXPECT_EQ(text(*e, "txtspmc"), QString());
        EXPECT_EQ(text(*e, "txtsl"), QString("0.00"));
        EXPECT_EQ(text(*e, "txtdj"), QString("0.0000"));
        EXPECT_EQ(text(*e, "txthj"), QString("0.0000"));
        auto* cb = get<QComboBox>(*e, "cbockmc");
        EXPECT_EQ(cb->currentIndex(), -1);
        QStringList items;
        for (int i = 0; i < cb->count(); ++i) items << cb->itemText(i);
        EXPECT_EQ(items, QStringList({"一号仓库", "二号仓库", "新增仓库..."}));
        EXPECT_FALSE(e->dropDown()->isVisibleTo(e));
        EXPECT_FALSE(get<QLineEdit>(*e, "txtggxh")->isEnabled());
        EXPECT_FALSE(get<QLineEdit>(*e, "txtdw")->isEnabled());
        EXPECT_FALSE(get<QLineEdit>(*e, "txthj")->isEnabled());
        for (const auto& [box, most] : {std::pair{"txtspmc", 50}, {"txtsl", 20}, {"txtdj", 50}})
            EXPECT_EQ(ui::maxChars(get<QLineEdit>(*e, box)), most) << box;
        // The drop-down's columns: the id hidden, the goods list's captions above the others.
        EXPECT_EQ(e->dropDown()->gridModel()->cols(), 4);
        EXPECT_EQ(e->dropDown()->gridModel()->caption(0), QString("id"));
        EXPECT_TRUE(e->dropDown()->colHidden(0));
        EXPECT_EQ(e->dropDown()->gridModel()->colWidth(3), 2400);
        screenshot(*e, "frmjbxx_qcxx_qckc_edit");
        dlg.reject();
    });
    get<QPushButton>(list, "cmdxz")->click();
    EXPECT_EQ(d.count(), 1);
    EXPECT_EQ(list.grid()->gridModel()->rows(), 1);  // closed without a save: nothing changed
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(OpeningStockWindowTest, ANewUserEntersChangesAndDeletesOpeningStockInTwoWarehouses) {
    OpeningStockList list;
    list.resize(1100, 600);
    EXPECT_EQ(list.grid()->gridModel()->rows(), 1);

    // Two entries in one opening of the editor: 螺母 (the second match of "螺") in 一号仓库,
    // then 螺丝 by its code in 二号仓库.
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    ui::DialogInterceptor add([&](QDialog& dlg) {
        OpeningStockEditor& e = *editorOf(dlg);
        takeGoods(e, "螺", 2);
        EXPECT_EQ(text(e, "txtspmc"), QString("螺母"));
        EXPECT_EQ(e.goodsId(), QString::number(goodsB));
        EXPECT_EQ(text(e, "txtdw"), QString("个"));
        EXPECT_EQ(text(e, "txtdj"), QString("0.00"));  // no preset price: 0
        enter(e, "一号仓库", "10", "7");
        EXPECT_EQ(text(e, "txthj"), QString("70.00"));
        get<QPushButton>(e, "cmdqd")->click();
        ASSERT_EQ(messages.last(), kAskAnother);
        // Yes: the goods and numbers are emptied, warehouse and specification stay.
        EXPECT_EQ(text(e, "txtspmc"), QString());
        EXPECT_EQ(e.goodsId(), QString());
        EXPECT_EQ(text(e, "txtdw"), QString());
        EXPECT_EQ(text(e, "txtsl"), QString());
        EXPECT_EQ(text(e, "txthj"), QString());
        EXPECT_EQ(get<QComboBox>(e, "cbockmc")->currentText(), QString("一号仓库"));

        takeGoods(e, "SP0001");
        EXPECT_EQ(text(e, "txtspmc"), QString("螺丝"));
        EXPECT_EQ(text(e, "txtggxh"), QString("M6"));
        EXPECT_EQ(text(e, "txtdj"), QString("5.00"));  // its preset purchase price
        enter(e, "二号仓库", "4", "5");
        get<QPushButton>(e, "cmdqd")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    get<QPushButton>(list, "cmdxz")->click();
    ASSERT_EQ(add.count(), 1);
    EXPECT_EQ(messages.texts(), QStringList({kAskAnother, kAskAnother}));
    const ui::Grid& g = *list.grid();
    EXPECT_EQ(column(g, "hh"), QStringList({"1", "2"}));
    EXPECT_EQ(column(g, "ckmc"), QStringList({"一号仓库", "二号仓库"}));
    EXPECT_EQ(column(g, "ckbh"), QStringList({"CK0001", "CK0002"}));
    EXPECT_EQ(column(g, "sslb"), QStringList({"五金", "五金"}));
    EXPECT_EQ(column(g, "spbh"), QStringList({"SP0002", "SP0001"}));
    EXPECT_EQ(column(g, "qcsl"), QStringList({"10.00", "4.00"}));
    EXPECT_EQ(column(g, "qcdj"), QStringList({"7.00", "5.00"}));
    EXPECT_EQ(column(g, "qchj"), QStringList({"70.00", "20.00"}));
    EXPECT_EQ(g.row(), 2);  // the last added row is current
    EXPECT_EQ(goods(goodsB), (GoodsStock{10, 7}));
    EXPECT_EQ(kcsl(w1, goodsB), std::optional<double>(10));
    EXPECT_EQ(goods(goodsA), (GoodsStock{4, 5}));
    EXPECT_EQ(kcsl(w2, goodsA), std::optional<double>(4));
    screenshot(list, "frmjbxx_qcxx_qckc");

    // A third entry: 螺丝 in 一号仓库, 6 at 7.50: (20 + 45) / 10.
    messages.clear();
    messages.answer(ui::Answer::No);
    ui::DialogInterceptor third([&](QDialog& dlg) {
        OpeningStockEditor& e = *editorOf(dlg);
        takeGoods(e, "LS");
        enter(e, "一号仓库", "6", "7.50");
        get<QPushButton>(e, "cmdqd")->click();
    });
    get<QPushButton>(list, "cmdxz")->click();
    EXPECT_EQ(goods(goodsA), (GoodsStock{10, 6.5}));

    // Modify the first row: the editor shows it; 20 at 7.00 replaces it under a new id.
    const QString oldId = g.gridModel()->text(1, g.gridModel()->columnIndex("id"));
    list.grid()->setCurrentCell(1, 0);
    messages.clear();
    ui::DialogInterceptor modify([&](QDialog& dlg) {
        OpeningStockEditor& e = *editorOf(dlg);
        EXPECT_EQ(e.windowTitle(), QString("期初商品库存－修改"));
        EXPECT_EQ(e.editbz(), QString("Edit"));
        EXPECT_EQ(text(e, "txtspmc"), QString("螺母"));
        EXPECT_EQ(get<QComboBox>(e, "cbockmc")->currentText(), QString("一号仓库"));
        EXPECT_EQ(e.warehouseId(), QString::number(w1));
        EXPECT_EQ(text(e, "txtsl"), QString("10.00"));
        EXPECT_EQ(text(e, "txtdj"), QString("7.00"));
        EXPECT_EQ(text(e, "txthj"), QString("70.00"));
        EXPECT_FALSE(e.dropDown()->isVisibleTo(&e));
        EXPECT_EQ(e.dropDown()->gridModel()->rows(), 2);  // the goods matching the stored name
        retype(get<QLineEdit>(e, "txtsl"), "20");
        get<QPushButton>(e, "cmdqd")->click();
    });
    get<QPushButton>(list, "cmdxg")->click();
    ASSERT_EQ(modify.count(), 1);
    EXPECT_EQ(messages.texts(), QStringList({"修改成功！"}));
    EXPECT_EQ(column(g, "qcsl"), QStringList({"20.00", "4.00", "6.00"}));
    EXPECT_EQ(column(g, "qchj"), QStringList({"140.00", "20.00", "45.00"}));
    EXPECT_NE(g.gridModel()->text(1, g.gridModel()->columnIndex("id")), oldId);
    EXPECT_EQ(goods(goodsB), (GoodsStock{20, 7}));
    EXPECT_EQ(kcsl(w1, goodsB), std::optional<double>(20));

    // Delete the row of 螺丝 in 二号仓库: No keeps it, Yes takes 4 at 5.00 back out.
    list.grid()->setCurrentCell(2, 0);
    messages.clear();
    messages.answer(ui::Answer::No);
    get<QPushButton>(list, "cmdsc")->click();
    EXPECT_EQ(list.grid()->gridModel()->rows(), 4);
    messages.answer(ui::Answer::Yes);
    get<QPushButton>(list, "cmdsc")->click();
    EXPECT_EQ(messages.texts(), QStringList({"确认删除该商品期初吗？", "确认删除该商品期初吗？"}));
    EXPECT_EQ(messages.messages().first().icon, ui::Icon::Question);
    EXPECT_EQ(messages.messages().first().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(column(g, "hh"), QStringList({"1", "2"}));
    EXPECT_EQ(column(g, "spbh"), QStringList({"SP0002", "SP0001"}));
    const GoodsStock a = goods(goodsA);
    EXPECT_NEAR(a.dqsl, 6, 1e-9);
    EXPECT_NEAR(a.pjjj, 7.5, 1e-9);  // (65 - 20) / 6
    EXPECT_EQ(kcsl(w2, goodsA), std::optional<double>(0));
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());

    // Refilled from the table, the list shows the same.
    OpeningStockList again;
    EXPECT_EQ(column(*again.grid(), "spbh"), QStringList({"SP0001", "SP0002"}));
    EXPECT_EQ(column(*again.grid(), "qcsl"), QStringList({"6.00", "20.00"}));
}

TEST_F(OpeningStockWindowTest, TheSaveRefusesWithTheMessagesOfItsChecks) {
    OpeningStockEditor e(QStringLiteral("Add"));
    QPushButton* ok = get<QPushButton>(e, "cmdqd");
    ok->click();
    EXPECT_EQ(messages.last(), QString("请选择商品！"));
    // A name typed without a choice keeps no goods item.
    typeText(get<QLineEdit>(e, "txtspmc"), "螺丝");
    ok->click();
    EXPECT_EQ(messages.last(), QString("请选择商品！"));
    QTest::keyClick(get<QLineEdit>(e, "txtspmc"), Qt::Key_Return);  // takes the first match
    EXPECT_EQ(e.goodsId(), QString::number(goodsA));
    ok->click();
    EXPECT_EQ(messages.last(), QString("请选择仓库！"));
    // "新增仓库..." opens the warehouse editor; closed, nothing is chosen.
    {
        ui::DialogInterceptor wh([](QDialog& d) {
            EXPECT_NE(qobject_cast<masterdata::SimpleEditor*>(&d), nullptr);
            d.reject();
        });
        choose(get<QComboBox>(e, "cbockmc"), "新增仓库...");
        EXPECT_EQ(wh.count(), 1);
    }
    EXPECT_EQ(e.warehouseId(), QString("0"));
    EXPECT_EQ(get<QComboBox>(e, "cbockmc")->currentIndex(), -1);
    ok->click();
    EXPECT_EQ(messages.last(), QString("请选择仓库！"));
    choose(get<QComboBox>(e, "cbockmc"), "二号仓库");
    retype(get<QLineEdit>(e, "txtsl"), "-");
    ok->click();
    EXPECT_EQ(messages.last(), QString("请正确填写数量！"));
    retype(get<QLineEdit>(e, "txtsl"), "3");
    get<QLineEdit>(e, "txtdj")->setText(".");
    EXPECT_EQ(messages.last(), QString("请正确输入信息！"));
    ok->click();
    EXPECT_EQ(messages.last(), QString("请正确填写单价！"));
    EXPECT_EQ(count("qckcb"), 0);

    // A pair that has a row: the duplicate message; the editor keeps its entries.
    ASSERT_TRUE(addStock(w2, goodsA, 1, 1).ok());
    get<QLineEdit>(e, "txtdj")->setText("2.5");
    EXPECT_EQ(text(e, "txthj"), QString("7.50"));
    ok->click();
    EXPECT_EQ(messages.last(), QString("该仓库已存在此商品的期初，请直接修改！"));
    EXPECT_EQ(text(e, "txtsl"), QString("3"));
    EXPECT_EQ(count("qckcb"), 1);
    EXPECT_NE(e.result(), QDialog::Accepted);
}

TEST_F(OpeningStockWindowTest, TheAmountFollowsQuantityAndPriceAsTyped) {
    OpeningStockEditor e(QStringLiteral("Add"));
    QLineEdit* q = get<QLineEdit>(e, "txtsl");
    QLineEdit* p = get<QLineEdit>(e, "txtdj");
    struct Case {
        const char* q;
        const char* p;
        const char* amount;
        const char* message;
    };
    const Case cases[] = {
        {"3", "2.5", "7.50", ""},
        {"", "2.5", "0.00", ""},
        {"1,234.50", "2", "2,469.00", ""},
        {"-", "2", "2,469.00", ""},  // a minus being typed: the amount stays
        {".", "2", "2,469.00", "请正确输入信息！"},
    };
    for (const Case& c : cases) {
        messages.clear();
        q->setText(c.q);
        p->setText(c.p);
        EXPECT_EQ(text(e, "txthj"), QString(c.amount)) << c.q << " x " << c.p;
        EXPECT_EQ(messages.last(), QString(c.message)) << c.q;
    }
    // An amount wider than its box shows whole, drawn smaller (the box is disabled: its grey ink
    // is not read back, its width is).
    q->setText("999999");
    p->setText("99999999");
    EXPECT_EQ(text(e, "txthj"), QString("99,999,899,000,001.00"));
    const QLineEdit* amount = get<QLineEdit>(e, "txthj");
    EXPECT_LE(amount->fontMetrics().horizontalAdvance(amount->text()), testenv::textArea(amount).width() - 4);
    EXPECT_LT(amount->font().pointSizeF(), e.font().pointSizeF());
}

TEST_F(OpeningStockWindowTest, TheDropDownAndTheKeysMoveAsTheEditorSays) {
    OpeningStockEditor e(QStringLiteral("Add"));
    showActive(e);
    QLineEdit* name = get<QLineEdit>(e, "txtspmc");
    ui::Grid* dd = e.dropDown();
    name->setFocus();
    // Down in a blank name box lists every goods item, the focus staying; a second Down moves
    // into the list; Up on its first row comes back.
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_TRUE(dd->isVisible());
    EXPECT_EQ(dd->gridModel()->rows(), 4);
    EXPECT_EQ(QApplication::focusWidget(), name);
    screenshot(e, "frmjbxx_qcxx_qckc_edit_dropdown");
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dd);
    QTest::keyClick(dd, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Text that matches nothing: the header alone; Enter does nothing.
    typeText(name, "无此");
    EXPECT_TRUE(dd->isVisible());
    EXPECT_EQ(dd->gridModel()->rows(), 1);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(e.goodsId(), QString());
    // New text shows its matches; a click on the frame hides the list.
    retype(name, "垫");
    EXPECT_EQ(dd->gridModel()->rows(), 2);
    QTest::mouseClick(get<QGroupBox>(e, "Frame1"), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(dd->isVisible());
    // Enter on the hidden list that still holds goods takes its current row.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(text(e, "txtspmc"), QString("垫片"));
    EXPECT_EQ(text(e, "txtdw"), QString("片"));
    EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>(e, "txtsl"));
    // The chosen name written by the editor does not search again.
    EXPECT_FALSE(dd->isVisible());
    EXPECT_EQ(dd->gridModel()->rows(), 2);

    // Quantity and price: Right at the end of the quantity, Left at the start of the price,
    // Up to the name; the quantity is formatted when it is left.
    QLineEdit* q = get<QLineEdit>(e, "txtsl");
    QLineEdit* p = get<QLineEdit>(e, "txtdj");
    q->setFocus();
    EXPECT_TRUE(q->hasSelectedText());
    typeText(q, "12");
    QTest::keyClick(q, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), p);
    EXPECT_EQ(q->text(), QString("12.00"));
    QTest::keyClick(p, Qt::Key_Left);  // all selected: the caret moves in the box
    EXPECT_EQ(QApplication::focusWidget(), p);
    p->setCursorPosition(0);
    QTest::keyClick(p, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), q);
    QTest::keyClick(q, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Enter moves from quantity to price to OK; letters and a second point are not taken.
    q->setFocus();
    QTest::keyClick(q, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p);
    p->setText("1.5");
    p->setCursorPosition(3);
    QTest::keyClicks(p, "a.7");
    EXPECT_EQ(p->text(), QString("1.57"));
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get<QPushButton>(e, "cmdqd"));
    e.reject();
}

TEST_F(OpeningStockWindowTest, ThePickerFillsTheGoodsAndACancelledOneChangesNothing) {
    bool choose = true;
    const core::Picker old = core::registerPicker("frmxz_sp", [&](QWidget*) {
        session::XzSpmc.clear();
        session::XzSpId = "0";
        if (!choose) return false;
        session::XzSpmc = "螺母";
        session::XzSpId = QString::number(goodsB);
        session::XzSpbh = "SP0002";
        session::XzSpdw = "个";
        session::XzGgxh = "粗牙";
        session::XzYsrkj = 0;
        return true;
    });
    OpeningStockEditor e(QStringLiteral("Add"));
    get<QLineEdit>(e, "txtdj")->setText("9");
    get<QPushButton>(e, "cmdspmc")->click();
    EXPECT_EQ(text(e, "txtspmc"), QString("螺母"));
    EXPECT_EQ(e.goodsId(), QString::number(goodsB));
    EXPECT_EQ(text(e, "txtdw"), QString("个"));
    EXPECT_EQ(text(e, "txtggxh"), QString("粗牙"));
    EXPECT_EQ(text(e, "txtdj"), QString("0.00"));  // the picker's price, also when it is 0
    EXPECT_FALSE(e.dropDown()->isVisibleTo(&e));
    choose = false;
    get<QPushButton>(e, "cmdspmc")->click();
    EXPECT_EQ(text(e, "txtspmc"), QString("螺母"));
    EXPECT_EQ(e.goodsId(), QString::number(goodsB));
    core::registerPicker("frmxz_sp", old);
}

TEST_F(OpeningStockWindowTest, AnEntryDeletedMeanwhileCannotBeOpenedOrSaved) {
    const core::IdOutcome a = addStock(w1, goodsA, 10, 7);
    ASSERT_TRUE(a.ok());
    OpeningStockList list;
    conn().exec("DELETE FROM qckcb WHERE id = ?", {a.id});
    ui::DialogInterceptor modify([&](QDialog& dlg) {
        OpeningStockEditor& e = *editorOf(dlg);
        EXPECT_EQ(messages.last(), QString("操作有误，请关闭后重新操作！"));
        EXPECT_EQ(text(e, "txtspmc"), QString());
        EXPECT_EQ(text(e, "txtsl"), QString("0.00"));
        EXPECT_EQ(get<QComboBox>(e, "cbockmc")->currentIndex(), -1);
        dlg.reject();
    });
    get<QPushButton>(list, "cmdxg")->click();
    EXPECT_EQ(modify.count(), 1);

    // A delete of that row: nothing changes and nothing is said; the grid keeps it.
    messages.clear();
    messages.answer(ui::Answer::Yes);
    get<QPushButton>(list, "cmdsc")->click();
    EXPECT_EQ(messages.texts(), QStringList({"确认删除该商品期初吗？"}));
    EXPECT_EQ(list.grid()->gridModel()->rows(), 2);
    EXPECT_EQ(goods(goodsA), (GoodsStock{10, 7}));
}

TEST_F(OpeningStockWindowTest, AnEmptyListDoesNothingOnModifyDeleteAndDoubleClick) {
    OpeningStockList list;
    ui::DialogInterceptor none([](QDialog& d) { d.reject(); });
    get<QPushButton>(list, "cmdxg")->click();
    get<QPushButton>(list, "cmdsc")->click();
    emit list.grid()->dblClick();
    EXPECT_EQ(none.count(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}
