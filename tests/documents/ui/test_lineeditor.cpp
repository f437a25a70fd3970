/*
 * Drives the dialog that enters one document line and reads the outcome from its boxes, from the
 * recorded messages and from the line model. Tests of the first fixture hand a shared
 * LineGridModel by reference to the dialog, fill boxes by text or by key, confirm, and read the
 * stored cells back as shown text. Answers to questions and the fake goods picker are set up
 * before the step that needs them, and session decimals before the dialog is built. The second
 * fixture opens the dialog over a DocWindow's line sets and checks how texts and numbers too long
 * for a box are displayed.
 */
#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include "core/Session.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/LineGridModel.h"
#include "documents/ui/TypeAheadField.h"
#include "print/GridSet.h"
#include "ui/Grid.h"

using namespace documents;
using namespace docuitest;

namespace {

// Owns the model the dialogs write into. The dialogs are locals of each test and take the model by
// reference, so the member outlives them and its lines can still be checked after a dialog is
// gone.
class LineEditorTest : public DocUiTest {
protected:
    void SetUp() override {
        DocUiTest::SetUp();
        // Fixes four places for price and amount and two for quantity, matching lines{2, 4} below:
        // 2 at 3.5 then reads 2.00, 3.5000 and 7.0000. The expected texts in this fixture's tests
        // depend on these two numbers.
        session::JeDecimals = 4;
        session::SlDecimals = 2;
        lines.setColumns(print::loadGridSetColumns("frmckgl_rkgl_cgrkd", "VSFlexGrid1").columns);
    }
    QLineEdit* box(LineEditorDialog& e, const char* name) { return child<QLineEdit>(e, name); }
    // Leaves a field as Tab does.
    static void leave(QLineEdit* b) {
        b->setFocus();
        QApplication::processEvents();
        b->clearFocus();
    }
    QString cell(int i, const char* key) { return lines.keyText(i, key); }
    // The goods picker chooses this goods item, with the preset price handed over as 0.
    void pickerGives(qint64 id, const QString& name, const QString& code, const QString& unit) {
        // Copies the arguments into the closure, because the picker runs later, on the button's
        // click, after this helper has returned. Returning true stands for a choice made; the
        // cancelled picker further down returns false.
        fakePicker("frmxz_sp", [=] {
            session::XzSpId = QString::number(id);
            session::XzSpmc = name;
            session::XzSpbh = code;
            session::XzSpdw = unit;
            session::XzGgxh = "";
            session::XzYsrkj = 0;
            return true;
        });
    }
    LineGridModel lines{2, 4};
};

TEST_F(LineEditorTest, ThePurchaseReceiptEditorShowsItsTexts) {
    LineEditorDialog e(cgrk(), "Add", lines);
    EXPECT_EQ(e.objectName(), "frmckgl_rkgl_cgrkd_edit");
    QStringList shown;
    for (QLabel* l : e.findChildren<QLabel*>()) shown << l->text();
    for (const char* t : {"货品名称：", "单  位：", "规格型号：", "数    量：", "单 价：", "合    计：", "备 注："})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(child<QPushButton>(e, "cmdedit")->text(), "确定(&O)");
    EXPECT_EQ(child<QPushButton>(e, "cmdtc")->text(), "退出(&X)");
    EXPECT_EQ(child<QPushButton>(e, "cmdspmc")->text(), ">");
    for (const char* name : {"txtdw", "txtggxh", "txthj"}) EXPECT_FALSE(box(e, name)->isEnabled()) << name;
    for (const char* name : {"txtspmc", "txtsl", "txtdj", "txtbz"}) EXPECT_TRUE(box(e, name)->text().isEmpty()) << name;
    EXPECT_FALSE(e.goods()->popupShown());
}

// Amounts and the shown patterns, with four amount and two quantity places.
TEST_F(LineEditorTest, QuantityPriceAndAmountAreShownInTheirPatterns) {
    struct Case {
        const char *sl, *dj;
        int amountDecimals;
        const char *slShown, *djShown, *amount;
    };
    // The amount comes from the quantity as shown, not as typed: 0.125 is rounded to 0.13 and 0.13
    // x 1 gives 0.1300, where the typed number would give 0.1250. An empty quantity stays empty in
    // its box but counts as 0. With no amount decimals the pattern still ends in its point, for
    // price and amount alike, while the quantity keeps its two places.
    const Case cases[] = {
        {"2", "3.5", 4, "2.00", "3.5000", "7.0000"},
        {"1234.5", "2", 4, "1,234.50", "2.0000", "2,469.0000"},
        {"0.125", "1", 4, "0.13", "1.0000", "0.1300"},
        {"-3", "3.5", 4, "-3.00", "3.5000", "-10.5000"},
        {"", "3.5", 4, "", "3.5000", "0.0000"},
        {"1", "7", 0, "1.00", "7.", "7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sl) + " x " + c.dj);
        session::JeDecimals = short(c.amountDecimals);
        LineEditorDialog e(cgrk(), "Add", lines);
        showActive(e);
        // Focus has to move for real, since a number is put into its pattern when its box is left.
        // The window is therefore shown and active first, and the last step goes to the remark so
        // that the price is left too before the three texts are read.
        box(e, "txtsl")->setFocus();
        box(e, "txtsl")->setText(c.sl);
        box(e, "txtdj")->setFocus();  // the quantity re-shown on leaving
        box(e, "txtdj")->setText(c.dj);
        box(e, "txtbz")->setFocus();
        EXPECT_EQ(box(e, "txtsl")->text(), c.slShown);
        EXPECT_EQ(box(e, "txtdj")->text(), c.djShown);
        EXPECT_EQ(box(e, "txthj")->text(), c.amount);
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}

TEST_F(LineEditorTest, ConfirmChecksNameQuantityAndPriceInOrder) {
    struct Case {
        const char *name, *sl, *dj;
        const char* message;
        const char* focus;
    };
    // Each row spoils one field. The first has a goods id but a name of blanks, so the id alone
    // does not pass; a lone minus or point can stand in a box but is not a number on confirming.
    const Case cases[] = {
        {"  ", "1", "1", "请选择货品！", "txtspmc"},
        {"螺丝", "", "1", "请正确填写数量！", "txtsl"},
        {"螺丝", "-", "1", "请正确填写数量！", "txtsl"},
        {"螺丝", "1", ".", "请正确填写单价！", "txtdj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LineEditorDialog e(cgrk(), "Add", lines);
        showActive(e);
        e.goods()->setChosen(c.name, m().goodsA);
        box(e, "txtsl")->setText(c.sl);
        box(e, "txtdj")->setText(c.dj);
        // Setting an unreadable text can raise a message of its own, as the next test shows for a
        // point, so the record is emptied to leave what confirm() says.
        messages.clear();
        e.confirm();
        EXPECT_EQ(messages.texts().value(messages.texts().size() - 1), QString::fromUtf8(c.message));
        EXPECT_EQ(QApplication::focusWidget(), box(e, c.focus));
        EXPECT_EQ(lines.lineCount(), 0);
    }
}

TEST_F(LineEditorTest, ANumberThatCannotBeReadSaysSoWhileTyping) {
    LineEditorDialog e(cgrk(), "Add", lines);
    showActive(e);
    // With a price in place the amount follows the quantity: the cleared quantity counts as 0 and
    // gives 0.0000, and the unreadable point after it must leave that text standing.
    box(e, "txtdj")->setText("3");
    box(e, "txtsl")->setFocus();
    QTest::keyClick(box(e, "txtsl"), '-');
    EXPECT_TRUE(messages.texts().isEmpty()) << "a minus typed first";
    box(e, "txtsl")->clear();
    QTest::keyClick(box(e, "txtsl"), '.');
    EXPECT_EQ(messages.texts(), QStringList{"请正确输入信息！"});
    EXPECT_EQ(box(e, "txthj")->text(), "0.0000") << "the amount keeps its text";
    // Keys that are dropped: a second minus, a minus after the start, a second point, letters.
    box(e, "txtsl")->clear();
    // Key by key: minus and 1 are taken, the second minus is dropped, then 2, the point and 5 are
    // taken, the second point and the letter are dropped, leaving -12.5.
    QTest::keyClicks(box(e, "txtsl"), "-1-2.5.x");
    EXPECT_EQ(box(e, "txtsl")->text(), "-12.5");
}

TEST_F(LineEditorTest, ArrowsAndEnterMoveBetweenTheFields) {
    LineEditorDialog e(cgrk(), "Add", lines);
    showActive(e);
    QLineEdit* name = box(e, "txtspmc");
    QLineEdit* sl = box(e, "txtsl");
    QLineEdit* dj = box(e, "txtdj");
    QLineEdit* bz = box(e, "txtbz");
    auto press = [](QWidget* w, Qt::Key k) {
        w->setFocus();
        QTest::keyClick(w, k);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(press(sl, Qt::Key_Up), name);
    EXPECT_EQ(press(sl, Qt::Key_Down), dj);
    EXPECT_EQ(press(dj, Qt::Key_Up), sl);
    EXPECT_EQ(press(dj, Qt::Key_Down), bz);
    EXPECT_EQ(press(bz, Qt::Key_Up), dj);
    EXPECT_EQ(press(bz, Qt::Key_Down), name);
    EXPECT_EQ(press(name, Qt::Key_Up), name);
    EXPECT_EQ(press(sl, Qt::Key_Return), dj);
    EXPECT_EQ(press(dj, Qt::Key_Return), bz);
    EXPECT_EQ(press(bz, Qt::Key_Return), child<QPushButton>(e, "cmdedit"));
    // Left and Right jump between quantity and price only at the caret's edges.
    sl->setText("12");
    sl->setFocus();  // whole text selected
    QTest::keyClick(sl, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), sl) << "Left with the text selected moves the caret";
    // Placing the caret drops the selection. At position 0 there is nothing left of the caret, so
    // the next Left jumps to the price instead of moving within 12.
    sl->setCursorPosition(0);
    QTest::keyClick(sl, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), dj);
    // Gaining the focus selects the text again and leaves the caret at its end, which counts as
    // the right edge, so one Right is enough to jump.
    sl->setFocus();
    QTest::keyClick(sl, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), dj) << "Right with the whole text selected";
    dj->setText("5");
    dj->setFocus();
    dj->setCursorPosition(1);
    QTest::keyClick(dj, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), sl);
}

TEST_F(LineEditorTest, GoingOnAddingStartsEmptyWithoutTheGoodsOfTheLastLine) {
    int changes = 0;
    LineEditorDialog e(cgrk(), "Add", lines);
    QObject::connect(&e, &LineEditorDialog::linesChanged, [&] { ++changes; });
    showActive(e);
    messages.answer(ui::Answer::Yes);
    enterLine(e, {"螺丝", "2", "3.5", "备注"});
    EXPECT_EQ(messages.texts(), QStringList{"货品添加成功,是否继续添加？"});
    EXPECT_EQ(messages.messages().value(0).buttons, ui::Buttons::YesNo);
    ASSERT_EQ(lines.lineCount(), 1);
    EXPECT_EQ(cell(0, "spid"), QString::number(m().goodsA));
    EXPECT_EQ(cell(0, "spbh"), "SP0001");
    EXPECT_EQ(cell(0, "spmc"), "螺丝");
    EXPECT_EQ(cell(0, "spdw"), "个");
    EXPECT_EQ(cell(0, "ggxh"), "M6");
    EXPECT_EQ(cell(0, "sl"), "2.00");
    EXPECT_EQ(cell(0, "dj"), "3.5000");
    EXPECT_EQ(cell(0, "je"), "7.0000");
    EXPECT_EQ(cell(0, "bz"), "备注");
    EXPECT_EQ(lines.cellText(0, 0), "1") << "numbered while the editor stays open";
    // Asks for at least two signals for one stored line and leaves the exact number open, so a
    // listener must not count lines by signals.
    EXPECT_GE(changes, 2);
    EXPECT_TRUE(e.isVisible());
    for (const char* name : {"txtspmc", "txtdw", "txtggxh", "txtsl", "txtdj", "txthj", "txtbz"})
        EXPECT_TRUE(box(e, name)->text().isEmpty()) << name;
    EXPECT_EQ(QApplication::focusWidget(), box(e, "txtspmc"));
    // A name typed without choosing gives a line without goods (F8), which the save refuses.
    e.goods()->edit()->setText("手写的货品");
    box(e, "txtsl")->setText("1");
    box(e, "txtdj")->setText("1");
    messages.answer(ui::Answer::No);
    e.confirm();
    ASSERT_EQ(lines.lineCount(), 2);
    // spid is an optional and must be without a value. Goods were chosen for the line before, so
    // an id that survived the emptying of the boxes would appear here under a name it does not
    // belong to.
    EXPECT_FALSE(lines.lineAt(1).line.spid);
    EXPECT_EQ(cell(1, "spbh"), "");
    EXPECT_FALSE(e.isVisible()) << "No closes the editor";
}

TEST_F(LineEditorTest, ModifyLoadsTheCurrentLineAndExitWritesNothing) {
    DocLine l;
    l.spid = m().goodsB;
    l.spbh = "SP0002";
    l.spmc = "螺母";
    l.spdw = "个";
    l.sl = 1234.5;
    l.dj = 2;
    // appendLine() takes the amount from its caller, here 1234.5 x 2 = 2469. The Edit dialog loads
    // the model's current line, so setCurrent() must come before it is built.
    lines.appendLine(l, 2469);
    lines.setCurrent(0);
    {
        LineEditorDialog e(cgrk(), "Edit", lines);
        EXPECT_EQ(box(e, "txtsl")->text(), "1,234.50");
        EXPECT_EQ(box(e, "txtdj")->text(), "2.0000");
        EXPECT_EQ(box(e, "txthj")->text(), "2,469.0000");
        EXPECT_EQ(e.goods()->chosenId(), m().goodsB);
        EXPECT_FALSE(e.goods()->popupShown());
        box(e, "txtsl")->setText("9");
        child<QPushButton>(e, "cmdtc")->click();
    }
    EXPECT_EQ(cell(0, "sl"), "1,234.50");
    {
        LineEditorDialog e(cgrk(), "Edit", lines);
        // The quantity stays as loaded, shown as 1,234.50 with its thousands comma, and 1234.5 x 3
        // gives 3,703.5000. The result replaces the line in place, so the count stays 1.
        box(e, "txtdj")->setText("3");
        e.confirm();
        EXPECT_TRUE(messages.texts().isEmpty()) << "a modified line is written without a question";
    }
    EXPECT_EQ(lines.lineCount(), 1);
    EXPECT_EQ(cell(0, "dj"), "3.0000");
    EXPECT_EQ(cell(0, "je"), "3,703.5000");
}

// The goods chosen from the pop-up or the picker, with the kind's default price.
TEST_F(LineEditorTest, TheChoiceFillsUnitSpecificationAndTheDefaultPrice) {
    LineEditorDialog e(cgrk(), "Add", lines);
    showActive(e);
    typeText(e.goods()->edit(), "LS");
    ASSERT_TRUE(e.goods()->popupShown());
    QTest::keyClick(e.goods()->edit(), Qt::Key_Return);
    EXPECT_EQ(e.goods()->edit()->text(), "螺丝");
    EXPECT_EQ(box(e, "txtdj")->text(), "5.0000") << "ysrkj";
    EXPECT_EQ(box(e, "txtdw")->text(), "个");
    EXPECT_EQ(QApplication::focusWidget(), box(e, "txtsl"));
    EXPECT_FALSE(e.goods()->popupShown());
    // Goods without a preset price leave the price empty (the check asks for one), never the
    // last goods' price; a preset price of 0 is a price.
    e.goods()->setText("螺母");
    e.goods()->chooseRow();
    EXPECT_EQ(box(e, "txtdj")->text(), "");
    e.goods()->setText("垫片");
    e.goods()->chooseRow();
    EXPECT_EQ(box(e, "txtdj")->text(), "0.0000");
    // The picker hands a missing price over as 0: the price box still stays empty.
    pickerGives(m().goodsB, "螺母", "SP0002", "个");
    box(e, "txtdj")->setText("5.0000");
    child<QPushButton>(e, "cmdspmc")->click();
    EXPECT_EQ(e.goods()->chosenId(), m().goodsB);
    EXPECT_EQ(box(e, "txtdj")->text(), "");
    // The picker writes its price always; cancelled, it changes nothing.
    pickerGives(m().goodsC, "垫片", "SP0003", "片");
    child<QPushButton>(e, "cmdspmc")->click();
    EXPECT_EQ(e.goods()->edit()->text(), "垫片");
    EXPECT_EQ(e.goods()->chosenId(), m().goodsC);
    EXPECT_EQ(e.goods()->chosenCode(), "SP0003");
    EXPECT_EQ(box(e, "txtdw")->text(), "片");
    EXPECT_EQ(box(e, "txtggxh")->text(), "");
    // The picker hands over 0 here just as it did for 螺母, yet that goods item gave an empty box
    // and this one gives 0.0000. The number from the picker cannot tell a preset 0 from no preset,
    // so the editor has to look further than that number.
    EXPECT_EQ(box(e, "txtdj")->text(), "0.0000");
    fakePicker("frmxz_sp", [] {
        session::XzSpmc.clear();
        return false;
    });
    child<QPushButton>(e, "cmdspmc")->click();
    EXPECT_EQ(e.goods()->edit()->text(), "垫片");
    EXPECT_EQ(e.goods()->chosenId(), m().goodsC);
}

TEST_F(LineEditorTest, AnIssueKindProposesThePresetIssuePrice) {
    // The goods are those that gave 5.0000 for the purchase receipt, so 8.0000 shows that the kind
    // decides which preset price is proposed. The dialog is not shown, since nothing here depends
    // on focus.
    LineEditorDialog e(djKind(KindCode::Xsck), "Add", lines);
    e.goods()->setText("螺丝");
    e.goods()->chooseRow();
    EXPECT_EQ(box(e, "txtdj")->text(), "8.0000") << "ysckj";
}

}  // namespace

