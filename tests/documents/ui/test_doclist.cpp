/*
 * Tests of the document list window: its texts, period filter, commands, search, tab order and
 * printing. The fixture moves the business date to 2008-10-10, and the expected months, ranges and
 * generated numbers follow from that date. A typical test stores documents through the engine,
 * opens the list and compares the number column with the expected order, newest first. Some tests
 * also change the database behind an open list, which shows whether a command refilled it. Modal
 * dialogs are answered by an interceptor that must be in place before the command that opens them.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

#include "app/MainWindow.h"
#include "app/Shell.h"
#include "core/Commands.h"
#include "core/Session.h"
#include "documents/ui/DocListWindow.h"
#include "documents/ui/DocSearchDialog.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/TypeAheadField.h"
#include "print/GridSetDialog.h"
#include "print/GridReport.h"
#include "print/PreviewWindow.h"
#include "support/KeyNav.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"

using namespace documents;
using namespace docuitest;

namespace {

class DocListTest : public DocUiTest {
protected:
    void SetUp() override {
        DocUiTest::SetUp();
        // Set after the base SetUp, which establishes the session with its own business date and
        // would otherwise win.
        session::LoginYwrq = QDate(2008, 10, 10);
    }
    // One piece of goods A at 2, so a receipt adds 1 to the stock and totals 2.00.
    qint64 receipt(const QString& djh, const QDate& date, const DjKind& k = cgrk()) {
        return store(k, djh, {line(m().goodsA, 1, 2)}, date);
    }
    static QStringList numbers(const DocListWindow& w) { return column(*w.grid(), "djh"); }
};

// The purchase receipt list's own texts, as the user reads them.
TEST_F(DocListTest, ThePurchaseReceiptListShowsItsTexts) {
    DocListWindow w(cgrk());
    EXPECT_EQ(w.objectName(), "frmckgl_rkgl_cgrkgl");
    EXPECT_EQ(w.windowTitle(), "采购进货管理");
    EXPECT_EQ(child<QLabel>(w, "lblpath")->text(), "路径：仓库管理\\采购进货管理");
    // The captions are held as UTF-8 bytes, hence the fromUtf8 in the comparison below.
    const QVector<std::pair<const char*, const char*>> buttons{
        {"cmdxz", "新增采购单(&A)"}, {"cmdxg", "修改采购单(&E)"}, {"cmdsc", "删除采购单(&D)"},
        {"cmdcz", "查找(&Q)"},       {"cmdsx", "刷新(&R)"},       {"cmddc", "导出(&T)"},
        {"cmddy", "打印(&P)"},       {"cmdtc", "退出(&X)"},       {"cmdgrid", "表格设置(&G)"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(child<QPushButton>(w, name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(child<QRadioButton>(w, "optqz")->text(), "                   至");
    QStringList months;
    auto* month = child<QComboBox>(w, "cmbmonth");
    for (int i = 0; i < month->count(); ++i) months << month->itemText(i);
    EXPECT_EQ(months, (QStringList{"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月",
                                   "十月", "十一月", "十二月", "全部"}));
    EXPECT_EQ(w.grid()->gridModel()->cols(), 13);
}

// The stored dates cover the cases of the filter: two in the business month, two in other months
// of the same year, one in the same month a year earlier, and one of another kind.
TEST_F(DocListTest, OpensOnTheBusinessMonthNewestFirstAndSwitchesPeriods) {
    receipt("A-1001", QDate(2008, 10, 1));
    receipt("A-1010", QDate(2008, 10, 10));
    receipt("A-0915", QDate(2008, 9, 15));
    receipt("A-0205", QDate(2008, 2, 5));
    receipt("A-2007", QDate(2007, 10, 3));
    receipt("R-1005", QDate(2008, 10, 5), djKind(KindCode::Cgth));  // a return: never listed here
    // Written past the engine to get a NULL remark, which must read as empty text, and a total
    // that needs both a thousands separator and a padded decimal: 1234.5 shows as 1,234.50.
    conn().exec("UPDATE cgb SET bz = NULL, hjje = 1234.5 WHERE djh = 'A-1010'");
    DocListWindow w(cgrk());
    auto* month = child<QComboBox>(w, "cmbmonth");
    EXPECT_EQ(month->currentText(), "十月");
    EXPECT_EQ(w.monthTag(), "10");
    // The range pickers already hold the business date while month mode keeps them disabled.
    EXPECT_EQ(child<QDateEdit>(w, "dtpqsrq")->date(), QDate(2008, 10, 10));
    EXPECT_FALSE(child<QDateEdit>(w, "dtpqsrq")->isEnabled());
    EXPECT_FALSE(child<QDateEdit>(w, "dtpjzrq")->isEnabled());
    EXPECT_TRUE(month->isEnabled());
    // September, February and October 2007 fall outside the business month, so a month filter must
    // compare the year as well.
    EXPECT_EQ(numbers(w), (QStringList{"A-1010", "A-1001"}));
    EXPECT_EQ(column(*w.grid(), "hh"), (QStringList{"1", "2"}));
    EXPECT_EQ(w.grid()->row(), 1);
    EXPECT_EQ(column(*w.grid(), "dwmc").value(0), "华东供应公司");
    EXPECT_EQ(column(*w.grid(), "ywrq").value(0), "2008-10-10");
    EXPECT_EQ(column(*w.grid(), "jbr").value(0), "张三");
    EXPECT_EQ(column(*w.grid(), "hjje").value(0), "1,234.50");
    EXPECT_EQ(column(*w.grid(), "bz").value(0), "");

    // Index 12 follows the twelve months and lifts the year limit too: A-2007 appears although the
    // business year is 2008.
    w.chooseMonth(12);  // 全部
    EXPECT_EQ(w.monthTag(), "0");
    EXPECT_EQ(numbers(w), (QStringList{"A-1010", "A-1001", "A-0915", "A-0205", "A-2007"}));
    // The index counts from 0 while the tag counts from 1, so index 1 is February.
    w.chooseMonth(1);  // 二月 of the business year
    EXPECT_EQ(numbers(w), QStringList{"A-0205"});

    w.setRangeMode(true);
    EXPECT_FALSE(month->isEnabled());
    EXPECT_TRUE(child<QDateEdit>(w, "dtpqsrq")->isEnabled());
    EXPECT_EQ(numbers(w), QStringList{"A-1010"}) << "both pickers on the business date";
    // Changing a picker refills the list by itself; no separate fill is called.
    child<QDateEdit>(w, "dtpqsrq")->setDate(QDate(2007, 1, 1));
    EXPECT_EQ(numbers(w), (QStringList{"A-1010", "A-1001", "A-0915", "A-0205", "A-2007"}));
    child<QDateEdit>(w, "dtpqsrq")->setDate(QDate(2008, 11, 1));
    // The heading counts as a row, so an empty list still has one.
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1) << "a start after the end lists nothing";
    EXPECT_TRUE(messages.texts().isEmpty());
    w.setRangeMode(false);
    // Range mode leaves the month box at index 1, which is why February comes back.
    EXPECT_EQ(numbers(w), QStringList{"A-0205"}) << "the month chosen before";
}

// The range dates typed as shown, the start entered by a click, the end by Shift+Tab from the
// start (the tab order runs the end, then the start): the list follows each date.
TEST_F(DocListTest, RangeDatesTypedIntoThePickersFillTheList) {
    receipt("A-1001", QDate(2008, 10, 1));
    receipt("A-1010", QDate(2008, 10, 10));
    receipt("A-0915", QDate(2008, 9, 15));
    DocListWindow w(cgrk());
    showActive(w);
    w.setRangeMode(true);
    auto* from = child<QDateEdit>(w, "dtpqsrq");
    auto* to = child<QDateEdit>(w, "dtpjzrq");
    auto* edit = from->findChild<QLineEdit*>();
    // Clicks 4 pixels inside the right edge of the inner line edit, halfway down, as a user would
    // who aims past the text.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QApplication::processEvents();
    // The focus is reported on the date edit, not on its inner line edit, so the keys below are
    // sent to the date edit.
    ASSERT_EQ(QApplication::focusWidget(), from);
    // Month and day are typed without leading zeros; the entries further down use bare digits and
    // the full form.
    QTest::keyClicks(QApplication::focusWidget(), "2008-9-1");
    EXPECT_EQ(from->date(), QDate(2008, 9, 1));
    EXPECT_EQ(numbers(w), (QStringList{"A-1010", "A-1001", "A-0915"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), to);
    QTest::keyClicks(QApplication::focusWidget(), "20081001");
    EXPECT_EQ(to->date(), QDate(2008, 10, 1));
    EXPECT_EQ(from->date(), QDate(2008, 9, 1));
    // Both ends count: A-1001 lies on the end date itself and stays, while A-1010 drops out.
    EXPECT_EQ(numbers(w), (QStringList{"A-1001", "A-0915"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), from);
    QTest::keyClicks(QApplication::focusWidget(), "2008-09-16");
    // The start is now one day after A-0915, which leaves only A-1001.
    EXPECT_EQ(numbers(w), QStringList{"A-1001"});
    EXPECT_EQ(QApplication::focusWidget(), from);
    EXPECT_EQ(to->date(), QDate(2008, 10, 1));
}

// Every list shows its own kind only, also where kinds share a header table.
TEST_F(DocListTest, EachListShowsOnlyItsOwnKind) {
    // All kinds are stored before the first list opens, so each list has foreign documents it
    // could wrongly show.
    for (const DjKind* k : enginetest::standardKinds()) receipt(k->numberPrefix + "1", QDate(2008, 10, 2), *k);
    for (const DjKind* k : enginetest::standardKinds()) {
        DocListWindow w(*k);
        EXPECT_EQ(w.objectName(), k->listForm);
        EXPECT_EQ(numbers(w), QStringList{k->numberPrefix + "1"}) << k->codeText.toStdString();
        EXPECT_EQ(w.grid()->gridModel()->cols(), 13);
    }
}

TEST_F(DocListTest, ModifyOpensTheCurrentRowsDocumentAndNothingWithoutARow) {
    DocListWindow w(cgrk());
    // Fails on whatever dialog opens, so both commands must return from the empty list without a
    // window or a message.
    ui::DialogInterceptor none([](QDialog& d) { ADD_FAILURE() << d.objectName().toStdString(); });
    w.modifyDocument();
    w.deleteDocument();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DocListTest, ASavedDocumentRefillsTheListAndAnUnsavedOneLeavesIt) {
    const qint64 id = receipt("A-1", QDate(2008, 10, 1));
    DocListWindow w(cgrk());
    w.chooseMonth(12);
    // Tells the two openings apart: the first comes from modifying and is closed unsaved, the
    // second from adding and is saved.
    int opened = 0;
    ui::DialogInterceptor dlg([&](QDialog& d) {
        ++opened;
        auto* doc = qobject_cast<DocWindow*>(&d);
        // An ASSERT in the handler leaves only the handler, not the test.
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->editbz(), opened == 1 ? "Edit" : "Add");
        if (opened == 1) {
            EXPECT_EQ(doc->documentId(), id);
            conn().exec("UPDATE cgb SET djh = 'A-CHANGED'");  // not shown until a fill
            return;                                            // closed without saving
        }
        doc->counterpart()->setChosen("华东供应公司", m().supplier);
        doc->chooseWarehouse(0);
        doc->chooseHandler(0);
        doc->lines().appendLine(line(m().goodsA, 1, 1), 1);
        EXPECT_TRUE(doc->save());
    });
    w.modifyDocument();
    // The old number is the proof that no fill ran, since the table already holds A-CHANGED.
    EXPECT_EQ(numbers(w), QStringList{"A-1"});
    w.addDocument();
    // Saving does refill, which also brings up the changed number. The new document stands first,
    // its number carrying the business date as 2008-1010.
    EXPECT_EQ(numbers(w), (QStringList{"CGJH-2008-1010-00001", "A-CHANGED"}));
    EXPECT_EQ(w.grid()->row(), 1);
}

// The list widens its total column to the widest total at each fill, and leaves the document
// numbers' column as it is.
TEST_F(DocListTest, TheTotalColumnWidensToItsWidestTotalAtEachFill) {
    // 1,000,000 pieces at 1,219,326.23 make 1,219,326,230,000.00, a total of 20 characters. The
    // document number has 20 digits as well, yet its column must not grow.
    store(cgrk(), "20081001000000000001", {line(m().goodsA, 1000000, 1219326.23)}, QDate(2008, 10, 1));
    DocListWindow w(cgrk());
    const ui::Grid& g = *w.grid();
    const QFontMetrics fm(g.font());
    const int total = g.gridModel()->columnIndex("hjje"), number = g.gridModel()->columnIndex("djh");
    const int numberWidth = g.gridModel()->colWidth(number);
    // Reads the grid anew at each call and measures in pixels with the grid's own font, so the
    // same check serves both fills.
    const auto widest = [&] {
        int px = 0;
        for (const QString& t : column(g, "hjje")) px = std::max(px, fm.horizontalAdvance(t));
        return px;
    };
    ASSERT_EQ(column(g, "hjje"), QStringList{"1,219,326,230,000.00"});
    EXPECT_GE(g.textRoom(total), widest());
    // 10,000,000 at 9,876,543.21 make 98,765,432,100,000.00, one character longer than the first
    // total, so a width kept from the first fill may no longer do.
    store(cgrk(), "A-2", {line(m().goodsA, 10000000, 9876543.21)}, QDate(2008, 10, 2));
    w.periodFill();
    ASSERT_EQ(column(g, "hjje").size(), 2);
    EXPECT_GE(g.textRoom(total), widest());
    EXPECT_EQ(g.gridModel()->colWidth(number), numberWidth);
}

TEST_F(DocListTest, DeleteAsksTheKindsQuestionThenReversesAndRefills) {
    // From zero, two receipts of 1 bring the stock to 2, and deleting one must leave 1.
    setGoods(m().goodsA, 0, 0);
    receipt("A-1", QDate(2008, 10, 1));
    receipt("A-2", QDate(2008, 10, 2));
    DocListWindow w(cgrk());
    // The answer is queued before the command, because the question is asked and answered inside
    // the call.
    messages.answer(ui::Answer::No);
    w.deleteDocument();
    EXPECT_EQ(messages.messages().value(0).text, "确认删除该采购记录吗？");
    EXPECT_EQ(messages.messages().value(0).buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.messages().value(0).icon, ui::Icon::Question);
    EXPECT_EQ(messages.messages().value(0).defaultAnswer, ui::Answer::Yes);
    EXPECT_EQ(count("cgb"), 2);
    messages.clear();
    messages.answer(ui::Answer::Yes);
    w.deleteDocument();  // the current row: A-2, the newest
    EXPECT_EQ(messages.texts(), (QStringList{"确认删除该采购记录吗？", "删除成功!"}));
    // The reversal shows in both places: the row is gone from the list and the quantity is gone
    // from the stock.
    EXPECT_EQ(numbers(w), QStringList{"A-1"});
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 1);
    // Another user deleted the document meanwhile: said so, nothing refilled.
    conn().exec("DELETE FROM cgb_mx");
    conn().exec("DELETE FROM cgb");
    messages.clear();
    messages.answer(ui::Answer::Yes);
    w.deleteDocument();
    EXPECT_EQ(messages.texts(), (QStringList{"确认删除该采购记录吗？", "该单据已被网络其他用户删除！"}));
    // The row stays although the table is empty, which shows that the refused deletion did not
    // refill the list.
    EXPECT_EQ(numbers(w), QStringList{"A-1"});
}

TEST_F(DocListTest, AClosedYearListsButDeletesNothing) {
    receipt("A-1", QDate(2008, 10, 1));
    // Set before the window is built, since the state of its delete button is checked right after
    // opening.
    session::OpenYearFlag = 0;
    DocListWindow w(cgrk());
    EXPECT_EQ(numbers(w), QStringList{"A-1"});
    EXPECT_FALSE(child<QPushButton>(w, "cmdsc")->isEnabled());
    // Called directly, past the disabled button: the command itself has to refuse, and before it
    // asks its question.
    w.deleteDocument();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(count("cgb"), 1);
}

// After a layout change the id column is found again by its key.
TEST_F(DocListTest, ALayoutChangeFindsTheIdColumnAgain) {
    const qint64 id = receipt("A-1", QDate(2008, 10, 1));
    DocListWindow w(cgrk());
    Dialogs d;
    d.on("frmGridSet", [&](QDialog& g) {
        // Moves the id column to place 12 and the columns behind place 1 one step left, so 2
        // becomes 1 and 12 becomes 11; places 0 and 1 keep their numbers unless they hold the id.
        conn().exec("UPDATE GridSet SET Cols = CASE WHEN ColsSign = 'id' THEN 12 WHEN Cols > 1 THEN Cols - 1 "
                    "ELSE Cols END WHERE FormName = 'frmckgl_rkgl_cgrkgl'");
        qobject_cast<print::GridSetDialog*>(&g)->setXg(1);
        g.accept();
    });
    d.on("frmckgl_rkgl_cgrkd", [&](QDialog& doc) {
        // The document opens by the id read from the grid, so a column index left from the old
        // layout would give another value here.
        EXPECT_EQ(qobject_cast<DocWindow*>(&doc)->documentId(), id);
    });
    // Passed by reference, because the test reads the list of seen dialogs afterwards; a copy
    // would keep its own.
    ui::DialogInterceptor dlg(std::ref(d));
    w.gridSettings();
    EXPECT_EQ(w.idColIndex(), 12);
    w.modifyDocument();
    EXPECT_EQ(d.seen, (QStringList{"frmGridSet", "frmckgl_rkgl_cgrkd"}));
}

TEST_F(DocListTest, TheSearchOffersTheShownColumnsAndFillsTheListWhileOpen) {
    // B-2 lies outside the business month and C-3 belongs to another partner, so period and
    // partner can each be told apart in the results.
    receipt("A-1", QDate(2008, 10, 1));
    receipt("B-2", QDate(2007, 3, 1));
    const qint64 other = addPartner(1, "GYS0007", "远方商行", "YFSH");
    Document d = document(cgrk(), "C-3", {line(m().goodsA, 1, 1)});
    d.header.counterpart = {"远方商行", other};
    d.header.ywrq = QDate(2008, 10, 5);
    ASSERT_TRUE(save(cgrk(), Mode::Add, d).ok());
    DocListWindow w(cgrk());
    Dialogs dlgs;
    dlgs.on("frmckgl_search", [&](QDialog& s) {
        auto* search = qobject_cast<DocSearchDialog*>(&s);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(s.windowTitle(), "采购入库查询");
        EXPECT_EQ(search->sourceForm(), "frmckgl_rkgl_cgrkgl");
        EXPECT_EQ(search->sourceGrid(), "VSFlexGrid1");
        QStringList entries;
        for (int i = 0; i < search->conditions()->count(); ++i) entries << search->conditions()->itemText(i);
        EXPECT_EQ(entries, (QStringList{"单据号", "供应商", "收货仓库", "经办人", "制单人", "备注", "全部"}));
        EXPECT_EQ(search->conditions()->currentText(), "全部");
        // Searched under 全部, the word occurs only in the partner's name of C-3.
        search->keyword()->setText("远方");
        search->runQuery();
        EXPECT_EQ(numbers(w), QStringList{"C-3"});
        search->conditions()->setCurrentIndex(0);
        // No stored number contains a dash between blanks, yet all three are found: the blanks
        // around the keyword must not count.
        search->keyword()->setText(" - ");
        search->runQuery();
        // The search ignores the period of the list, hence B-2 from 2007.
        EXPECT_EQ(numbers(w), (QStringList{"C-3", "A-1", "B-2"})) << "every date, newest first";
    });
    ui::DialogInterceptor dlg(std::ref(dlgs));
    w.find();
    EXPECT_EQ(dlgs.seen, QStringList{"frmckgl_search"});
    EXPECT_EQ(numbers(w), (QStringList{"C-3", "A-1", "B-2"})) << "the last result stays";
    w.periodFill();  // 刷新
    // A refresh goes back to the period filter and drops B-2 again.
    EXPECT_EQ(numbers(w), (QStringList{"C-3", "A-1"}));
}

// Neither button of the search is its default or cancel button: Esc leaves it open wherever the
// focus is, and only 退出 (or the close box) closes it.
TEST_F(DocListTest, EscapeLeavesTheSearchOpen) {
    int queries = 0;
    // The callback stands in for a list and only counts the queries it is handed.
    DocSearchDialog s("frmckgl_rkgl_cgrkgl", "VSFlexGrid1", [&](const SqlQuery&) { ++queries; });
    showActive(s);
    // Covers the keyword, the condition box and both buttons, as a focused button or box could
    // handle Esc differently from the dialog.
    for (const char* name : {"txtgjz", "cmbcxtj", "cmdcx", "cmdtc"}) {
        QWidget* w = child<QWidget>(s, name);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(s.isVisible()) << name;
    }
    EXPECT_EQ(queries, 0) << "Esc runs no query either";
    child<QPushButton>(s, "cmdtc")->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.result(), int(QDialog::Rejected));
}

// Follows the path a user takes: the kind's menu command, run with the main window as parent,
// creates the list as a child form.
TEST_F(DocListTest, EveryKindsMenuEntryOpensItsList) {
    for (const DjKind* k : menuKinds()) EXPECT_TRUE(core::hasCommand(k->menuControl)) << k->codeText.toStdString();
    EXPECT_TRUE(core::hasPicker("frmxz_bm")) << "the department picker, opened by name";
    app::MainWindow main;
    main.show();
    ASSERT_TRUE(core::runCommand("ckgl_rkgl_cgrk", &main));
    QWidget* list = app::findChildForm(&main, "frmckgl_rkgl_cgrkgl");
    ASSERT_NE(qobject_cast<DocListWindow*>(list), nullptr);
    child<QComboBox>(*list, "cmbmonth");
    core::runCommand("ckgl_rkgl_cgrk", &main);
    // Compares the pointers: running the command twice must find the same window and not build a
    // second one.
    EXPECT_EQ(app::findChildForm(&main, "frmckgl_rkgl_cgrkgl"), list) << "an open list only comes to the front";
}

// Every kind's list opens as a child window with the focus on its add button, so that no key
// meant for the list changes its period; Tab then walks the order of the lists' design (the
// transfers' refresh before their search), the disabled dates passed over in month mode and
// walked end date first in range mode, the two options one stop at the selected one.
TEST_F(DocListTest, EveryListOpensOnItsAddButtonAndTabsInItsOrder) {
    using testenv::focusName;
    using testenv::tabChain;
    app::MainWindow main;
    testenv::showActive(main);
    QStringList seen;
    for (const DjKind* k : menuKinds()) {
        if (seen.contains(k->listForm)) continue;  // damage and overflow share one list
        seen << k->listForm;
        SCOPED_TRACE(k->listForm.toStdString());
        ASSERT_TRUE(core::runCommand(k->menuControl, &main));
        QWidget* list = app::findChildForm(&main, k->listForm);
        ASSERT_NE(list, nullptr);
        // Lets pending events run first, so that the focus has settled before it is read.
        QApplication::processEvents();
        EXPECT_EQ(focusName(), "cmdxz");
        QStringList order{"cmdxz", "cmdxg",   "cmdsc",    "cmdcz",       "cmdsx", "cmddc",
                          "cmddy", "cmdtc",   "cmdgrid", "cmbmonth", "VSFlexGrid1", "optmonth"};
        // Exchanges cmdcz and cmdsx at places 3 and 4 for this one kind.
        if (k->code == KindCode::Ckdb) order.swapItemsAt(3, 4);
        EXPECT_EQ(tabChain(), order);
        // Space on the options' stop keeps the period's mode.
        child<QWidget>(*list, "VSFlexGrid1")->setFocus();
        // The options follow the grid in the order, so one Tab from the grid lands on the selected
        // one.
        testenv::press(Qt::Key_Tab);
        testenv::press(Qt::Key_Space);
        EXPECT_TRUE(child<QRadioButton>(*list, "optmonth")->isChecked());
        child<QRadioButton>(*list, "optqz")->click();
        // Back to the first stop, so that the second walk starts where the expected order starts.
        child<QPushButton>(*list, "cmdxz")->setFocus();
        // Turns the month order into the range order. Each insert goes before the previous one, so
        // the tail becomes VSFlexGrid1, dtpjzrq, dtpqsrq, optqz; the month box goes because it is
        // disabled in this mode.
        order.replace(order.indexOf("optmonth"), "optqz");
        order.insert(order.indexOf("optqz"), "dtpqsrq");
        order.insert(order.indexOf("dtpqsrq"), "dtpjzrq");
        order.removeAll("cmbmonth");
        EXPECT_EQ(tabChain(), order) << "range mode";
        // Closes the window around the list, so the next kind opens with this one out of the way.
        list->parentWidget()->close();
    }
    // Guards the loop itself: with kinds missing from the menu the checks above would pass for
    // fewer lists.
    EXPECT_EQ(seen.size(), 15);
}

// The list printed through the generic grid report: the period and the operator in memory.
TEST_F(DocListTest, PrintsTheListWithItsPeriodAndOperator) {
    receipt("A-1", QDate(2008, 10, 1));
    DocListWindow w(cgrk());
    const QString path = session::dataDir() + "/list.pdf";
    // Prepares the list, prints it to the PDF and returns the text of the printout; exactly one
    // preview may open on the way.
    auto printed = [&](const std::function<void()>& before) {
        before();
        const testenv::PdfPrintout out = testenv::printToPdf(path, [&] { w.printList(); });
        EXPECT_EQ(out.previews, 1);
        return out.flatText();
    };
    const QString month = printed([] {});
    EXPECT_TRUE(month.contains("采购进货管理")) << month.toStdString();
    EXPECT_TRUE(month.contains("日期：十月"));
    EXPECT_TRUE(month.contains("制单人：系统管理员"));
    EXPECT_TRUE(month.contains("A-1"));
    EXPECT_TRUE(month.contains("华东供应公司"));
    const QString range = printed([&] {
        w.setRangeMode(true);
        child<QDateEdit>(w, "dtpqsrq")->setDate(QDate(2008, 9, 1));
    });
    // Only the start was changed, so the period ends on the business date the end picker opened
    // with.
    EXPECT_TRUE(range.contains("日期：2008-09-01至2008-10-10")) << range.toStdString();
    // Without a document nothing is shown; without a printer it says so.
    w.setRangeMode(false);
    // January holds no document, so printing must stop without a dialog.
    w.chooseMonth(0);
    ui::DialogInterceptor none([](QDialog& d) { ADD_FAILURE() << d.objectName().toStdString(); });
    EXPECT_FALSE(w.printList());
    // Index 9 is October, which holds A-1; from here only the missing printer can stop the print.
    w.chooseMonth(9);
    // Needs no undoing here, as the fixture restores the probe in TearDown.
    print::setPrinterProbe([] { return false; });
    EXPECT_FALSE(w.printList());
    // A single message for two refused prints: the empty list was refused silently.
    EXPECT_EQ(messages.texts(), QStringList{"您还没有安装打印机！！"});
}

// Every kind's list prints each cell whole: a number as long as the number box takes, a long
// partner name and a remark show inside their columns, wrapped where the page is too narrow.
TEST_F(DocListTest, EveryKindsListPrintShowsEachCellWhole) {
    // The name of 22 characters, repeated to 66 and cut to 50.
    const QString partner = QString("华东地区机械配件制造与进出口贸易有限责任公司").repeated(3).left(50);
    const QString path = session::dataDir() + "/cells.pdf";
    int serial = 0;
    for (const DjKind* k : menuKinds()) {
        SCOPED_TRACE(k->codeText.toStdString());
        // The serial makes the number differ for each kind, with 1 giving 01 after 327; the rest
        // is filled with 8 up to 50 characters.
        const QString number =
            (k->numberPrefix + QString("2008-1002-327%1-").arg(++serial, 2, 10, QChar('0'))).leftJustified(50, '8');
        DocLine l = line(m().goodsA, 1, 2);
        l.zmsl = 1;
        l.pdsl = 1;
        Document d = document(*k, number, {l});
        // Kinds that keep further line sets get the same line in each of them.
        for (auto& set : d.lineSets) set = {l};
        d.header.ywrq = QDate(2008, 10, 2);
        d.header.bz = "首批进货，按合同第三条验收入库";
        const core::OutcomeOf<DocSaved> saved = save(*k, Mode::Add, d);
        ASSERT_TRUE(saved.ok()) << saved.message;
        // The partners' names grow long once the document holds them (the list shows them).
        conn().exec("UPDATE wldwb SET dwmc = ? WHERE id IN (?, ?)", {partner, m().supplier, m().customer});
        conn().exec("UPDATE bmxxb SET bmmc = ? WHERE id = ?", {partner, m().department});
        DocListWindow w(*k);
        // One row for each list, so a printed column holds the text of a single document.
        ASSERT_EQ(numbers(w), QStringList{number});
        testenv::PrintedColumns printed;
        QVector<int> columns;
        // The callback gets the viewer during the print. It notes which grid columns the detail
        // band prints and reads their text back from a second PDF.
        testenv::printToPdf(path, [&] { w.printList(); }, [&](print::ReportViewer& v) {
            auto* report = dynamic_cast<print::GridReport*>(&v.report());
            ASSERT_NE(report, nullptr);
            // Only field items stand for a grid column; other items of the band are skipped.
            for (const print::LayoutItem& it : report->layout().detail().items)
                if (it.kind == print::ItemKind::Field) columns << it.column;
            printed = testenv::printedColumns(*report, session::dataDir() + "/cells-read.pdf");
        });
        ASSERT_TRUE(printed.written);
        EXPECT_TRUE(printed.outside.isEmpty()) << printed.outside.join(" | ");
        QString all;
        for (int col : columns) {
            // Compared with the grid column joined into one text, so a cell that wraps over
            // several lines still matches and a cut one does not.
            EXPECT_EQ(printed.text.value(col), testenv::joinedColumn(*w.grid(), col)) << col;
            // Joined over all columns, so the values below are found wherever the kind's layout
            // puts them.
            all += printed.text.value(col);
        }
        expectContainsAll(all, {number, "系统管理员", "首批进货，按合同第三条验收入库"});
        if (k->counterpart) expectContainsAll(all, {partner});
        // Puts the short names back, because the next kind is stored in the same database before
        // the names grow again. The ELSE keeps the names of all other partners.
        conn().exec("UPDATE wldwb SET dwmc = CASE id WHEN ? THEN ? WHEN ? THEN ? ELSE dwmc END",
                    {m().supplier, "华东供应公司", m().customer, "北方客户"});
        conn().exec("UPDATE bmxxb SET bmmc = ? WHERE id = ?", {"生产部", m().department});
    }
}

}  // namespace
