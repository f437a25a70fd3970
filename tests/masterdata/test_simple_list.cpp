/*
 * Drives the list windows of the master data kinds against the year database and checks the grid,
 * the buttons and the dialogs they open. Records are put straight into the store before a window
 * is built, because the window fills its grid when constructed. Modal dialogs are handled by a
 * ui::DialogInterceptor that must exist before the click that opens them, and message box answers
 * are queued in the same way. Grid row 0 holds the captions, column 0 the running number, and a
 * hidden id column links each row to its record, so the row counts here are one above the number
 * of records. Further tests cover refused deletes, the side pane and the menu commands.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QSplitter>
#include <QTreeWidget>

#include "core/Commands.h"
#include "app/MainWindow.h"
#include "core/Session.h"
#include "app/Shell.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/SimpleListWindow.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"

using namespace masterdata;

namespace {

// Reads the grid by column key, since the position of a column comes from the stored layout and
// can change.
class SimpleListTest : public PerListTest {
protected:
    // Goes through the store and not the window, so an open list does not show the record until it
    // refills. The code is ignored for kinds without a code column.
    qint64 add(const QString& code, const QString& name) {
        Record r;
        if (kind().hasCode()) r.insert(kind().codeColumn, code);
        r.insert(kind().nameColumn, name);
        core::OutcomeOf<MasterSaved> s = store().add(r);
        EXPECT_TRUE(s.ok()) << s.message;
        return s.stored.value("id").toLongLong();
    }
    // An unknown key is recorded as a failure and gives 0, the number column, so the caller can go
    // on with a valid index.
    int col(const ui::Grid& g, const QString& key) {
        for (int c = 0; c < g.gridModel()->cols(); ++c)
            if (g.gridModel()->colKey(c) == key) return c;
        ADD_FAILURE() << "no column " << key;
        return 0;
    }
    // Starts at row 1 because row 0 holds the captions, so the result has one entry per record in
    // display order.
    QStringList column(const ui::Grid& g, const QString& key) {
        QStringList out;
        const int c = col(g, key);
        for (int r = 1; r < g.gridModel()->rows(); ++r) out << g.gridModel()->text(r, c);
        return out;
    }
    QStringList numbers(const ui::Grid& g) {
        QStringList out;
        for (int r = 1; r < g.gridModel()->rows(); ++r) out << g.gridModel()->text(r, 0);
        return out;
    }
    static QPushButton* button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Counts in the table itself, so a test can tell a change in the database from one in the
    // grid.
    int count() {
        return db::ExecSql(session::yearDbPath(),
                           "SELECT count(*) AS n FROM " + kind().table)->value("n").toInt();
    }
    QString nameBox() const { return "txt" + kind().nameColumn; }
};

TEST_P(SimpleListTest, ShowsEveryRecordInItsStoredLayout) {
    add("A1", "Alpha");
    const qint64 b = add("B1", "Beta's");
    SimpleListWindow w(kind());
    EXPECT_EQ(w.objectName(), texts().formName);
    EXPECT_EQ(w.windowTitle(), texts().windowCaption);
    EXPECT_EQ(w.findChild<QLabel*>("lblpath")->text(), texts().pathCaption);
    EXPECT_EQ(button(w, "cmdxz")->text(), texts().addButton);
    EXPECT_EQ(button(w, "cmdxg")->text(), texts().modifyButton);
    EXPECT_EQ(button(w, "cmdsc")->text(), texts().deleteButton);
    const QVector<std::pair<const char*, QString>> shared{
        {"cmdcz", "查找(&Q)"}, {"cmdsx", "刷新(&R)"}, {"cmddc", "导出(&T)"},
        {"cmddy", "打印(&P)"}, {"cmdtc", "退出(&X)"}, {"cmdgrid", "表格设置(&G)"}};
    // button() already reports a missing button; the null test lets the loop go on to the
    // remaining captions.
    for (const auto& [name, caption] : shared)
        if (QPushButton* b = button(w, name)) { EXPECT_EQ(b->text(), caption) << name; }
    EXPECT_EQ(w.pane(), nullptr);
    ui::Grid& g = *w.grid();
    EXPECT_EQ(g.objectName(), QString("VSFlexGrid1"));
    EXPECT_EQ(g.gridModel()->cols(), texts().gridColumns);
    // Two records and the caption row.
    ASSERT_EQ(g.gridModel()->rows(), 3);
    EXPECT_EQ(numbers(g), QStringList({"1", "2"}));
    EXPECT_EQ(column(g, kind().nameColumn), QStringList({"Alpha", "Beta's"}));
    EXPECT_EQ(g.gridModel()->colKey(w.idColIndex()), QString("id"));
    EXPECT_TRUE(g.colHidden(w.idColIndex()));
    // The hidden cell holds the id as text; modifying and deleting find their record through it.
    EXPECT_EQ(g.gridModel()->text(2, w.idColIndex()), QString::number(b));
    EXPECT_FALSE(g.gridModel()->text(0, col(g, kind().nameColumn)).isEmpty());  // caption from the layout
    EXPECT_EQ(g.row(), 1);
}

TEST_P(SimpleListTest, AddAppendsEachSavedRecordAndSelectsTheLast) {
    add("A1", "Alpha");
    SimpleListWindow w(kind());
    // One dialog saves both records: the first answer, Yes, keeps it open for "Third", and the
    // second, No, closes it. The answers are used in the order in which they are queued.
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), texts().formName + "_edit");
        EXPECT_EQ(d.windowTitle(), texts().editorAddTitle);
        for (const char* name : {"Second", "Third"}) {
            d.findChild<QLineEdit*>(nameBox())->setText(name);
            d.findChild<QPushButton*>("cmdqd")->click();
        }
    });
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    button(w, "cmdxz")->click();
    ui::Grid& g = *w.grid();
    EXPECT_EQ(column(g, kind().nameColumn), QStringList({"Alpha", "Second", "Third"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3"}));
    // The current row moves to the last record appended, not to the first of the series.
    EXPECT_EQ(g.row(), 3);
    EXPECT_FALSE(g.gridModel()->text(3, w.idColIndex()).isEmpty());
    // The record added with "A1" does not advance the proposed series, so the two new records get
    // code(1) and code(2).
    if (kind().hasCode()) { EXPECT_EQ(column(g, kind().codeColumn).last(), code(2)); }
    EXPECT_EQ(count(), 3);
}

TEST_P(SimpleListTest, ModifyPatchesTheCurrentRow) {
    add("A1", "Alpha");
    add("B1", "Beta");
    SimpleListWindow w(kind());
    ui::Grid& g = *w.grid();
    // Row 2 is the second record, because row 0 holds the captions.
    g.setCurrentCell(2, 1);
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), texts().editorEditTitle);
        auto* name = d.findChild<QLineEdit*>(nameBox());
        EXPECT_EQ(name->text(), QString("Beta"));
        name->setText("Gamma");
        d.findChild<QPushButton*>("cmdqd")->click();
    });
    // A double click opens the editor just as the modify button does; the signal is emitted
    // directly, without a mouse event.
    emit g.dblClick();
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(messages.last(), kModifiedText);
    // Only the edited row changes; the other row and the order stay as they were.
    EXPECT_EQ(column(g, kind().nameColumn), QStringList({"Alpha", "Gamma"}));

    // a row whose id cell is not a whole number opens nothing
    g.gridModel()->setText(2, w.idColIndex(), "x");
    button(w, "cmdxg")->click();
    // The count is still 1 from the double click, so the modify button opened no second dialog.
    EXPECT_EQ(guard.count(), 1);
}

// After the editor closed (No to the continue question, or the change confirmed), the list has
// the keyboard again, on the button that opened the editor: its keys work without a click.
TEST_P(SimpleListTest, TheListHasTheKeysAgainWhenItsEditorCloses) {
    add("A1", "Alpha");
    struct Case {
        const char* opener;
        const char* expected;  // the message that closes the editor
    } const cases[] = {{"cmdxz", "添加成功，是否继续添加？"}, {"cmdxg", "修改成功！"}};
    // The cases share one table but each gets its own window, so the second list starts with the
    // record added in the first pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        SimpleListWindow w(kind());
        w.show();
        QApplication::setActiveWindow(&w);
        // Activation happens asynchronously, and keyboard focus follows the active window, so the
        // test waits before it relies on either.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QPushButton* opener = button(w, c.opener);
        opener->setFocus();
        ui::DialogInterceptor guard([&](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* name = d.findChild<QLineEdit*>(nameBox());
            name->setFocus();
            // With the old text selected, the typed keys replace it, which matters when the dialog
            // opens with "Alpha".
            name->selectAll();
            QTest::keyClicks(name, c.opener == QString("cmdxz") ? "Keyed" : "Rekeyed");
            // Enter runs to 确定 and presses it.
            auto* ok = d.findChild<QPushButton*>("cmdqd");
            // Each Return moves one box on. The limit of 6 ends the loop if the OK button is never
            // reached, and the assertion after it then reports this.
            for (int i = 0; i < 6 && QApplication::focusWidget() != ok; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key_Return);
        });
        messages.answer(ui::Answer::No);
        // Space presses the focused button, so the editor is opened from the keyboard as well.
        QTest::keyClick(opener, Qt::Key_Space);
        ASSERT_EQ(guard.count(), 1);
        EXPECT_EQ(messages.last(), QString(c.expected));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; })) << "no window has the keys";
        EXPECT_EQ(QApplication::focusWidget(), opener);
        QSignalSpy exit(button(w, "cmdtc"), &QPushButton::clicked);
        // Alt+X is the mnemonic of the exit button's caption, 退出(&X), and works only while the
        // list window has the keyboard.
        QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
        // Qt animates a press made by a shortcut, so clicked() may come a little later. The count
        // is looked at first because wait() returns true only for a further signal.
        ASSERT_TRUE(exit.count() > 0 || exit.wait(2000));
        EXPECT_FALSE(w.isVisible());
    }
    // "Keyed" was appended in the first pass; the second changed the current row, which is row 1
    // in a new window, so "Alpha" became "Rekeyed". The temporary window lives until the end of
    // the full expression, long enough for column() to read its grid.
    EXPECT_EQ(column(*SimpleListWindow(kind()).grid(), kind().nameColumn), QStringList({"Rekeyed", "Keyed"}));
}

TEST_P(SimpleListTest, DeleteRemovesTheRowAfterTheQuestion) {
    add("A1", "Alpha");
    add("B1", "Beta");
    add("C1", "Gamma");
    SimpleListWindow w(kind());
    ui::Grid& g = *w.grid();
    g.setCurrentCell(2, 1);
    // The second question after the checks (employees): OK/Cancel titled "确认", asked while no
    // write transaction holds the database.
    QMessageBox::StandardButton confirm = QMessageBox::Cancel;
    // Reads confirm at the moment it runs, so the same interceptor presses Cancel first and OK
    // once the variable has been changed below.
    ui::DialogInterceptor confirmation([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString("确认"));
        EXPECT_EQ(box->text(), texts().deleteConfirmation);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
        // SQLite allows one writer at a time. If the window kept its write transaction open during
        // the question, this second connection could not start its own.
        db::Connection other = db::Connection::open(yearDb());
        db::Transaction tx(other, db::TxMode::Write);  // throws if a writer were open
        box->button(confirm)->click();
    });
    messages.answer(ui::Answer::No);
    button(w, "cmdsc")->click();
    EXPECT_EQ(messages.texts(), QStringList{texts().deleteQuestion});
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    // The caption row and all three records: No to the first question leaves the list alone.
    EXPECT_EQ(g.gridModel()->rows(), 4);

    messages.clear();
    // Lists without a confirmation text skip the Cancel pass and delete after the first question.
    const bool confirms = !texts().deleteConfirmation.isEmpty();
    if (confirms) {
        messages.answer(ui::Answer::Yes);
        button(w, "cmdsc")->click();  // Cancel
        EXPECT_EQ(confirmation.count(), 1);
        EXPECT_EQ(g.gridModel()->rows(), 4);
        confirm = QMessageBox::Ok;
    }
    messages.answer(ui::Answer::Yes);
    button(w, "cmdsc")->click();
    // With a confirmation the box appeared twice, once cancelled and once accepted; without one it
    // never appeared.
    EXPECT_EQ(confirmation.count(), confirms ? 2 : 0);
    // The messages were cleared after the first No, so the question is recorded once for the
    // delete and once more for the cancelled pass, where there is one.
    EXPECT_EQ(messages.texts(), QStringList(confirms ? 2 : 1, texts().deleteQuestion));
    EXPECT_EQ(column(g, kind().nameColumn), QStringList({"Alpha", "Gamma"}));
    // "Gamma" moves up from number 3 to 2, so the numbers stay without a gap.
    EXPECT_EQ(numbers(g), QStringList({"1", "2"}));
    EXPECT_EQ(count(), 2);
}

TEST_P(SimpleListTest, SearchNarrowsTheListAndRefreshShowsAll) {
    add("A1", "O'Brien 50%");
    add("B1", "Beta");
    SimpleListWindow w(kind());
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QString("frmjbxx_search"));
        EXPECT_EQ(d.windowTitle(), texts().searchCaption);
        // Part of the name is enough and case does not matter: "'brien 50%" finds "O'Brien 50%".
        // The apostrophe must not break the query.
        d.findChild<QLineEdit*>("txtgjz")->setText("'brien 50%");
        d.findChild<QPushButton*>("cmdcx")->click();
        d.findChild<QPushButton*>("cmdtc")->click();
    });
    button(w, "cmdcz")->click();
    EXPECT_EQ(column(*w.grid(), kind().nameColumn), QStringList{"O'Brien 50%"});
    button(w, "cmdsx")->click();
    // Refreshing drops the search, so both records and the caption row are back.
    EXPECT_EQ(w.grid()->gridModel()->rows(), 3);
}

TEST_P(SimpleListTest, SortingRenumbersAndKeepsEachIdWithItsRow) {
    const qint64 a = add("A1", "Alpha");
    const qint64 b = add("B1", "Beta");
    SimpleListWindow w(kind());
    ui::Grid& g = *w.grid();
    const int name = col(g, kind().nameColumn);
    // The first click sorts ascending, which is already the order here; the second reverses it, so
    // the rows really move.
    emit g.horizontalHeader()->sectionClicked(name);
    emit g.horizontalHeader()->sectionClicked(name);  // descending
    EXPECT_EQ(column(g, kind().nameColumn), QStringList({"Beta", "Alpha"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2"}));
    // The numbers follow the position but the ids must travel with their rows; otherwise modify
    // and delete would act on another record.
    EXPECT_EQ(column(g, "id"), QStringList({QString::number(b), QString::number(a)}));
}

TEST_P(SimpleListTest, ClosedYearRefusesDeleteAndSave) {
    add("A1", "Alpha");
    session::OpenYearFlag = 0;
    SimpleListWindow w(kind());
    // With the year closed, deleting is disabled at the list, while the modify button still opens
    // the editor, whose own save button is disabled.
    EXPECT_FALSE(button(w, "cmdsc")->isEnabled());
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdqd")->isEnabled());
        d.reject();
    });
    button(w, "cmdxg")->click();
    EXPECT_EQ(guard.count(), 1);
}

TEST_P(SimpleListTest, PrintNeedsRowsAndAPrinter) {
    // The probe is shared by the whole program, so the old one is kept and put back at the end.
    auto old = print::setPrinterProbe([] { return false; });
    {
        SimpleListWindow empty(kind());
        button(empty, "cmddy")->click();
        // No printer is reported at this point, yet nothing is said: the check for rows comes
        // before the one for a printer.
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    add("A1", "Alpha");
    SimpleListWindow w(kind());
    button(w, "cmddy")->click();
    EXPECT_EQ(messages.texts(), QStringList{"您还没有安装打印机！"});
    print::setPrinterProbe([] { return true; });
    // With rows and a printer present the button opens a dialog, which is closed at once without
    // printing.
    ui::DialogInterceptor guard([&](QDialog& d) { d.reject(); });
    button(w, "cmddy")->click();
    EXPECT_EQ(guard.count(), 1);
    print::setPrinterProbe(old);
}

TEST_P(SimpleListTest, GridSettingsReloadOnlyAfterASave) {
    add("A1", "Alpha");
    add("B1", "Beta");
    SimpleListWindow w(kind());
    // Narrows the list to one of two records, as a search does. A reload would show three rows
    // with the captions, so the two rows below tell whether one took place.
    w.fill({"SELECT * FROM " + kind().table + " WHERE id = 1", {}});
    ASSERT_EQ(w.grid()->gridModel()->rows(), 2);
    ui::DialogInterceptor leave([&](QDialog& d) { d.reject(); });
    button(w, "cmdgrid")->click();
    EXPECT_EQ(leave.count(), 1);
    EXPECT_EQ(w.grid()->gridModel()->rows(), 2);  // the search result stays
}

TEST_P(SimpleListTest, SavedGridSettingsRelayOutRefillAndFindTheIdAgain) {
    add("A1", "Alpha");
    const qint64 b = add("B1", "Beta");
    SimpleListWindow w(kind());
    // Starts from a narrowed list, so the refill after the settings are saved shows in the row
    // count.
    w.fill({"SELECT * FROM " + kind().table + " WHERE id = ?", {b}});
    const int oldId = w.idColIndex();
    const int oldName = col(*w.grid(), kind().nameColumn);
    ui::DialogInterceptor save([&](QDialog& d) {
        // the user moved the name column to where the id column was
        auto c = db::Connection::open(yearDb());
        const QString upd = "UPDATE GridSet SET Cols = ? WHERE FormName = ? AND ColsSign = ?";
        // Swaps the Cols values of the two columns in the stored layout. Both old positions were
        // read before the dialog opened, since the window's index changes once it lays out again.
        c.exec(upd, {oldName, texts().formName, "id"});
        c.exec(upd, {oldId, texts().formName, kind().nameColumn});
        auto* gs = dynamic_cast<print::GridSetDialog*>(&d);
        ASSERT_NE(gs, nullptr);
        gs->setXg(1);
        d.accept();
    });
    button(w, "cmdgrid")->click();
    ui::Grid& g = *w.grid();
    EXPECT_EQ(g.gridModel()->rows(), 3);  // the whole table again
    EXPECT_EQ(w.idColIndex(), oldName);
    EXPECT_EQ(col(g, kind().nameColumn), oldId);
    // Modifying reads the id from the cell at idColIndex(). With the old index it would find the
    // name there, which is no whole number, and no editor would open.
    g.setCurrentCell(2, 1);
    QString opened;
    ui::DialogInterceptor edit([&](QDialog& d) {
        opened = d.findChild<QLineEdit*>(nameBox())->text();
        d.reject();
    });
    button(w, "cmdxg")->click();
    EXPECT_EQ(opened, QString("Beta"));
}

TEST_P(SimpleListTest, EmptyCellsFailedQueriesAndAnAddLeftWithoutSaving) {
    ASSERT_TRUE(db::ExecAction(session::yearDbPath(),
                               "INSERT INTO " + kind().table + " (" + kind().nameColumn +
                               ") VALUES ('Solo')"));  // every other column null
    SimpleListWindow w(kind());
    ui::Grid& g = *w.grid();
    ASSERT_EQ(g.gridModel()->rows(), 2);
    for (int c = 1; c < g.gridModel()->cols(); ++c)
        if (g.gridModel()->colKey(c) != "id" && g.gridModel()->colKey(c) != kind().nameColumn) {
            // Null columns appear as empty cells, without a substitute text.
            EXPECT_TRUE(g.gridModel()->text(1, c).isEmpty());
        }

    // Blanks the number so that the check below can see the list renumber its rows even when the
    // add dialog is left without saving.
    g.gridModel()->setText(1, 0, "");
    ui::DialogInterceptor leave([&](QDialog& d) { d.reject(); });
    button(w, "cmdxz")->click();
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.gridModel()->text(1, 0), QString("1"));

    w.fill({"SELECT * FROM nosuchtable", {}});
    // A failing query leaves the caption row alone and raises no message.
    EXPECT_EQ(g.gridModel()->rows(), 1);
    button(w, "cmdxg")->click();  // no data row: nothing opens
    button(w, "cmdsc")->click();
    // The single count comes from the add dialog above; modify and delete opened nothing.
    EXPECT_EQ(leave.count(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Gives the TEST_P bodies above their parameters; GoogleTest does not run them without it.
CKGL_FOR_FOUR_LISTS(FourLists, SimpleListTest);

using SimpleListRulesTest = testenv::LoggedInTest;

TEST_F(SimpleListRulesTest, InUseRecordStaysInTheGridWithTheMessage) {
    struct Case {
        MasterKind kind;
        QString insert;
        QString message;
    };
    // Each insert refers to the new record from another table, with its id bound to the question
    // mark. The two warehouse cases have separate messages, for stock held and for transfers.
    const QVector<Case> cases{
        {MasterKind::Warehouse, "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 3)",
         "该仓库中含有货品，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO ckdbb (shckid) VALUES (?)", "调拨信息中含有该仓库记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO xsb (jbrid) VALUES (?)", "销售信息中含有该员工记录，无法删除！"},
        {MasterKind::Department, "INSERT INTO lyb (bmid) VALUES (?)", "领用信息中含有该部门记录，无法删除！"},
    };
    for (const auto& c : cases) {
        const auto& k = masterKind(c.kind);
        const StoreOnFile store(c.kind, yearDb());
        Record r{{k.codeColumn, "X1"}, {k.nameColumn, "Used"}};
        const qint64 id = store.add(r).stored.value("id").toLongLong();
        ASSERT_TRUE(db::ExecAction(session::yearDbPath(), c.insert, {id}));
        SimpleListWindow w(k);
        messages.clear();
        messages.answer(ui::Answer::Yes);
        // The check for use comes after the first question but before the second one that
        // employees have, so a dialog here means the order is wrong.
        ui::DialogInterceptor noConfirmation([](QDialog&) { ADD_FAILURE() << "asked to confirm"; });
        w.findChild<QPushButton*>("cmdsc")->click();
        EXPECT_EQ(messages.last(), c.message);
        EXPECT_EQ(w.grid()->gridModel()->rows(), 2);
        EXPECT_TRUE(store.read(id).has_value());
        // Each case stores the code "X1" and the name "Used" again and expects a single record in
        // the grid, so the table is emptied first.
        db::ExecAction(session::yearDbPath(), "DELETE FROM " + k.table);
    }
}

// A delete the database refuses part-way writes nothing, keeps the row and says so.
TEST_F(SimpleListRulesTest, AFailingDeleteKeepsTheRecordAndTheRow) {
    // The stock row has quantity 0, so it does not count as goods in the warehouse and the delete
    // gets past the check for use. Deleting the warehouse also removes its rows in ckglb_mx, and
    // there the trigger stops it.
    const qint64 ck = testenv::addWarehouse("CK0001", "主库");
    ASSERT_TRUE(db::ExecAction(session::yearDbPath(),
                               "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 0)", {ck}));
    ASSERT_TRUE(db::ExecAction(session::yearDbPath(), "CREATE TRIGGER refuse BEFORE DELETE ON ckglb_mx "
                               "BEGIN SELECT RAISE(ABORT, 'refused here'); END"));
    SimpleListWindow w(masterKind(MasterKind::Warehouse));
    messages.answer(ui::Answer::Yes);
    w.findChild<QPushButton*>("cmdsc")->click();
    EXPECT_EQ(messages.last(), QString("操作失败！refused here"));
    EXPECT_EQ(w.grid()->gridModel()->rows(), 2);
    // The warehouse and its stock row are both still there, so the delete is one transaction that
    // is undone as a whole.
    EXPECT_EQ(db::ExecSql(session::yearDbPath(), "SELECT count(*) AS n FROM ckglb")->value("n").toInt(), 1);
    EXPECT_EQ(db::ExecSql(session::yearDbPath(),
                          "SELECT count(*) AS n FROM ckglb_mx")->value("n").toInt(), 1);
}

// The pane slot: a widget left of the grid that takes part of the grid's place while shown.
TEST_F(SimpleListRulesTest, APaneStandsLeftOfTheGridAndCanBeHidden) {
    SimpleListWindow w(masterKind(MasterKind::Warehouse));
    w.resize(900, 600);
    w.show();
    ui::Grid* g = w.grid();
    // The grid's parent is the splitter that will hold the pane as well, and its geometry is the
    // place the two share.
    auto* body = qobject_cast<QSplitter*>(g->parentWidget());
    ASSERT_NE(body, nullptr);
    const QRect alone = body->geometry();
    EXPECT_EQ(g->width(), alone.width());
    EXPECT_FALSE(w.isPaneVisible());

    auto* tree = new QTreeWidget;
    // The width is not given in pixels: 3000 becomes 200 pixels below, which is 15 units to a
    // pixel.
    w.setPane(tree, 3000);
    // Splitter and layout changes take effect through posted events, so these are processed before
    // positions are read.
    QApplication::processEvents();
    EXPECT_EQ(w.pane(), tree);
    EXPECT_TRUE(w.isPaneVisible());
    EXPECT_EQ(body->geometry(), alone);  // the grid's place is shared, not moved
    EXPECT_EQ(tree->x(), 0);
    EXPECT_EQ(tree->width(), 200);
    // The pane covers x from 0 to 199, so the grid has to start at 200 or beyond.
    EXPECT_GT(g->x(), tree->x() + tree->width() - 1);
    // The grid gets less than the remaining width, because the splitter's handle takes some of it.
    EXPECT_LT(g->width(), alone.width() - 200);

    w.setPaneVisible(false);
    QApplication::processEvents();
    EXPECT_FALSE(w.isPaneVisible());
    // Hiding the pane gives its whole share back to the grid, and the pane stays available to be
    // shown again.
    EXPECT_EQ(g->width(), alone.width());
    w.setPaneVisible(true);
    QApplication::processEvents();
    EXPECT_TRUE(tree->isVisible());
    EXPECT_LT(g->width(), alone.width());
}

TEST_F(SimpleListRulesTest, MenuCommandsOpenOneWindowPerList) {
    app::MainWindow main;
    main.show();
    for (MasterKind k : {MasterKind::Warehouse, MasterKind::Employee, MasterKind::Department,
                         MasterKind::Unit}) {
        const ListTexts& t = listTexts(k);
        ASSERT_TRUE(core::hasCommand(t.menuCommand)) << t.menuCommand;
        ASSERT_TRUE(core::runCommand(t.menuCommand, &main));
        QWidget* first = app::findChildForm(&main, t.formName);
        ASSERT_NE(first, nullptr) << t.formName;
        // Running the command again must find the open window and not create a second one, so the
        // lookup returns the same pointer.
        core::runCommand(t.menuCommand, &main);
        EXPECT_EQ(app::findChildForm(&main, t.formName), first);
        // The form sits inside a parent widget, and that one carries the maximised state and the
        // window buttons. For the unit list it has no minimise button.
        EXPECT_TRUE(first->parentWidget()->isMaximized());
        EXPECT_EQ(first->parentWidget()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint),
                  k != MasterKind::Unit)
            << t.formName;
    }
    // The loop above names the kinds itself, so this count fails when a kind is added without
    // being listed there.
    EXPECT_EQ(simpleListKinds().size(), 4);
}

}  // namespace