namespace {

// Every display-only text box of a line editor (name, unit, specification) shows the start of a
// text too long for it: after a choice from the pop-up, after the picker and after a load.
class LineEditorBoxes : public DocUiTest {
protected:
    void SetUp() override {
        DocUiTest::SetUp();
        id = addGoods("SP0100", kName, "DDDF", 5, 8);
        // The unit and specification are written straight to the goods row after addGoods(), whose
        // arguments here carry neither, so that a choice from the pop-up brings the long texts.
        conn().exec("UPDATE spxxb SET spdw = ?, ggxh = ? WHERE id = ?", {kUnit, kGgxh, id});
        fakePicker("frmxz_sp", [this] {
            session::XzSpId = QString::number(id);
            session::XzSpmc = kName;
            session::XzSpbh = "SP0100";
            session::XzSpdw = kUnit;
            session::XzGgxh = kGgxh;
            session::XzYsrkj = 5;
            session::XzYsckj = 8;
            return true;
        });
    }
    // The boxes of the editor that hold a text longer than they show, each showing its start.
    static void expectStarts(LineEditorDialog& e, const char* when) {
        for (const char* name : {"txtspmc", "txtdw", "txtggxh"}) {
            QLineEdit* b = e.findChild<QLineEdit*>(name);
            if (!b) continue;  // the quantity-only editors have no amount
            // A text that fits shows its start anyway, so the check needs one wider than the box.
            // The assertion ends this helper on a failure, not the test that called it.
            ASSERT_GT(b->fontMetrics().horizontalAdvance(b->text()), textArea(b).width()) << name << ", " << when;
            EXPECT_TRUE(showsStart(b)) << name << " " << b->text().toStdString() << ", " << when;
        }
    }
    static void typeAmount(LineEditorDialog& e) {
        if (QLineEdit* dj = e.findChild<QLineEdit*>("txtdj")) {
            e.findChild<QLineEdit*>("txtsl")->setText("123456789");
            dj->setText("1000");
        }
    }

