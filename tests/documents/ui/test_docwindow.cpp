/*
 * Drives the document window through its methods and its named child controls, then checks the
 * texts on screen, the messages raised and the rows in the database. A typical test opens a window
 * as "Add" or "Edit", fills the header, adds lines through the line editor or straight into the
 * line model, and then saves, prints or changes the layout. A dialog runs inside the call that
 * opens it, so the DialogInterceptor with the test's reaction has to exist before that call, and
 * answers to questions are queued in messages beforehand. Lines put straight into the model do not
 * refresh the window, so tests that look at totals or line numbers call cancelledAdd or another
 * refresh first. Messages pile up, which is why they are cleared before a call whose messages are
 * compared as a whole list.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/Session.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocHooks.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "masterdata/SimpleEditor.h"
#include "print/GridSetDialog.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"

using namespace documents;
using namespace docuitest;

namespace {

// Fixture with the helpers that fill a window the way a user does. RoundTripOverKinds derives from
// it to reuse addLines for each kind it is run with.
class DocWindowTest : public DocUiTest {
protected:
    // Chooses the first warehouse and handler and the supplier through the pop-up.
    static void fillHeader(DocWindow& w) { chooseHeader(w, "华东"); }
    // Adds lines through the line editor, going on after each but the last.
    void addLines(DocWindow& w, const QVector<LineInput>& lines) {
        int n = 0;
        // The editor asks after each added line whether to go on, and the answers must be queued
        // before it opens. Three lines queue Yes, Yes, No; the last No is what closes the editor
        // and lets addLine() return.
        for (int i = 0; i < lines.size(); ++i) messages.answer(i + 1 < lines.size() ? ui::Answer::Yes : ui::Answer::No);
        // One run of this lambda enters all the lines, because the same editor stays open for as
        // long as the answer is Yes.
        ui::DialogInterceptor dlg([&](QDialog& d) {
            ASSERT_EQ(d.objectName(), w.kind().lines().editorForm);
            EXPECT_EQ(d.windowTitle(), w.kind().lines().editorAddCaption);
            for (const LineInput& l : lines) {
                enterLine(d, l);
                ++n;
            }
        });
        w.addLine();
        // Catches an editor that never opened, and a lambda that left early: an ASSERT inside it
        // returns from the lambda only, so addLines would otherwise carry on unaware with lines
        // missing.
        EXPECT_EQ(n, lines.size());
    }
    static QPushButton* button(const QWidget& w, const char* name) { return child<QPushButton>(w, name); }
    // The line editor opened by 新增货品(&A) and closed at once: the window renumbers, totals
    // and makes the last line current.
    static void cancelledAdd(DocWindow& w) {
        ui::DialogInterceptor cancel([](QDialog& d) { d.reject(); });
        w.addLine();
    }
};

// The purchase receipt's own texts, as the user reads them.
TEST_F(DocWindowTest, ThePurchaseReceiptWindowShowsItsTexts) {
    DocWindow w(cgrk(), "Add");
    EXPECT_EQ(w.objectName(), "frmckgl_rkgl_cgrkd");
    EXPECT_EQ(w.windowTitle(), "采购进货单");
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "采购进货单");
    const QStringList shown = labels(w);
    for (const char* l : {"供 应 商：", "采购日期：", "单 据 号：", "收货仓库：", "经 办 人：", "制 单 人：",
                          "备 注：", "合计金额："})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(l))) << l;
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), "采购进货明细");
    // Captions are compared with their ampersands, which in Qt mark the Alt shortcut letter. The
    // test that saves with Alt+S depends on the one in 保存(&S).
    const QVector<std::pair<const char*, const char*>> buttons{
        {"cmdxz", "新增货品(&A)"}, {"cmdxg", "修改货品(&E)"}, {"cmdsc", "删除货品(&D)"},
        {"cmdbgsz", "表格设置(&G)"}, {"cmddy", "打印(&P)"}, {"cmdbc", "保存(&S)"},
        {"cmdtc", "退出(&X)"}, {"cmddwmc", ">"}};
    for (const auto& [name, caption] : buttons) EXPECT_EQ(button(w, name)->text(), QString::fromUtf8(caption)) << name;
}

// A date typed into the document's date stays there, however the picker took the focus, and is
// the date the window would save; the number after it keeps its text.
TEST_F(DocWindowTest, ADateTypedIntoTheDateStaysThereAndIsTheDocumentsDate) {
    // The three rows reach the picker forwards with Tab, backwards with Shift+Tab and by mouse,
    // and each types the date in another form: with dashes, as eight digits, and with a one-digit
    // month and day.
    struct {
        const char* from;  // the control the key is pressed in; empty: a click on the picker
        Qt::Key key;
        const char* typed;
        QDate date;
    } cases[] = {
        {"cmddwmc", Qt::Key_Tab, "2024-12-31", {2024, 12, 31}},
        {"txtdjh", Qt::Key_Backtab, "20240101", {2024, 1, 1}},
        {"", Qt::Key_unknown, "2024-1-5", {2024, 1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DocWindow w(cgrk(), "Add");
        showActive(w);
        auto* date = child<QDateEdit>(w, "dtpdqrq");
        auto* number = child<QLineEdit>(w, "txtdjh");
        // Kept to show two things later: the typed digits did not land in the number box, and a
        // new date does not make the window propose a new number.
        const QString proposed = number->text();
        // Tests the first character, so the empty name in the last row takes the mouse branch.
        if (*c.from) {
            child<QWidget>(w, c.from)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), c.key);
        } else {
            auto* edit = date->findChild<QLineEdit*>();
            // Clicks four pixels inside the right edge, towards the end of the date. Typing from
            // the year onwards must still replace the whole date from there.
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
            // Lets events the click has queued run before the focus is checked.
            QApplication::processEvents();
        }
        ASSERT_EQ(QApplication::focusWidget(), date);
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(date->date(), c.date);
        EXPECT_EQ(QApplication::focusWidget(), date);
        // Reads the header the window would store, not just the picker, so a picker that shows the
        // date without passing it on would fail here.
        EXPECT_EQ(w.document().header.ywrq, c.date);
        EXPECT_EQ(number->text(), proposed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), number) << "Enter moves on along the tab order";
        EXPECT_EQ(number->text(), proposed);
    }
}

// Add load of every kind: the kind's number of the business date, the business date, the
// operator as maker, lists ending in their add items, no lines, no total.
class AddLoadOverKinds : public DocUiTest, public ::testing::WithParamInterface<const DjKind*> {};

TEST_P(AddLoadOverKinds, ProposesTheDaysNumberAndEmptyHeader) {
    const DjKind& k = *GetParam();
    // Has to be set before the window is built, since the constructor already proposes the number
    // and the date from it.
    session::LoginYwrq = QDate(2024, 1, 15);
    DocWindow w(k, "Add");
    EXPECT_EQ(w.objectName(), k.docForm);
    // The number is the kind's prefix, the year, month and day together, and a five-digit counter:
    // 2024-01-15 gives 2024-0115, and with no document stored that day the counter starts at
    // 00001.
    EXPECT_EQ(child<QLineEdit>(w, "txtdjh")->text(), k.numberPrefix + "2024-0115-00001");
    // The window also remembers the proposed number; a save with a blank number box puts this one
    // back.
    EXPECT_EQ(w.keptNumber(), k.numberPrefix + "2024-0115-00001");
    EXPECT_EQ(child<QDateEdit>(w, "dtpdqrq")->date(), QDate(2024, 1, 15));
    EXPECT_EQ(child<QLineEdit>(w, "txtzdr")->text(), "系统管理员");
    EXPECT_EQ(items(w.handlerCombo()), (QStringList{"张三", "李四", "新增员工..."}));
    EXPECT_EQ(items(w.warehouseCombo()), (QStringList{"一号仓库", "二号仓库", "新增仓库..."}));
    // Nothing is chosen in advance; the save refuses a document whose warehouse is still at -1.
    EXPECT_EQ(w.warehouseCombo()->currentIndex(), -1);
    // The heading counts as a row, so a grid without lines has one row and the first line is row
    // 1. Row numbers in the later tests follow from this.
    EXPECT_EQ(w.lineGrid()->gridModel()->rows(), 1);
    EXPECT_TRUE(child<QLineEdit>(w, "txthjje")->text().isEmpty());
    EXPECT_EQ(w.documentId(), 0);
    // ASSERT rather than EXPECT, because the lines below go through this pointer.
    ASSERT_NE(w.counterpart(), nullptr);
    EXPECT_EQ(w.counterpart()->edit()->objectName(), k.counterpart->fieldObject);
    EXPECT_TRUE(w.counterpart()->edit()->text().isEmpty());
    EXPECT_FALSE(w.counterpart()->popupShown());
    EXPECT_EQ(child<QPushButton>(w, "cmdxg")->text(), "修改货品(&E)");  // one caption in every kind
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Runs the test above once for each standard kind; kindName gives each run its own name, so a
// failure tells which kind it belongs to.
INSTANTIATE_TEST_SUITE_P(StandardKinds, AddLoadOverKinds, ::testing::ValuesIn(enginetest::standardKinds()),
                         enginetest::kindName);

// Two receipts are stored, so the purchase return, another kind of the same table, is proposed
// 00003 under its own prefix. The sales kind is not moved by them and starts at 00001.
TEST_F(DocWindowTest, KindsOfOneTableShareTheDaysCounterAndTwoOpenWindowsProposeTheSame) {
    store(cgrk(), "CGJH-2024-0115-00001", {line(m().goodsA, 1, 1)});
    store(cgrk(), "CGJH-2024-0115-00002", {line(m().goodsA, 1, 1)});
    const DjKind& cgth = djKind(KindCode::Cgth);
    // Proposing a number reserves nothing, so both windows show the same one. A clash comes to
    // light only at the save, which refuses a number already stored.
    DocWindow a(cgth, "Add"), b(cgth, "Add");
    EXPECT_EQ(child<QLineEdit>(a, "txtdjh")->text(), "CGTH-2024-0115-00003");
    EXPECT_EQ(child<QLineEdit>(b, "txtdjh")->text(), "CGTH-2024-0115-00003");
    DocWindow sales(djKind(KindCode::Xsck), "Add");
    EXPECT_EQ(child<QLineEdit>(sales, "txtdjh")->text(), "XSCK-2024-0115-00001");
}

// A receipt added, saved, edited and deleted as a user does it, in every kind: the counterpart
// through the kind's picker, a handler, a warehouse and three lines.
class RoundTripOverKinds : public DocWindowTest, public ::testing::WithParamInterface<const DjKind*> {};

TEST_P(RoundTripOverKinds, AddSaveEditAndTheListsRefill) {
    const DjKind& k = *GetParam();
    const bool department = k.counterpart->pickerResult == PickerResult::Department;
    // The counterpart depends on the kind: a department, a customer where the filter is dwlx = 2,
    // or else a supplier. The id and the name must be picked by the same conditions, as the test
    // compares both.
    const qint64 cpId = department ? m().department : (k.counterpart->filter == "dwlx = 2" ? m().customer : m().supplier);
    const QString cpName = department ? "生产部" : (k.counterpart->filter == "dwlx = 2" ? "北方客户" : "华东供应公司");
    // Stands in for the kind's picker dialog. The choice travels back through session variables,
    // one pair for departments and another for partners, and true reports that something was
    // chosen.
    fakePicker(k.counterpart->picker, [&] {
        if (department) {
            session::XzBmId = int(cpId);
            session::XzBmmc = cpName;
        } else {
            session::XzDwId = int(cpId);
            session::XzDwmc = cpName;
        }
        return true;
    });
    // Starts with 10 pieces at an average price of 5. The goods' total and the warehouse row must
    // begin equal, or the comparison of the two at the end of the test would fail for a reason of
    // its own.
    setGoods(m().goodsA, 10, 5);
    setStock(m().warehouse1, m().goodsA, 10);

    int refills = 0;
    qint64 id = 0;
    {
        // The inner block ends this window before the Edit window opens, so the second one can
        // take the document only from the database.
        DocWindow w(k, "Add");
        QObject::connect(&w, &DocWindow::saved, [&] { ++refills; });
        w.counterpart()->button()->click();
        EXPECT_EQ(pickerCalls, 1);
        EXPECT_EQ(w.counterpart()->edit()->text(), cpName);
        EXPECT_EQ(w.counterpart()->chosenId(), cpId);
        w.chooseWarehouse(0);
        w.chooseHandler(0);
        addLines(w, {{"螺丝", "10", "6", "第一行"}, {"螺母", "2", "1.5", ""}, {"螺丝", "5", "8", ""}});
        ASSERT_EQ(w.lines().lineCount(), 3);
        EXPECT_EQ(column(*w.lineGrid(), "hh"), (QStringList{"1", "2", "3"}));
        // 10 × 6 + 2 × 1.5 + 5 × 8 = 60 + 3 + 40 = 103.
        EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "103.00");
        // Drops the line editor's questions, so that the list compared next holds only what the
        // save says.
        messages.clear();
        ASSERT_TRUE(w.save());
        EXPECT_EQ(messages.texts(), QStringList{"保存成功!"});
        EXPECT_EQ(refills, 1);
        id = w.documentId();
        EXPECT_GT(id, 0);
        // The id is also readable as a property whose name the kind supplies.
        EXPECT_EQ(w.property(k.idMember.toUtf8().constData()).toLongLong(), id);
        // Read-only after the save; print, layout and exit stay.
        for (const char* name : {"cmdbc", "cmdxz", "cmdxg", "cmdsc", "txtzdr", "txtdjh", "txtbz", "dtpdqrq"})
            EXPECT_FALSE(child<QWidget>(w, name)->isEnabled()) << name;
        EXPECT_FALSE(w.counterpart()->edit()->isEnabled());
        EXPECT_FALSE(w.counterpart()->button()->isEnabled());
        EXPECT_FALSE(w.warehouseCombo()->isEnabled());
        for (const char* name : {"cmdtc", "cmddy", "cmdbgsz"}) EXPECT_TRUE(child<QWidget>(w, name)->isEnabled()) << name;
        // A repeated save would post the same quantities to stock again, so the method itself
        // refuses and not just the disabled button.
        EXPECT_FALSE(w.save()) << "a second save is not possible";
    }
    const double sign = k.stockSign;
    EXPECT_EQ(count(k.lines().table, k.lines().linkColumn + " = ?", {id}), 3);
    // Two of the three lines are for goodsA, 10 + 5 = 15 pieces. A kind with sign 1 ends at 25 and
    // one with sign -1 at -5, so the save does not stop at zero stock.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10 + sign * 15);
    EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), 10 + sign * 15);
    // Blending weighs the old stock with both new lines: (10 × 5 + 10 × 6 + 5 × 8) / 25 = 150 / 25
    // = 6. Under the other rules the average price stays at 5.
    if (k.priceRule == PriceRule::Blend) { EXPECT_NEAR(goods(m().goodsA).pjjj, (50 + 60 + 40) / 25.0, 1e-9); }
    else EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, 5);

    // Edit: the stored document as it was saved; a changed quantity posts the difference.
    {
        DocWindow w(k, "Edit", id);
        EXPECT_EQ(w.counterpart()->edit()->text(), cpName);
        EXPECT_EQ(w.counterpart()->chosenId(), cpId);
        EXPECT_FALSE(w.counterpart()->popupShown());
        EXPECT_EQ(w.warehouseCombo()->currentText(), "一号仓库");
        EXPECT_EQ(w.handlerCombo()->currentText(), "张三");
        EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "103.00");
        EXPECT_EQ(column(*w.lineGrid(), "sl"), (QStringList{"10.00", "2.00", "5.00"}));
        EXPECT_EQ(w.lineGrid()->row(), 1);
        // Row 3 is the third line, as row 0 is the heading. The line with quantity 5 and price 8
        // is the one to be changed.
        w.lineGrid()->setCurrentCell(3, 0);
        ui::DialogInterceptor dlg([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), k.lines().editorModifyCaption);
            EXPECT_EQ(d.findChild<QLineEdit*>("txtsl")->text(), "5.00");
            d.findChild<QLineEdit*>("txtsl")->setText("7");
            d.findChild<QPushButton*>("cmdedit")->click();
        });
        w.modifyLine();
        // The third line grows from 5 × 8 = 40 to 7 × 8 = 56, so the total is 60 + 3 + 56 = 119.
        EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "119.00");
        messages.clear();
        ASSERT_TRUE(w.save());
        EXPECT_EQ(messages.texts(), QStringList{"保存成功!"});
        // An edit keeps the document's id; it must not store a second document beside the first.
        EXPECT_EQ(w.documentId(), id);
    }
    // Only the change from 5 to 7 may be posted: 15 pieces become 17, giving 27 with sign 1 or -7
    // with sign -1. Posting the whole document again would give 42 or -22.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10 + sign * 17);
    EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), 10 + sign * 17);
    // Whatever the kind did, each goods' total must still agree with its rows per warehouse.
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(StandardKinds, RoundTripOverKinds, ::testing::ValuesIn(enginetest::standardKinds()),
                         enginetest::kindName);

// The save's checks in their order, each with the window's side effect.
TEST_F(DocWindowTest, TheSaveRefusesInTheChecksOrderWithThePurchaseReceiptsMessages) {
    // The rename case gets a supplier of its own, so that the one fillHeader picks through the
    // pop-up keeps its name for the other cases.
    const qint64 other = addPartner(1, "GYS0009", "将改名", "JGM");
    // One way to make a complete document unfit for saving: spoil breaks it, message is the single
    // text the save must then raise, and after, if set, checks what the refusal did to the window.
    struct Case {
        const char* what;
        std::function<void(DocWindow&)> spoil;
        QString message;
        std::function<void(DocWindow&)> after;
    };
    // The texts are compared exactly, including whether a mark is full-width or not. Typing over a
    // chosen supplier counts as having none, so the first two cases share a message. Lambdas that
    // change the database capture by reference because they use the fixture's connection and ids.
    const QVector<Case> cases{
        {"no supplier", [](DocWindow& w) { w.counterpart()->setText(""); }, "请选择供应商！", {}},
        {"supplier typed over",
         [](DocWindow& w) { QTest::keyClicks(w.counterpart()->edit(), "X"); }, "请选择供应商！", {}},
        {"supplier renamed meanwhile",
         [&](DocWindow& w) {
             // The window gets the old name and id first, and only then is the row renamed, as if
             // another user had done it while the document was open.
             w.counterpart()->setChosen("将改名", other);
             conn().exec("UPDATE wldwb SET dwmc = '已改名' WHERE id = ?", {other});
         },
         "无该供应商，请重新选择供应商！",
         [](DocWindow& w) {
             // The outdated name is cleared and the focus goes to the picker button, so the user
             // can choose again at once.
             EXPECT_TRUE(w.counterpart()->edit()->text().isEmpty());
             EXPECT_EQ(QApplication::focusWidget(), w.counterpart()->button());
         }},
        {"no lines", [](DocWindow& w) { w.lines().clear(); }, "无采购进货明细，无法保存!", {}},
        {"number blank", [](DocWindow& w) { child<QLineEdit>(w, "txtdjh")->setText("  "); }, "单据号不能为空!",
         [](DocWindow& w) { EXPECT_EQ(child<QLineEdit>(w, "txtdjh")->text(), w.keptNumber()); }},
        {"no handler", [](DocWindow& w) { w.handlerCombo()->setCurrentIndex(-1); }, "经办人不能为空！",
         [](DocWindow& w) { EXPECT_EQ(QApplication::focusWidget(), w.handlerCombo()); }},
        {"no warehouse", [](DocWindow& w) { w.warehouseCombo()->setCurrentIndex(-1); }, "请选择收货仓库", {}},
        {"handler deleted", [&](DocWindow&) { conn().exec("DELETE FROM ygxxb WHERE id = ?", {m().handler1}); },
         "该经办人已经删除！", {}},
        {"warehouse deleted", [&](DocWindow&) { conn().exec("DELETE FROM ckglb WHERE id = ?", {m().warehouse1}); },
         "该仓库已经删除！", {}},
        {"a line without goods",
         [](DocWindow& w) {
             // Copies the good first line and takes away its goods id, so the missing id is the
             // only thing wrong with the second line.
             DocLine l = w.lines().lineAt(0).line;
             l.spid.reset();
             w.lines().appendLine(l, 1);
         },
         "商品信息有误，请检查！", {}},
        {"number taken", [&](DocWindow&) { store(djKind(KindCode::Cgth), "CGJH-2024-0115-00001", {line(m().goodsA, 1, 1)}); },
         "已存在该单据号,请更换!", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh window with a header and one line that would pass, so the refusal
        // can only come from what spoil changes next.
        DocWindow w(cgrk(), "Add");
        showActive(w);
        fillHeader(w);
        DocLine l = line(m().goodsA, 1, 2);
        l.spmc = "螺丝";
        // The second argument is the line's amount, here 1 × 2; appendLine is told it and the
        // tests have to keep it in step with quantity and price.
        w.lines().appendLine(l, 2);
        c.spoil(w);
        // Cleared after spoil and not before it, so that nothing raised while the document was
        // being spoilt is taken for the save's answer.
        messages.clear();
        EXPECT_FALSE(w.save());
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_TRUE(child<QPushButton>(w, "cmdbc")->isEnabled()) << "the window stays editable";
        if (c.after) c.after(w);
        // A refused save stores nothing. The one row found in the taken-number case is the
        // document its own spoil step stored.
        EXPECT_EQ(count("cgb"), c.message.startsWith("已存在") ? 1 : 0);
        // Empties the tables so that the next window is again proposed 00001, the very number the
        // last case occupies.
        conn().exec("DELETE FROM cgb_mx");
        conn().exec("DELETE FROM cgb");
        if (QString(c.what).contains("deleted")) {  // the prepared rows back for the next case
            // The rows return under their old ids, so m().handler1 and m().warehouse1 stay valid.
            // OR IGNORE is needed because a case deletes only one of the two and the other row is
            // still there.
            conn().exec("INSERT OR IGNORE INTO ygxxb (id, ygbh, ygmc) VALUES (?, 'YG0001', '张三')", {m().handler1});
            conn().exec("INSERT OR IGNORE INTO ckglb (id, ckbh, ckmc) VALUES (?, 'CK0001', '一号仓库')", {m().warehouse1});
        }
    }
}

TEST_F(DocWindowTest, AnEditSaveUnderAnotherDocumentsNumberIsRefusedAndUndone) {
    setGoods(m().goodsA, 0, 0);
    const qint64 first = store(cgrk(), "CGJH-2024-0115-00001", {line(m().goodsA, 4, 5)});
    // The taken number belongs to a purchase return: numbers must be unique across the kinds that
    // share a table, not just within one kind.
    store(djKind(KindCode::Cgth), "CGTH-2024-0115-00002", {line(m().goodsA, 1, 5)});
    DocWindow w(cgrk(), "Edit", first);
    child<QLineEdit>(w, "txtdjh")->setText("CGTH-2024-0115-00002");
    messages.clear();
    EXPECT_FALSE(w.save());
    // This text ends in a full-width ！ whereas the refusal of a new document ends in a plain one.
    // They are two separate messages and must not be merged without changing both tests.
    EXPECT_EQ(messages.texts(), QStringList{"已存在该单据号,请更换！"});
    // 4 received less 1 returned leaves 3, the same as before the attempt. Had the save taken back
    // the old lines and not undone that, the figure would differ.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 3);
    EXPECT_EQ(count("cgb_mx", "cgbid = ?", {first}), 1);
    // The check for a taken number has to leave out the document being edited, or no edit could be
    // saved under its unchanged number.
    child<QLineEdit>(w, "txtdjh")->setText("CGJH-2024-0115-00001");
    messages.clear();
    EXPECT_TRUE(w.save()) << "its own number passes";
    EXPECT_EQ(messages.texts(), QStringList{"保存成功!"});
}

TEST_F(DocWindowTest, AnEditLoadOfAGoneDocumentSaysSoAndLeavesTheWindowEmpty) {
    // No document is stored, so this id finds nothing. The constructor reports that itself, and
    // the window still comes up with the operator as maker.
    DocWindow w(cgrk(), "Edit", 4711);
    EXPECT_EQ(messages.texts(), QStringList{"该单据已被网络其他用户删除！"});
    EXPECT_TRUE(w.counterpart()->edit()->text().isEmpty());
    EXPECT_EQ(w.lineGrid()->gridModel()->rows(), 1);
    EXPECT_EQ(child<QLineEdit>(w, "txtzdr")->text(), "系统管理员");
    // The save finds it gone inside its transaction and writes nothing.
    fillHeader(w);
    // Header, line and number are filled in so that none of the earlier checks stops the save and
    // it gets as far as looking for the document.
    w.lines().appendLine(line(m().goodsA, 1, 1), 1);
    child<QLineEdit>(w, "txtdjh")->setText("CGJH-X");
    messages.clear();
    EXPECT_FALSE(w.save());
    EXPECT_EQ(messages.texts(), QStringList{"该单据已被网络其他用户删除！"});
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 0);
}

// A year file that cannot be opened is told with its reason, on the Edit load as on the save.
TEST_F(DocWindowTest, AYearFileThatCannotBeOpenedIsToldWithItsReason) {
    // The file name is shared session state and is put back at the end. Only EXPECT checks stand
    // in between, so a failed one does not skip the restore.
    const QString kept = session::DbFileName;
    DocWindow w(cgrk(), "Add");
    fillHeader(w);
    w.lines().appendLine(line(m().goodsA, 1, 1), 1);
    // Switched only after the window has been loaded and filled from the real file; the save is
    // then the first step to miss it.
    session::DbFileName = "gone.mdb";
    // Built after the switch, because the path in the message is that of the missing file.
    const QString told = "操作失败！数据文件不存在：" + session::yearDbPath();
    messages.clear();
    EXPECT_FALSE(w.save());
    EXPECT_EQ(messages.texts(), QStringList{told});
    messages.clear();
    DocWindow edit(cgrk(), "Edit", 1);
    EXPECT_EQ(messages.texts(), QStringList{told});
    EXPECT_FALSE(child<QPushButton>(edit, "cmdbc")->isEnabled());
    // Must come before the count, which needs the real file to show that the failed save wrote
    // nothing.
    session::DbFileName = kept;
    EXPECT_EQ(count("cgb"), 0);
}

// The Edit load copies only the stored fields that hold a value: a Null maker keeps the
// operator's name, a Null quantity, price or total shows an empty cell or box, in every kind of
// this design.
TEST_F(DocWindowTest, AnEditLoadLeavesWhatIsStoredAsNullEmpty) {
    for (const KindCode code : {KindCode::Cgrk, KindCode::Cgth, KindCode::Xsth, KindCode::Scrk, KindCode::Lyck,
                                KindCode::Lyth, KindCode::Jr, KindCode::Jc, KindCode::Jchr}) {
        const DjKind& k = djKind(code);
        SCOPED_TRACE(k.codeText.toStdString());
        const qint64 id = store(k, k.numberPrefix + "NULL", {line(m().goodsA, 2, 3), line(m().goodsB, 4, 5)});
        const LineSetSpec& ls = k.lines();
        // Table and column names differ by kind and cannot be bound as SQL parameters, so they are
        // put into the text, while ids stay bound.
        conn().exec(QString("UPDATE %1 SET zdr = NULL, %2 = NULL WHERE id = ?").arg(k.headerTable, ls.headerTotalColumn), {id});
        // One line loses its quantity and the other its price, so each cell can be seen to go
        // empty without taking its neighbour along.
        conn().exec(QString("UPDATE %1 SET sl = NULL WHERE %2 = ? AND spid = ?").arg(ls.table, ls.linkColumn), {id, m().goodsA});
        conn().exec(QString("UPDATE %1 SET dj = NULL WHERE %2 = ? AND spid = ?").arg(ls.table, ls.linkColumn), {id, m().goodsB});
        DocWindow w(k, "Edit", id);
        EXPECT_EQ(child<QLineEdit>(w, "txtzdr")->text(), "系统管理员");
        EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "");
        EXPECT_EQ(column(*w.lineGrid(), "sl"), QStringList({"", "4.00"}));
        EXPECT_EQ(column(*w.lineGrid(), "dj"), QStringList({"3.00", ""}));
        // An amount needs both factors: 2 pieces without a price for them, or a price without
        // pieces, show an empty cell and not 0.00. Here each line lacks one factor.
        EXPECT_EQ(column(*w.lineGrid(), "je"), QStringList({"", ""}));
        EXPECT_EQ(column(*w.lineGrid(), "spmc"), QStringList({"螺丝", "螺母"}));
    }
}

// The line grid widens its number columns to their widest numbers when a document's lines
// are loaded and after each line change; a goods code of digits stays in its column, elided.
TEST_F(DocWindowTest, TheLineGridWidensItsNumbersAtLoadAndAfterALineChange) {
    // 1,000,000 × 1,219,326.23 gives the amount 1,219,326,230,000.00 expected below.
    const qint64 id = store(cgrk(), "CGJH-WIDE", {line(m().goodsA, 1000000, 1219326.23)});
    DocWindow w(cgrk(), "Edit", id);
    const ui::Grid& g = *w.lineGrid();
    const QFontMetrics fm(g.font());
    // Measures the shown texts in the grid's own font, so the check follows the font in use and
    // needs no fixed pixel width.
    const auto widest = [&](const char* key) {
        int px = 0;
        for (const QString& t : column(g, key)) px = std::max(px, fm.horizontalAdvance(t));
        return px;
    };
    const int je = g.gridModel()->columnIndex("je"), spbh = g.gridModel()->columnIndex("spbh");
    // Taken before the long code arrives, for comparison afterwards: this column must not grow
    // with its content.
    const int codeWidth = g.gridModel()->colWidth(spbh);
    ASSERT_EQ(column(g, "je"), QStringList{"1,219,326,230,000.00"});
    EXPECT_GE(g.textRoom(je), widest("je")) << "after the load";

    DocLine l = line(m().goodsA, 10000000, 9876543.21);
    l.spmc = "螺丝";
    // Twenty-two digits: it looks like a number but is a code, so it must be cut short and not
    // widen its column.
    l.spbh = "0021234567890123456789";
    w.lines().appendLine(l, l.je);
    // Lines appended to the model do not appear by themselves; showLines() fills the grid again,
    // and the columns have to be widened as part of that.
    w.showLines();
    ASSERT_EQ(column(g, "je").last(), "98,765,432,100,000.00");
    EXPECT_GE(g.textRoom(je), widest("je")) << "after a line change";
    for (const char* key : {"sl", "dj", "hh"}) EXPECT_GE(g.textRoom(g.gridModel()->columnIndex(key)), widest(key)) << key;
    EXPECT_EQ(g.gridModel()->colWidth(spbh), codeWidth) << "a code is no number";
    // U+2026 is the ellipsis character; row 2 is the line just added.
    EXPECT_TRUE(g.shownText(2, spbh).contains(QChar(0x2026)));
}

// After the line editor's 否 the document window has the keys again: Alt+S saves at once.
TEST_F(DocWindowTest, AfterTheLineEditorClosesTheWindowsKeysWork) {
    DocWindow w(cgrk(), "Add");
    fillHeader(w);
    showActive(w);
    QPushButton* add = button(w, "cmdxz");
    add->setFocus();
    messages.answer(ui::Answer::No);
    // The editor is made the active window on purpose. Otherwise the document window might never
    // lose the keys and the test would prove nothing about getting them back.
    ui::DialogInterceptor guard([&](QDialog& d) {
        showActive(d);
        enterLine(d, {"螺丝", "2", "3", ""});
    });
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_EQ(guard.count(), 1);
    EXPECT_EQ(messages.last(), "货品添加成功,是否继续添加？");
    // Activation passes between windows through events, so it is waited for and not read once
    // straight after the editor closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; })) << "no window has the keys";
    EXPECT_EQ(QApplication::focusWidget(), add);
    QSignalSpy saved(&w, &DocWindow::saved);
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    // The signal may already have come during the key press. Waiting without looking at the count
    // first would then wait for a second signal that never comes.
    ASSERT_TRUE(saved.count() > 0 || saved.wait(2000));
    EXPECT_EQ(messages.last(), "保存成功!");
    EXPECT_EQ(count("cgb"), 1);
}

// The line grid is one stop of the tab order, its last: Tab leaves it for the counterpart box at
// the start, Shift+Tab for 退出(&X) before it; the arrows move between its lines.
TEST_F(DocWindowTest, TabAndShiftTabLeaveTheLineGrid) {
    using testenv::focusName;
    using testenv::press;
    DocWindow w(cgrk(), "Add");
    showActive(w);
    appendGoodsALine(w, 1, 2);
    appendGoodsALine(w, 3, 4);
    auto* grid = child<ui::Grid>(w, "VSFlexGrid1");
    button(w, "cmdtc")->setFocus();
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Looks for the first visible column from 1 on, so that the current cell is one a user could
    // be standing on when the arrow key is pressed.
    int shown = 1;
    while (grid->colHidden(shown)) ++shown;
    grid->setCurrentCell(1, shown);
    // Down has to stay inside the grid and go to the next line, while Tab right after it has to
    // leave the grid in one step.
    press(Qt::Key_Down);
    EXPECT_EQ(grid->row(), 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "txtdwmc");
    grid->setFocus();
    // Shift+Tab reaches a Qt widget as Key_Backtab with the Shift modifier, so both are sent.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "cmdtc");
}

// In the stock count, Enter moves on only from the number, the maker and the remark: in the
// date picker and the two lists it leaves the focus where it is. Other kinds move on from them.
TEST_F(DocWindowTest, EnterInTheStockCountMovesOnOnlyFromItsTextBoxes) {
    using testenv::focusName;
    using testenv::press;
    // Where from and after are equal, Enter must leave the focus alone. The two purchase receipt
    // rows are the contrast: the same date picker and warehouse list pass the focus on there.
    const struct {
        documents::KindCode kind;
        const char* from;
        const char* after;
    } cases[] = {
        {documents::KindCode::Kcpd, "txtdjh", "dtpdqrq"}, {documents::KindCode::Kcpd, "dtpdqrq", "dtpdqrq"},
        {documents::KindCode::Kcpd, "cbockmc", "cbockmc"}, {documents::KindCode::Kcpd, "cbojbr", "cbojbr"},
        {documents::KindCode::Kcpd, "txtzdr", "txtbz"},   {documents::KindCode::Kcpd, "txtbz", "cmdxz"},
        {documents::KindCode::Cgrk, "dtpdqrq", "txtdjh"}, {documents::KindCode::Cgrk, "cbockmc", "cbojbr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(documents::djKind(c.kind).codeText.toStdString()) + " " + c.from);
        DocWindow w(documents::djKind(c.kind), "Add");
        showActive(w);
        child<QWidget>(w, c.from)->setFocus();
        ASSERT_EQ(focusName(), c.from);
        press(Qt::Key_Return);
        EXPECT_EQ(focusName(), c.after);
        // The window is a QDialog, where Enter can press a default button; neither a closed window
        // nor a message may result from it.
        EXPECT_TRUE(w.isVisible()) << "Enter closes nothing";
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    }
}

TEST_F(DocWindowTest, AStoredLineWhoseGoodsAreGoneBlocksTheSave) {
    // The goods are made for this test alone, so that deleting them leaves the shared goods
    // untouched.
    const qint64 gone = addGoods("SP0099", "将删除");
    const qint64 id = store(cgrk(), "CGJH-2024-0115-00001", {line(m().goodsA, 1, 1), line(gone, 2, 2)});
    // Deleted only after the document is stored, which leaves a line pointing at goods that no
    // longer exist.
    conn().exec("DELETE FROM spxxb WHERE id = ?", {gone});
    DocWindow w(cgrk(), "Edit", id);
    EXPECT_EQ(messages.texts(), QStringList{"商品信息有误，请检查！"});
    EXPECT_EQ(w.lines().lineCount(), 1);
    // Only one of two lines could be loaded. Saving this window would drop the other from the
    // stored document, so the save is blocked and both stored lines remain.
    EXPECT_FALSE(child<QPushButton>(w, "cmdbc")->isEnabled());
    EXPECT_EQ(count("cgb_mx", "cgbid = ?", {id}), 2);
}

TEST_F(DocWindowTest, TheReadOnlyViewOffersNothingThatWrites) {
    const qint64 id = store(cgrk(), "CGJH-2024-0115-00001", {line(m().goodsA, 1, 1)});
    int shown = 0;
    // The checks run while the window is open, inside showDocumentReadOnly, and the counter
    // afterwards proves that they ran at all.
    ui::DialogInterceptor dlg([&](QDialog& d) {
        ++shown;
        auto* w = qobject_cast<DocWindow*>(&d);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(child<QPushButton>(d, "cmdbc")->isEnabled());
        // A layout change is stored in the database as well, so it counts as writing; printing
        // only reads and stays enabled.
        EXPECT_FALSE(child<QPushButton>(d, "cmdbgsz")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(d, "cmddy")->isEnabled());
        // The lists end without their add items, since those would open an editor that stores a
        // new warehouse or employee.
        EXPECT_EQ(items(w->warehouseCombo()), (QStringList{"一号仓库", "二号仓库"}));
        EXPECT_EQ(items(w->handlerCombo()), (QStringList{"张三", "李四"}));
        EXPECT_EQ(w->lines().lineCount(), 1);
    });
    showDocumentReadOnly(cgrk(), id, nullptr);
    EXPECT_EQ(shown, 1);
}

TEST_F(DocWindowTest, AClosedYearDisablesOnlyTheSave) {
    // Set before the window is built, because the save button is already expected to be disabled
    // when the constructor returns.
    session::OpenYearFlag = 0;
    DocWindow w(cgrk(), "Add");
    EXPECT_FALSE(child<QPushButton>(w, "cmdbc")->isEnabled());
    for (const char* name : {"cmdxz", "cmdxg", "cmdsc", "cmdbgsz", "cmddy", "cmdtc"})
        EXPECT_TRUE(child<QPushButton>(w, name)->isEnabled()) << name;
    // The method refuses by itself, without a message, so calling it by another way than the
    // button saves nothing either.
    EXPECT_FALSE(w.save());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DocWindowTest, LineButtonsRemoveWithAGapAndEmptyGridsDoNothing) {
    DocWindow w(cgrk(), "Add");
    {
        // With no line to work on, neither call may open an editor or ask a question; a dialog
        // that does appear fails the test by name.
        ui::DialogInterceptor none([](QDialog& d) { ADD_FAILURE() << d.objectName().toStdString(); });
        w.modifyLine();
        w.removeLine();
    }
    // The amounts are 10, 20 and 30, which makes the total of 60.00 that shows once the window has
    // refreshed.
    for (int i = 1; i <= 3; ++i) w.lines().appendLine(line(m().goodsA, i, 10), i * 10);
    cancelledAdd(w);
    EXPECT_EQ(column(*w.lineGrid(), "hh"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "60.00");
    EXPECT_EQ(w.lineGrid()->row(), 3);
}

TEST_F(DocWindowTest, RemovingALineAsksOkCancelAndKeepsTheNumbersUntilTheNextAdd) {
    DocWindow w(cgrk(), "Add");
    for (int i = 1; i <= 3; ++i) w.lines().appendLine(line(m().goodsA, i, 10), i * 10);
    cancelledAdd(w);
    Dialogs cancel;
    // Makes the question box come back with Cancel. The Dialogs object further down is left as
    // built and confirms instead.
    cancel.okBoxes(false);
    w.lineGrid()->setCurrentCell(2, 0);
    {
        // Passed by std::ref so that the texts are recorded in this object; with a copy, seen
        // would still be empty when it is checked below.
        ui::DialogInterceptor dlg(std::ref(cancel));
        w.removeLine();
    }
    EXPECT_EQ(cancel.seen, QStringList{"确实要删除你选中的记录吗"});
    EXPECT_EQ(w.lines().lineCount(), 3);
    Dialogs ok;
    {
        ui::DialogInterceptor dlg(std::ref(ok));
        w.lineGrid()->setCurrentCell(2, 0);
        w.removeLine();
    }
    // The middle line is gone and the numbers keep their gap until the next add. The total does
    // follow at once: 10 + 30 = 40.
    EXPECT_EQ(column(*w.lineGrid(), "hh"), (QStringList{"1", "3"}));
    EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), "40.00");
}

TEST_F(DocWindowTest, TheAddItemOpensTheWarehouseEditorAndRefillsWithNothingChosen) {
    DocWindow w(cgrk(), "Add");
    fillHeader(w);
    messages.answer(ui::Answer::No);  // "添加成功，是否继续添加？"
    Dialogs d;
    // The reaction is tied to the editor's object name. It runs inside chooseWarehouse, so the new
    // warehouse is stored before the list is filled again.
    d.on("frmjbxx_ckgl_edit", [](QDialog& ed) {
        auto* e = qobject_cast<masterdata::SimpleEditor*>(&ed);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->editbz(), "NewAdd");
        e->box("ckmc")->setText("三号仓库");
        e->save();
    });
    {
        ui::DialogInterceptor dlg(std::ref(d));
        // The add item is the last entry of the list, so its index is the count less one.
        w.chooseWarehouse(w.warehouseCombo()->count() - 1);
    }
    EXPECT_EQ(items(w.warehouseCombo()), (QStringList{"一号仓库", "二号仓库", "三号仓库", "新增仓库..."}));
    // The warehouse fillHeader had chosen is dropped with the refill, and the new one is not
    // chosen for the user either. The save below therefore asks for a warehouse.
    EXPECT_EQ(w.warehouseCombo()->currentIndex(), -1);
    EXPECT_FALSE(w.keptWarehouse());
    // Without a line the save would complain about the missing lines and never show the message
    // this test is after.
    w.lines().appendLine(line(m().goodsA, 1, 1), 1);
    messages.clear();
    EXPECT_FALSE(w.save());
    EXPECT_EQ(messages.texts(), QStringList{"请选择收货仓库"});
}

// The layout changes while lines are open: the lines stay in memory (nothing in temp_mx) and
// come back under their keys; the save reads the quantities from their new place.
TEST_F(DocWindowTest, ALayoutChangeKeepsTheLinesUnderTheirKeys) {
    DocWindow w(cgrk(), "Add");
    fillHeader(w);
    DocLine a = line(m().goodsA, 1234.5, 2);
    a.spmc = "螺丝";
    w.lines().appendLine(a, 2469);
    DocLine b = line(m().goodsB, 3, 1);
    b.spmc = "螺母";
    b.bz = "急";
    w.lines().appendLine(b, 3);
    cancelledAdd(w);
    Dialogs exit;
    // The first visit leaves the layout as it was: rejecting the dialog must keep the quantity in
    // column 6.
    exit.on("frmGridSet", [](QDialog& d) {
        auto* g = qobject_cast<print::GridSetDialog*>(&d);
        g->setXg(0);
        d.reject();
    });
    {
        ui::DialogInterceptor dlg(std::ref(exit));
        w.changeLayout();
    }
    EXPECT_EQ(w.lineGrid()->gridModel()->columnIndex("sl"), 6);
    Dialogs saveLayout;
    saveLayout.on("frmGridSet", [&](QDialog& d) {
        auto* g = qobject_cast<print::GridSetDialog*>(&d);
        EXPECT_EQ(g->formName(), "frmckgl_rkgl_cgrkd");
        EXPECT_EQ(g->gridName(), "VsFlexGrid1");
        // The quantity moved before the name, the remark hidden.
        conn().exec("UPDATE GridSet SET Cols = Cols + 1 WHERE FormName = 'frmckgl_rkgl_cgrkd' AND Cols >= 2 AND Cols < 6");
        conn().exec("UPDATE GridSet SET Cols = 2 WHERE FormName = 'frmckgl_rkgl_cgrkd' AND ColsSign = 'sl'");
        conn().exec("UPDATE GridSet SET Vis = 0 WHERE FormName = 'frmckgl_rkgl_cgrkd' AND ColsSign = 'bz'");
        g->setXg(1);
        d.accept();
    });
    {
        ui::DialogInterceptor dlg(std::ref(saveLayout));
        w.changeLayout();
    }
    const ui::Grid& g = *w.lineGrid();
    EXPECT_EQ(g.gridModel()->columnIndex("sl"), 2);
    // The cells are looked up by key, so they prove that each value moved with its column and did
    // not stay at its old position.
    EXPECT_EQ(column(g, "sl"), (QStringList{"1,234.50", "3.00"}));
    EXPECT_EQ(column(g, "spmc"), (QStringList{"螺丝", "螺母"}));
    EXPECT_EQ(column(g, "bz"), (QStringList{"", "急"}));
    EXPECT_TRUE(g.colHidden(g.gridModel()->columnIndex("bz")));
    EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2"}));
    EXPECT_EQ(count("temp_mx"), 0);
    messages.clear();
    ASSERT_TRUE(w.save());
    db::Recordset rs = conn().query("SELECT sl, dj, bz FROM cgb_mx ORDER BY id");
    ASSERT_EQ(rs.recordCount(), 2);
    // The grid shows 1,234.50 with a thousands separator, yet the plain number has to be stored. A
    // save still reading the old column 6 would store something else as the quantity.
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 1234.5);
    rs.moveNext();
    EXPECT_EQ(rs.value(2).toString(), "急");
}

TEST_F(DocWindowTest, SortingTheLineGridRenumbersAndTheLinesFollow) {
    DocWindow w(cgrk(), "Add");
    for (double q : {3.0, 1.0, 2.0}) w.lines().appendLine(line(m().goodsA, q, 1), q);
    cancelledAdd(w);
    ui::Grid& g = *w.lineGrid();
    const int sl = g.gridModel()->columnIndex("sl");
    // Raises the header's own signal, as a click on the quantity heading would.
    g.horizontalHeader()->sectionClicked(sl);
    EXPECT_EQ(column(g, "sl"), (QStringList{"1.00", "2.00", "3.00"}));
    // The numbers are given out anew. Had they travelled with their lines, the sorted quantities
    // 1, 2, 3 would show 2, 3, 1.
    EXPECT_EQ(column(g, "hh"), (QStringList{"1", "2", "3"}));
    // The model must take the grid's new order, because modify, remove and save find a line by its
    // position.
    EXPECT_DOUBLE_EQ(w.lines().lineAt(0).line.sl, 1);
}

}  // namespace

namespace {

// The document printed as the window shows it, saved or not: the counterpart's details, the
// number, the date, the maker and the handler in memory, the lines with their subtotal.
TEST_F(DocWindowTest, PrintsTheOpenDocumentWithItsCounterpartsDetails) {
    // The contact person is set to Null to see how an empty detail is printed; address and
    // telephone are filled to be found in the text.
    conn().exec("UPDATE wldwb SET dwdz = '上海路1号', lxr = NULL, dh = '021-555' WHERE id = ?", {m().supplier});
    DocWindow w(cgrk(), "Add");
    // In force to the end of the test, so both the refused and the successful print must get by
    // without opening a dialog.
    ui::DialogInterceptor none([](QDialog& d) { ADD_FAILURE() << d.objectName().toStdString(); });
    fillHeader(w);
    EXPECT_FALSE(w.printDocument()) << "no line";
    appendGoodsALine(w, 3, 2.5);
    typeText(w.counterpart()->edit(), "x");  // typed over: no counterpart chosen
    EXPECT_FALSE(w.printDocument());
    w.counterpart()->setText("华东");
    // Chooses from the pop-up, which gives the counterpart its id again. Text alone, even if it
    // matches a name, does not count as chosen.
    w.counterpart()->chooseRow();
    child<QLineEdit>(w, "txtzdr")->setText("王五");
    const QString path = session::dataDir() + "/doc.pdf";
    const QString text = testenv::printedText(path, [&] { EXPECT_TRUE(w.printDocument()); });
    // The line's amount is 3 × 2.5 = 7.50. The changed maker 王五 appears although it was never
    // stored, so the header is printed from the window.
    expectContainsAll(text, {"采购进货单", "供应商:华东供应公司", "单据号:CGJH-2024-0115-00001",
                             "供应商地址:上海路1号单位电话:021-555", "开单日期:2024-01-15", "制单人：王五",
                             "经办人:张三", "螺丝", "SP0001", "3.00", "2.50", "7.50", "小计"});
    // A detail without a value is left out together with its label.
    EXPECT_FALSE(text.contains("联系人"));
    EXPECT_EQ(count("cgb"), 0) << "printing stores nothing";
    // The report's stored texts must stay as they are, or the next document printed would start
    // from this supplier's name.
    EXPECT_EQ(count("Reportset", "obj_Name = '供应商:华东供应公司'"), 0) << "the texts go in memory";
}

}  // namespace

namespace {

// A kind's own controls, check and line rule plug into the one window; the default does nothing.
class OwnHooks : public DocHooks {
public:
    // Called while the window is being built. The label becomes a child of the frame, which then
    // owns and deletes it.
    void buildHeaderExtra(DocWindow&, QWidget* frame) override {
        auto* l = new QLabel(QStringLiteral("单据类型："), frame);
        l->setObjectName("lblOwn");
    }
    // A returned text refuses the save and is shown as its message; nullopt lets the save go on.
    std::optional<QString> extraCheck(const DocWindow&, const Document& d) const override {
        if (d.lines().size() > 1) return QStringLiteral("只能有一行");
        return std::nullopt;
    }
    std::optional<QString> checkLine(const LineGridModel& lines, int editedRow, const DocLine& l) const override {
        // The row being edited is skipped, or a line could never be changed without clashing with
        // itself.
        for (int i = 0; i < lines.lineCount(); ++i)
            if (i != editedRow && lines.lineAt(i).line.spid == l.spid) return QStringLiteral("该货品已经添加过，请直接修改其数量");
        return std::nullopt;
    }
};

TEST_F(DocWindowTest, AKindsOwnHooksPlugIntoTheWindowAndTheEditor) {
    registerDocHooks(KindCode::Cgrk, [](const DjKind&) { return std::make_unique<OwnHooks>(); });
    // The registration is shared by all windows of the kind, so it is taken back however the test
    // ends. Declared before the window, this object is destroyed after it, and the hooks stay
    // registered while the window lives.
    struct Unregister {
        ~Unregister() { registerDocHooks(KindCode::Cgrk, {}); }
    } unregister;
    DocWindow w(cgrk(), "Add");
    EXPECT_NE(w.findChild<QLabel*>("lblOwn"), nullptr);
    fillHeader(w);
    messages.answer(ui::Answer::Yes);
    ui::DialogInterceptor dlg([&](QDialog& d) {
        enterLine(d, {"螺丝", "1", "1", ""});
        messages.clear();
        // The same goods again: the line rule refuses the line before the editor asks whether to
        // go on, so no answer is used up. The No queued next is for the third entry.
        enterLine(d, {"螺丝", "2", "1", ""});
        EXPECT_EQ(messages.texts(), QStringList{"该货品已经添加过，请直接修改其数量"});
        messages.answer(ui::Answer::No);
        enterLine(d, {"螺母", "2", "1", ""});
    });
    w.addLine();
    // Three entries and one refusal leave two lines, one more than extraCheck allows, which is
    // what makes the save below fail.
    EXPECT_EQ(w.lines().lineCount(), 2);
    messages.clear();
    EXPECT_FALSE(w.save());
    EXPECT_EQ(messages.texts(), QStringList{"只能有一行"});
    EXPECT_EQ(count("cgb"), 0);
    DocWindow plain(djKind(KindCode::Xsck), "Add");
    EXPECT_EQ(plain.findChild<QLabel*>("lblOwn"), nullptr) << "other kinds keep the default";
}

// Every total box of every kind (合计, 拆装前合计, 拆装后合计) shows its whole total after a line
// change: drawn smaller where it is too wide for the box, in the window's font where it fits.
TEST_F(DocWindowTest, TotalBoxesShowTheirWholeTotal) {
    for (const DjKind& k : allKinds())
        for (int set = 0; set < int(k.lineSets.size()); ++set) {
            DocWindow w(k, "Add");
            QLineEdit* total = w.totalBox(set);
            // A line set without a total box has nothing to check.
            if (!total) continue;
            SCOPED_TRACE(total->objectName().toStdString() + " of " + k.codeText.toStdString());
            showActive(w);
            // Field f gets entry f, so a kind with two warehouses has two different ones.
            for (int f = 0; f < w.warehouseCount(); ++f) w.chooseWarehouseOf(f, f);
            // 2 × 3.5 fits its box, the second amount of about 5 × 10^21 does not. The first line
            // is still there for the second total, but a double of that size moves in steps of
            // about a million, so the 7.00 leaves no trace.
            const struct {
                double sl, dj;
                const char* shown;
                bool ordinary;
            } lines[] = {{2, 3.5, "7.00", true},
                         {49999999999.5, 99999999999, "4,999,999,999,900,000,000,000.00", false}};
            // Taken from the parent, because the box's own font is what the window changes to make
            // a total fit.
            const QFont normal = total->parentWidget()->font();
            for (const auto& l : lines) {
                w.lines(set).appendLine(line(m().goodsA, l.sl, l.dj), l.sl * l.dj);
                ui::DialogInterceptor cancel([](QDialog& d) { d.reject(); });
                w.addLine(set);  // the window totals its lines again
                EXPECT_EQ(total->text(), QString(l.shown));
                const QString fault = testenv::hiddenTextFault(total);
                EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
                // Checks the samples themselves: measured in the normal font, the first must fit
                // and the second must not, or the font checks below would prove nothing.
                const bool wide = QFontMetrics(normal).horizontalAdvance(total->text()) > textArea(total).width();
                EXPECT_EQ(wide, !l.ordinary);
                if (l.ordinary) { EXPECT_EQ(total->font(), normal); }
                else { EXPECT_LT(total->font().pointSizeF(), normal.pointSizeF()); }
            }
        }
}

}  // namespace
