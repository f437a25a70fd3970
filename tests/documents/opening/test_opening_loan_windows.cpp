/*
 * Drives the loan list and its editor as a user would, by clicks, keys and focus changes. A list
 * button opens the editor as a dialog, so each test sets up an interceptor first, whose function
 * works in the dialog and closes it before the click returns. Tests of the editor alone build it
 * directly in its "Add" mode. Messages are collected and answered by the fixture, so an answer has
 * to be set before the click that leads to the question. Much of the editor's work happens when a
 * box gains or loses the focus, which needs an active window.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

#include "core/Pickers.h"
#include "documents/opening/OpeningLoanEditor.h"
#include "documents/opening/OpeningLoanList.h"
#include "documents/opening/OpeningWindowSupport.h"
#include "ui/TextBoxBehaviour.h"

using namespace openingtest;
using documents::opening::OpeningLoanEditor;
using documents::opening::OpeningLoanList;

namespace {

// Asked after an add has been stored: Yes empties the editor for another row, No closes it.
const QString kAskAnother = QStringLiteral("期初添加成功,是否继续添加？");

class OpeningLoanWindowTest : public OpeningWindowTest {
protected:
    static OpeningLoanEditor* editorOf(QDialog& d) {
        // Gives null and a test failure when the dialog that opened is not the loan editor.
        auto* e = qobject_cast<OpeningLoanEditor*>(&d);
        EXPECT_NE(e, nullptr) << d.objectName();
        return e;
    }
    static QString text(QWidget& e, const char* box) { return get<QLineEdit>(e, box)->text(); }
    // Types a goods code into the goods box and leaves it for the quantity box.
    static void enterCode(OpeningLoanEditor& e, const QString& code) {
        // The code is looked up when the box is left, so typing alone would change nothing. Call
        // showActive first, or the focus does not really move.
        QLineEdit* goods = get<QLineEdit>(e, "txtspmc");
        goods->setFocus();
        retype(goods, code);
        get<QLineEdit>(e, "txtsl")->setFocus();
    }
};

}  // namespace

TEST_F(OpeningLoanWindowTest, TheEditorShowsItsCaptionsLabelsAndStart) {
    OpeningLoanList list;
    // Has to exist before the click on cmdxz, which comes back once the dialog has been closed.
    ui::DialogInterceptor d([&](QDialog& dlg) {
        OpeningLoanEditor* e = editorOf(dlg);
        EXPECT_EQ(e->objectName(), QString("frmjbxx_qcxx_qcjrjc_edit"));
        EXPECT_EQ(e->windowTitle(), QString("期初借入借出－新增"));
        QStringList labels;
        for (QLabel* l : e->findChildren<QLabel*>()) labels << l->text();
        for (const char* t : {"商品名称：", "单  位：", "数    量：", "单 价：", "类  型：", "合    计：", "备 注："})
            EXPECT_TRUE(labels.contains(QString(t))) << t;
        // Three labels consist of a lone asterisk.
        EXPECT_EQ(labels.count("*"), 3);
        auto* type = get<QComboBox>(*e, "cmblx");
        ASSERT_EQ(type->count(), 2);
        EXPECT_EQ(type->itemText(0), QString("借出"));
        EXPECT_EQ(type->itemText(1), QString("借入"));
        // A new entry starts as lent, the first of the two choices.
        EXPECT_EQ(type->currentText(), QString("借出"));
        EXPECT_EQ(text(*e, "txtsl"), QString("0.00"));
        EXPECT_EQ(text(*e, "txthj"), QString("0.00"));
        // The price starts empty, while quantity and total start at 0.00. An untouched price is
        // thus stored as null and not as 0.
        EXPECT_EQ(text(*e, "txtdj"), QString());
        EXPECT_EQ(get<QPushButton>(*e, "cmdqd")->text(), QString("确定(&O)"));
        EXPECT_EQ(get<QPushButton>(*e, "cmdtc")->text(), QString("退出(&X)"));
        // The longest text each box takes, counted in characters.
        for (const auto& [box, most] : {std::pair{"txtspmc", 50}, {"txtsl", 20}, {"txtdj", 50}, {"txtbz", 150}})
            EXPECT_EQ(ui::maxChars(get<QLineEdit>(*e, box)), most) << box;
        // Unit and total follow from the other boxes, so they cannot be typed into.
        EXPECT_FALSE(get<QLineEdit>(*e, "txtdw")->isEnabled());
        EXPECT_FALSE(get<QLineEdit>(*e, "txthj")->isEnabled());
        screenshot(*e, "frmjbxx_qcxx_qcjrjc_edit");
        dlg.reject();
    });
    get<QPushButton>(list, "cmdxz")->click();
    EXPECT_EQ(d.count(), 1);
}

TEST_F(OpeningLoanWindowTest, ANewUserEntersBorrowedAndLentGoodsChangesAndDeletesThem) {
    // Set before any window is built. With 4, prices and amounts show four decimals, while the
    // quantity keeps its two.
    session::JeDecimals = 4;
    OpeningLoanList list;
    list.resize(1100, 600);
    // Answer to the question after the first save. It is changed to No before the second one.
    messages.answer(ui::Answer::Yes);
    ui::DialogInterceptor add([&](QDialog& dlg) {
        OpeningLoanEditor& e = *editorOf(dlg);
        showActive(e);
        // A code that no goods item has: the message, both boxes emptied, back in the box.
        enterCode(e, "XX9");
        EXPECT_EQ(messages.last(), QString("不存在该货品编号，请重新输入！"));
        EXPECT_EQ(text(e, "txtspmc"), QString());
        EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>(e, "txtspmc"));
        // The code of 螺丝: its name and unit once the box is left.
        enterCode(e, "sp0001");
        // The code was typed in small letters and still found SP0001, so the case does not matter.
        EXPECT_EQ(text(e, "txtspmc"), QString("螺丝"));
        EXPECT_EQ(text(e, "txtdw"), QString("个"));
        EXPECT_EQ(e.goodsId(), QString::number(goodsA));
        retype(get<QLineEdit>(e, "txtsl"), "2");
        retype(get<QLineEdit>(e, "txtdj"), "1.5");
        // The total follows the typing, with the price box still focused: 2 × 1.5 = 3.
        EXPECT_EQ(text(e, "txthj"), QString("3.0000"));
        // The blanks at both ends are gone in the list further down.
        typeText(get<QLineEdit>(e, "txtbz"), " 外借给客户 ");
        get<QPushButton>(e, "cmdqd")->click();
        ASSERT_EQ(messages.last(), kAskAnother);
        // Two rows are the heading and the new record, seen while the editor is still open.
        EXPECT_EQ(list.grid()->gridModel()->rows(), 2);  // refilled after the save
        // Yes: emptied for the next row, the quantity empty, the type kept.
        EXPECT_EQ(text(e, "txtspmc"), QString());
        EXPECT_EQ(text(e, "txtsl"), QString());
        EXPECT_EQ(text(e, "txtdj"), QString());
        EXPECT_EQ(text(e, "txtbz"), QString());
        EXPECT_EQ(text(e, "txthj"), QString("0.0000"));
        EXPECT_EQ(get<QComboBox>(e, "cmblx")->currentText(), QString("借出"));

        // The same goods item lent again: refused; borrowed: a second row.
        enterCode(e, "SP0001");
        // The price is left empty this time, so the borrowed row shows neither price nor amount.
        retype(get<QLineEdit>(e, "txtsl"), "5");
        get<QPushButton>(e, "cmdqd")->click();
        EXPECT_EQ(messages.last(), QString("已存在该货品的借出记录，请直接修改！"));
        // The refusal left the input in its boxes, so changing the type is enough to save 螺丝 with
        // quantity 5.
        choose(get<QComboBox>(e, "cmblx"), "借入");
        messages.answer(ui::Answer::No);
        get<QPushButton>(e, "cmdqd")->click();
        // Accepted, although the last answer was No: it declines another row, not the one just
        // saved.
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    get<QPushButton>(list, "cmdxz")->click();
    ASSERT_EQ(add.count(), 1);
    // The reference stays good through the later refills, because they fill this same grid.
    const ui::Grid& g = *list.grid();
    EXPECT_EQ(column(g, "hh"), QStringList({"1", "2"}));
    EXPECT_EQ(column(g, "spmc"), QStringList({"螺丝", "螺丝"}));
    EXPECT_EQ(column(g, "lx"), QStringList({"借出", "借入"}));
    EXPECT_EQ(column(g, "sl"), QStringList({"2.00", "5.00"}));
    EXPECT_EQ(column(g, "dj"), QStringList({"1.5000", ""}));
    EXPECT_EQ(column(g, "hj"), QStringList({"3.0000", ""}));
    EXPECT_EQ(column(g, "bz"), QStringList({"外借给客户", ""}));
    EXPECT_EQ(g.row(), 1);  // refilled when the editor closed
    // Nothing is posted.
    EXPECT_EQ(goods(goodsA), (GoodsStock{0, 0}));
    EXPECT_EQ(count("ckglb_mx"), 0);
    screenshot(list, "frmjbxx_qcxx_qcjrjc");

    // Modify the second row: the goods box shows the code while it has the focus; a changed
    // price saves silently and the list is refilled.
    list.grid()->setCurrentCell(2, 0);
    // Cleared here, so the empty list of messages after the change proves that a modification asks
    // nothing.
    messages.clear();
    ui::DialogInterceptor modify([&](QDialog& dlg) {
        OpeningLoanEditor& e = *editorOf(dlg);
        EXPECT_EQ(e.windowTitle(), QString("期初借入借出－修改"));
        EXPECT_EQ(get<QComboBox>(e, "cmblx")->currentText(), QString("借入"));
        EXPECT_EQ(text(e, "txtspmc"), QString("螺丝"));
        showActive(e);
        get<QLineEdit>(e, "txtspmc")->setFocus();
        EXPECT_EQ(text(e, "txtspmc"), QString("SP0001"));
        get<QLineEdit>(e, "txtsl")->setFocus();
        EXPECT_EQ(text(e, "txtspmc"), QString("螺丝"));
        retype(get<QLineEdit>(e, "txtdj"), "2");
        get<QPushButton>(e, "cmdqd")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    get<QPushButton>(list, "cmdxg")->click();
    ASSERT_EQ(modify.count(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The price of 2 now gives the second row an amount: 5 × 2 = 10.
    EXPECT_EQ(column(g, "hj"), QStringList({"3.0000", "10.0000"}));

    // Delete the first row after the OK of "确认"; Cancel keeps it.
    list.grid()->setCurrentCell(1, 0);
    // The function below reads this when the box opens, so the first question is cancelled and the
    // second confirmed.
    bool ok = false;
    QStringList asked;
    ui::DialogInterceptor confirm([&](QDialog& dlg) {
        auto* box = qobject_cast<QMessageBox*>(&dlg);
        ASSERT_NE(box, nullptr);
        asked << box->windowTitle() + ":" + box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        (ok ? box->button(QMessageBox::Ok) : box->button(QMessageBox::Cancel))->click();
    });
    get<QPushButton>(list, "cmdsc")->click();
    // The heading and both records: Cancel deleted nothing.
    EXPECT_EQ(g.gridModel()->rows(), 3);
    ok = true;
    get<QPushButton>(list, "cmdsc")->click();
    EXPECT_EQ(asked, QStringList({"确认:确实要删除你选中的记录吗", "确认:确实要删除你选中的记录吗"}));
    EXPECT_EQ(column(g, "lx"), QStringList({"借入"}));
    // The remaining record moved up from number 2, as the numbers count the shown rows.
    EXPECT_EQ(column(g, "hh"), QStringList({"1"}));
    EXPECT_EQ(count("qcjhb"), 1);
}

TEST_F(OpeningLoanWindowTest, TheKeysMoveBetweenTheFieldsAsTheEditorSays) {
    // Built without a list, since nothing is saved in this test.
    OpeningLoanEditor e(QStringLiteral("Add"));
    showActive(e);
    QWidget* goods = get<QLineEdit>(e, "txtspmc");
    QLineEdit* q = get<QLineEdit>(e, "txtsl");
    QLineEdit* p = get<QLineEdit>(e, "txtdj");
    QWidget* bz = get<QLineEdit>(e, "txtbz");
    // Name of the box that has the focus, for a readable failure.
    const auto at = [] { return QApplication::focusWidget()->objectName(); };
    goods->setFocus();
    // A path and not single cases: each key starts where the one before ended. Four times Up runs
    // from the goods box round to it again, and four times Down does the same the other way.
    const struct { Qt::Key key; const char* to; } moves[] = {
        {Qt::Key_Up, "txtbz"},   {Qt::Key_Up, "txtdj"},   {Qt::Key_Up, "txtsl"},
        {Qt::Key_Up, "txtspmc"}, {Qt::Key_Down, "txtsl"}, {Qt::Key_Down, "txtdj"},
        {Qt::Key_Down, "txtbz"}, {Qt::Key_Down, "txtspmc"},
    };
    for (const auto& m : moves) {
        QTest::keyClick(QApplication::focusWidget(), m.key);
        EXPECT_EQ(at(), QString(m.to));
    }
    // Enter: goods to quantity, quantity to price, price to remark (past the type), remark to OK.
    for (const char* to : {"txtsl", "txtdj", "txtbz", "cmdqd"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(at(), QString(to));
    }
    EXPECT_TRUE(messages.texts().isEmpty());  // Enter on the remark does not press OK
    // Right at the end of the quantity and Left at the start of the price move across.
    q->setFocus();
    QTest::keyClick(q, Qt::Key_Right);
    EXPECT_EQ(at(), QString("txtdj"));
    p->setText("12");
    // The cursor stands between 1 and 2. The first Left moves it to the start within the box, and
    // the second one leaves for the quantity.
    p->setCursorPosition(1);
    QTest::keyClick(p, Qt::Key_Left);
    EXPECT_EQ(at(), QString("txtdj"));
    QTest::keyClick(p, Qt::Key_Left);
    EXPECT_EQ(at(), QString("txtsl"));
    // Leaving the boxes formats their numbers.
    q->setText("1234.5");
    bz->setFocus();
    EXPECT_EQ(q->text(), QString("1,234.50"));
    EXPECT_EQ(p->text(), QString("12.00"));
    // The goods box filters nothing; the number boxes refuse letters and a misplaced minus.
    goods->setFocus();
    QTest::keyClicks(goods, "a-1");
    EXPECT_EQ(get<QLineEdit>(e, "txtspmc")->text(), QString("a-1"));
    q->setFocus();
    q->setText("5");
    // With the cursor behind the 5, the x is refused as a letter and the minus because it would
    // not stand at the front.
    q->setCursorPosition(1);
    QTest::keyClicks(q, "x-");
    EXPECT_EQ(q->text(), QString("5"));
    e.reject();
}

TEST_F(OpeningLoanWindowTest, ThePickerChoosesTheGoodsItemWithoutItsPrice) {
    bool chosen = true;
    // Takes the place of the goods picker. The choice travels through the session::Xz fields, and
    // the return value tells whether something was chosen.
    const core::Picker old = core::registerPicker("frmxz_sp", [&](QWidget*) {
        // Cleared on a cancel as well, so the editor has to go by the return value or the empty
        // name to keep its own goods item.
        session::XzSpmc.clear();
        if (!chosen) return false;
        session::XzSpmc = "垫片";
        session::XzSpId = QString::number(goodsC);
        session::XzSpbh = "SP0003";
        session::XzSpdw = "片";
        // A price is offered here, and the price box below must stay empty all the same.
        session::XzYsrkj = 8;
        return true;
    });
    OpeningLoanEditor e(QStringLiteral("Add"));
    get<QPushButton>(e, "cmdspmc")->click();
    EXPECT_EQ(text(e, "txtspmc"), QString("垫片"));
    EXPECT_EQ(text(e, "txtdw"), QString("片"));
    EXPECT_EQ(text(e, "txtdj"), QString());
    EXPECT_EQ(e.goodsId(), QString::number(goodsC));
    EXPECT_EQ(e.goodsCode(), QString("SP0003"));
    chosen = false;
    get<QPushButton>(e, "cmdspmc")->click();
    // The cancelled picker left the earlier choice in place.
    EXPECT_EQ(text(e, "txtspmc"), QString("垫片"));
    // Saved without a price: the price is stored empty.
    messages.answer(ui::Answer::No);
    // The quantity is still the 0.00 it started with, which the check accepts as a number.
    get<QPushButton>(e, "cmdqd")->click();
    // The question is the one message, so the missing price raised no complaint.
    EXPECT_EQ(messages.texts(), QStringList({kAskAnother}));
    EXPECT_TRUE(conn().scalar("SELECT dj FROM qcjhb").isNull());
    // The registration is not tied to this test, so the earlier picker is put back.
    core::registerPicker("frmxz_sp", old);
}

TEST_F(OpeningLoanWindowTest, TheSaveRefusesWithTheMessagesOfItsChecks) {
    OpeningLoanEditor e(QStringLiteral("Add"));
    // Both checks could matter on an untouched form; the missing goods item is what gets reported.
    get<QPushButton>(e, "cmdqd")->click();
    EXPECT_EQ(messages.last(), QString("请选择货品！"));
    showActive(e);
    enterCode(e, "SP0002");
    // A lone minus is the beginning of a number but not a number, so the save refuses it.
    get<QLineEdit>(e, "txtsl")->setText("-");
    get<QPushButton>(e, "cmdqd")->click();
    EXPECT_EQ(messages.last(), QString("请正确填写数量！"));
    // The refusal also puts the focus into the box that has to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>(e, "txtsl"));
    // A lone point in the price while the quantity holds a number.
    get<QLineEdit>(e, "txtsl")->setText("3");
    messages.clear();
    // No button is pressed: the message comes from the change of the text, when the total is
    // worked out again.
    get<QLineEdit>(e, "txtdj")->setText(".");
    EXPECT_EQ(messages.last(), QString("请正确输入信息！"));
    EXPECT_EQ(count("qcjhb"), 0);
    e.reject();
}

TEST_F(OpeningLoanWindowTest, ARowDeletedMeanwhileOpensEmptyWithAMessage) {
    ASSERT_TRUE(write([&](db::Transaction& tx) {
                    return OpeningLoanService::add(tx, {goodsA, 1, 2, 1.5, "", "借出"});
                }).ok());
    OpeningLoanList list;
    // Deleted behind the open list, which still shows the record and offers it for modifying.
    conn().exec("DELETE FROM qcjhb");
    ui::DialogInterceptor modify([&](QDialog& dlg) {
        OpeningLoanEditor& e = *editorOf(dlg);
        // The message is already there when the dialog appears, so the row is read before the
        // editor is shown.
        EXPECT_EQ(messages.last(), QString("操作有误，请关闭后重新操作！"));
        EXPECT_EQ(text(e, "txtspmc"), QString());
        dlg.reject();
    });
    get<QPushButton>(list, "cmdxg")->click();
    EXPECT_EQ(modify.count(), 1);
    // The heading alone, even though the editor was closed without saving.
    EXPECT_EQ(list.grid()->gridModel()->rows(), 1);  // refilled when the editor closed
}