    const QString kName = QStringLiteral("上海浦东不锈钢阀门制造有限公司电动蝶阀加长型号");
    const QString kUnit = QStringLiteral("台（含电动执行器）");
    const QString kGgxh = QStringLiteral("DN50-PN16-不锈钢304-电动型");
    qint64 id = 0;
};

TEST_F(LineEditorBoxes, ShowTheStartOfALongText) {
    const struct {
        KindCode kind;
        int set;
        const char* editor;  // its caption's word
    } cases[] = {{KindCode::Cgrk, 0, "采购明细"},
                 {KindCode::Spcz, 0, "拆装前明细"},
                 {KindCode::Ckdb, 0, "调拨明细"},
                 {KindCode::Xsck, 0, "销售明细"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        const DjKind& k = djKind(c.kind);
        DocWindow w(k, "Add");
        {
            LineEditorDialog e(k, "Add", w.lines(c.set), nullptr, &w, c.set);
            ASSERT_TRUE(k.lineSets[c.set].editorAddCaption.startsWith(c.editor));
            showActive(e);
            typeText(e.goods()->edit(), "DDDF");
            QTest::keyClick(e.goods()->edit(), Qt::Key_Return);
            ASSERT_EQ(e.findChild<QLineEdit*>("txtggxh")->text(), kGgxh);
            typeAmount(e);
            expectStarts(e, "after a choice from the pop-up");
            e.goods()->edit()->clear();
            e.findChild<QLineEdit*>("txtggxh")->clear();
            e.goods()->button()->click();
            ASSERT_EQ(e.goods()->edit()->text(), kName);
            typeAmount(e);
            expectStarts(e, "after the picker");
        }
        DocLine l = line(id, 123456789, 1000);
        l.spmc = kName;
        l.spbh = "SP0100";
        l.spdw = kUnit;
        l.ggxh = kGgxh;
        w.lines(c.set).appendLine(l, 123456789000.0);
        w.lines(c.set).setCurrent(0);
        LineEditorDialog e(k, "Edit", w.lines(c.set), nullptr, &w, c.set);
        showActive(e);
        expectStarts(e, "after a load");
    }
}

// The number boxes of every kind's line editor (quantity, counted and book quantity, unit
// price, amount) show their whole number, typed or loaded: a number too wide for its box is
// drawn smaller with every digit in view, an ordinary one in the editor's font.
TEST_F(LineEditorBoxes, NumberBoxesShowTheirWholeNumber) {
    const char* const numberBoxes[] = {"txtsl", "txtpdsl", "txtzmsl", "txtdj", "txthj"};
    // hiddenTextFault() gives an empty string when nothing is hidden, or else the reason, which
    // goes into the message. For ordinary numbers the font must also equal the dialog's, so a box
    // that shrank its text without need would fail. Boxes a kind does not have are skipped.
    auto expectWhole = [&](LineEditorDialog& e, const QString& when, bool ordinary) {
        for (const char* name : numberBoxes) {
            QLineEdit* b = e.findChild<QLineEdit*>(name);
            if (!b) continue;
            const QString fault = testenv::hiddenTextFault(b);
            EXPECT_TRUE(fault.isEmpty()) << name << ", " << when.toStdString() << ": " << fault.toStdString();
            if (ordinary) { EXPECT_EQ(b->font(), e.font()) << name << ", " << when.toStdString(); }
        }
    };
    for (const DjKind& k : allKinds())
        for (int set = 0; set < int(k.lineSets.size()); ++set) {
            SCOPED_TRACE(k.lineSets[set].editorForm.toStdString());
            DocWindow w(k, "Add");
            {
                LineEditorDialog e(k, "Add", w.lines(set), nullptr, &w, set);
                showActive(e);
                // A count takes its counted quantity in a box of its own; the other editor styles
                // use txtsl. The price may be missing, which the checks on dj allow for.
                QLineEdit* sl = e.findChild<QLineEdit*>(k.editorStyle == EditorStyle::Count ? "txtpdsl" : "txtsl");
                ASSERT_NE(sl, nullptr);
                QLineEdit* dj = e.findChild<QLineEdit*>("txtdj");
                sl->setFocus();
                QTest::keyClicks(sl, "12");
                if (dj) {
                    dj->setFocus();
                    QTest::keyClicks(dj, "3.5");
                }
                e.findChild<QLineEdit*>("txtbz")->setFocus();
                expectWhole(e, "ordinary numbers", true);
                for (QLineEdit* b : {sl, dj}) {
                    if (!b) continue;
                    b->setFocus();
                    b->clear();
                    // One key at a time, because the text has to fit after each one; the thirteen
                    // keys make 49999999999.5. The amount box is checked at each key as well,
                    // while its number grows with the two typed ones.
                    for (const char* key : {"4", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", ".", "5"}) {
                        QTest::keyClicks(b, key);
                        expectWhole(e, "typing " + b->text(), false);
                    }
                }
                e.findChild<QLineEdit*>("txtbz")->setFocus();  // the numbers shown in their patterns
                EXPECT_EQ(sl->text(), "49,999,999,999.50");
                if (dj) { EXPECT_EQ(dj->text(), "49,999,999,999.50"); }
                expectWhole(e, "after leaving", false);
            }
            DocLine l = line(m().goodsA, 49999999999.5, 99999999999);
            l.spmc = QStringLiteral("螺丝");
            l.zmsl = 12345678901.25;
            l.pdsl = 49999999999.5;
            w.lines(set).appendLine(l, 4999999999950.0);
            w.lines(set).setCurrent(0);
            LineEditorDialog e(k, "Edit", w.lines(set), nullptr, &w, set);
            showActive(e);
            expectWhole(e, "after a load", false);
            if (QLineEdit* dj = e.findChild<QLineEdit*>("txtdj")) { EXPECT_EQ(dj->text(), "99,999,999,999.00"); }
        }
}

}  // namespace
