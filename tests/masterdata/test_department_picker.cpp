/*
 * Checks the department picker from opening to the value its caller receives. The picker lists the
 * departments in a grid, narrows them by keyword, and hands the choice over through
 * session::XzBmmc and session::XzBmId. Opening empties the name but leaves the id alone, so a
 * caller has to look at the name to know whether anything was chosen. Row 0 of the grid model is
 * the header, so departments start at row 1 and an empty list has one row. The rows are inserted
 * before a picker is built, and dialogs opened by a click are handled by a ui::DialogInterceptor
 * set up beforehand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/TextBoxBehaviour.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "masterdata/DepartmentPicker.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/SimpleEditor.h"
#include "support/KeyNav.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"

using namespace masterdata;

namespace {

// The two QVariant fields can be left empty, which stores Null; head and remark are missing in
// some rows to test that.
struct Dept {
    QString bmbh, bmmc;
    QVariant bmfzr, bz;
};

class DepartmentPickerTest : public testenv::LoggedInTest {
protected:
    void addDepartments() {
        auto c = db::Connection::open(yearDb());
        // The rows are chosen for the searches: one name has a quote, a blank and a percent sign,
        // one head is Null, and 生产 occurs in the name of BM0001 and in the remark of BM0003.
        const QVector<Dept> rows{
            {"BM0001", "生产部", "张三", QVariant()},
            {"BM0002", "O'Neil 50%部", QVariant(), "外协"},
            {"BM0003", "仓储部", "李四", "含生产线"},
        };
        for (const Dept& d : rows) {
            c.exec("INSERT INTO bmxxb (bmbh, bmmc, pysz, bmfzr, bz) VALUES (?, ?, ?, ?, ?)",
                   {d.bmbh, d.bmmc, pinyinInitials(d.bmmc), d.bmfzr, d.bz});
            // The database assigns the id, so it is read back for comparison with what the picker
            // returns.
            ids[d.bmmc] = c.scalar("SELECT id FROM bmxxb WHERE bmbh = ?", {d.bmbh}).toLongLong();
        }
    }

    static ui::Grid* grid(QWidget& w) { return w.findChild<ui::Grid*>("VSFlexGrid1"); }
    static QPushButton* button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // The names the grid lists, sorted.
    static QStringList names(QWidget& w) {
        ui::Grid* g = grid(w);
        QStringList out;
        // The column is found by its key, so the helper does not depend on the order of the
        // columns. The loop starts at 1 to leave out the header.
        const int col = g->gridModel()->columnIndex("bmmc");
        for (int r = 1; r < g->gridModel()->rows(); ++r) out << g->gridModel()->text(r, col);
        out.sort();
        return out;
    }
    // Gives the row in the grid model, header counted, or -1 if the name is not listed. It fits
    // setCurrentCell() as it is, but not an index of the view's model, which is one lower.
    static int rowOf(QWidget& w, const QString& name) {
        ui::Grid* g = grid(w);
        for (int r = 1; r < g->gridModel()->rows(); ++r)
            if (g->gridModel()->text(r, g->gridModel()->columnIndex("bmmc")) == name) return r;
        return -1;
    }
    static void search(QWidget& w, const QString& condition, const QString& keyword) {
        auto* cond = w.findChild<QComboBox*>("cmbcxtj");
        // findText() gives -1 for a condition that is not offered. The box is then empty, and the
        // next line stops the helper before it searches with a wrong condition.
        cond->setCurrentIndex(cond->findText(condition));
        ASSERT_EQ(cond->currentText(), condition);
        w.findChild<QLineEdit*>("txtgjz")->setText(keyword);
        w.findChild<QPushButton*>("cmdcx")->click();
    }
    // In the order QStringList::sort() gives, by character code: Latin letters come before the
    // Chinese ones. The names from names() are sorted the same way, so the order in the grid does
    // not matter.
    static QStringList all() { return {"O'Neil 50%部", "仓储部", "生产部"}; }

    // From department name to database id, filled by addDepartments().
    QMap<QString, qint64> ids;
};

TEST_F(DepartmentPickerTest, OpeningListsEveryDepartmentAndEmptiesTheName) {
    addDepartments();
    // Values left over from an earlier choice: the name has to be emptied on opening, while 42 has
    // to survive.
    session::XzBmId = 42;
    session::XzBmmc = "旧部门";
    DepartmentPicker p;
    EXPECT_EQ(p.objectName(), QString("frmxz_bm"));
    EXPECT_EQ(p.windowTitle(), QString("部门选择"));
    EXPECT_EQ(session::XzBmmc, QString());
    EXPECT_EQ(session::XzBmId, 42);

    ui::Grid* g = grid(p);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->gridModel()->cols(), 7);
    EXPECT_EQ(g->gridModel()->colKey(0), QString("hh"));
    EXPECT_TRUE(g->colHidden(g->gridModel()->columnIndex("id")));
    EXPECT_EQ(names(p), all());
    // Column 0 numbers the rows from 1, which equals the row index because the header is row 0.
    for (int r = 1; r < g->gridModel()->rows(); ++r)
        EXPECT_EQ(g->gridModel()->text(r, 0), QString::number(r));
    const int row = rowOf(p, "仓储部");
    EXPECT_EQ(g->gridModel()->text(row, g->gridModel()->columnIndex("id")), QString::number(ids["仓储部"]));
    EXPECT_EQ(g->gridModel()->text(row, g->gridModel()->columnIndex("bmbh")), QString("BM0003"));
    EXPECT_EQ(g->gridModel()->text(row, g->gridModel()->columnIndex("bmfzr")), QString("李四"));
    // The initials of 仓储部, stored by addDepartments() through pinyinInitials().
    EXPECT_EQ(g->gridModel()->text(row, g->gridModel()->columnIndex("pysz")), QString("CCB"));
    EXPECT_EQ(g->gridModel()->text(row, g->gridModel()->columnIndex("bz")), QString("含生产线"));
    EXPECT_EQ(g->gridModel()->text(rowOf(p, "生产部"), g->gridModel()->columnIndex("bz")),
              QString());  // Null

    auto* cond = p.findChild<QComboBox*>("cmbcxtj");
    QStringList items;
    for (int i = 0; i < cond->count(); ++i) items << cond->itemText(i);
    EXPECT_EQ(items, QStringList({"部门编号", "部门名称", "部门负责人", "拼音首字", "备注", "全部"}));
    EXPECT_EQ(cond->currentText(), QString("全部"));
    EXPECT_EQ(ui::maxChars(p.findChild<QLineEdit*>("txtgjz")), 50);
    EXPECT_TRUE(button(p, "cmdxz")->isEnabled());
    for (const char* b : {"cmdcx", "cmdsx", "cmdqd", "cmdtc"}) EXPECT_TRUE(button(p, b));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DepartmentPickerTest, ChoiceByButtonOrDoubleClickReturnsTheRowAndCloses) {
    addDepartments();
    for (const bool dbl : {false, true}) {
        SCOPED_TRACE(dbl ? "double click" : "button");
        DepartmentPicker p;
        p.show();
        ui::Grid* g = grid(p);
        const int row = rowOf(p, "O'Neil 50%部");
        if (dbl) {
            // The view's model has no header row, so grid row 2 is model row 1. visualRect() is in
            // viewport coordinates, which is why the double click goes to the viewport; the picker
            // was shown first so that the cell has its place.
            const QRect cell = g->visualRect(g->model()->index(row - 1, g->gridModel()->columnIndex("bmmc")));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            // Any column will do, since the choice depends on the row.
            g->setCurrentCell(row, 2);
            button(p, "cmdqd")->click();
        }
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(session::XzBmmc, QString("O'Neil 50%部"));
        EXPECT_EQ(session::XzBmId, ids["O'Neil 50%部"]);
    }
}

// With the keyboard alone: Tab reaches the grid and leaves it again, the arrows move inside it,
// and Space or Enter on 选 择 (which has no access key) takes the grid's current row.
TEST_F(DepartmentPickerTest, TheKeyboardAloneChoosesTheCurrentRow) {
    addDepartments();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        DepartmentPicker p;
        testenv::showActive(p);
        ui::Grid* g = grid(p);
        // The keyword box has the focus on opening. Two Tabs lead over the query button to the
        // grid.
        ASSERT_EQ(testenv::focusName(), QString("txtgjz"));
        testenv::press(Qt::Key_Tab);
        testenv::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), g);
        // The start row is read, not assumed. Three departments fill rows 1 to 3, so two steps
        // down from row 1 end on the last.
        const int start = g->row();
        testenv::press(Qt::Key_Down);
        testenv::press(Qt::Key_Down);
        EXPECT_EQ(g->row(), start + 2) << "the arrows move in the grid";
        EXPECT_EQ(QApplication::focusWidget(), g);
        const QStringList after = {"cmdxz", "cmdsx", "cmdqd"};
        for (const QString& name : after) {
            testenv::press(Qt::Key_Tab);
            EXPECT_EQ(testenv::focusName(), name);
        }
        // Three steps back from cmdqd: cmdsx, cmdxz, grid. A fourth leaves the grid towards cmdcx.
        testenv::press(Qt::Key_Backtab, Qt::ShiftModifier);
        testenv::press(Qt::Key_Backtab, Qt::ShiftModifier);
        testenv::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), g) << "Shift+Tab comes back to the grid";
        testenv::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(testenv::focusName(), QString("cmdcx")) << "and leaves it backwards";
        // Four Tabs from cmdcx: grid, cmdxz, cmdsx, cmdqd.
        for (int i = 0; i < 4; ++i) testenv::press(Qt::Key_Tab);
        ASSERT_EQ(testenv::focusName(), QString("cmdqd"));
        // Read from the row reached with the arrows. Leaving the grid and coming back must not
        // have changed its current row, or the picker would return another department.
        const QString name = g->gridModel()->text(start + 2, g->gridModel()->columnIndex("bmmc"));
        testenv::press(key);
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(session::XzBmmc, name);
        EXPECT_EQ(session::XzBmId, ids[name]);
    }
}

TEST_F(DepartmentPickerTest, AfterASortRowsAreRenumberedAndTheChoiceReadsTheCurrentRow) {
    addDepartments();
    DepartmentPicker p;
    p.show();
    ui::Grid* g = grid(p);
    const int nameCol = g->gridModel()->columnIndex("bmmc");
    const int codeCol = g->gridModel()->columnIndex("bmbh");
    // The first click on the code column sorts upwards and the second downwards, which brings
    // BM0003 to row 1. The section's position is relative to the header's viewport, so the click
    // is sent there.
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g->horizontalHeader()->sectionViewportPosition(codeCol) + 5, 5));
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g->horizontalHeader()->sectionViewportPosition(codeCol) + 5, 5));
    ASSERT_EQ(g->gridModel()->text(1, codeCol), QString("BM0003"));  // descending
    // The numbers belong to the places, not to the departments: after sorting they still run from
    // 1 downwards.
    for (int r = 1; r < g->gridModel()->rows(); ++r)
        EXPECT_EQ(g->gridModel()->text(r, 0), QString::number(r));
    g->setCurrentCell(1, nameCol);
    button(p, "cmdqd")->click();
    EXPECT_EQ(session::XzBmmc, QString("仓储部"));
    // Name and id have to come from the same sorted row. Reading the id by the order before the
    // sort would give another department's.
    EXPECT_EQ(session::XzBmId, ids["仓储部"]);
}

TEST_F(DepartmentPickerTest, ExitAndCloseBoxChooseNothing) {
    addDepartments();
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "exit");
        session::XzBmId = 7;
        session::XzBmmc = "旧部门";
        DepartmentPicker p;
        p.show();
        // A row is made current first, so that leaving has something it could wrongly return.
        grid(p)->setCurrentCell(1, 2);
        if (closeBox) p.close();
        else button(p, "cmdtc")->click();
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(p.result(), int(QDialog::Rejected));
        // Both ways out leave the name empty and the old id 7 in place. The empty name is what
        // tells the caller that nothing was chosen.
        EXPECT_EQ(session::XzBmmc, QString());
        EXPECT_EQ(session::XzBmId, 7);
    }
}

TEST_F(DepartmentPickerTest, ChoosingOnAnEmptyListDoesNothing) {
    session::XzBmId = 5;
    DepartmentPicker p;
    p.show();
    ui::Grid* g = grid(p);
    // No departments were added, so the header is the only row and neither the button nor the
    // double click has a row to take.
    EXPECT_EQ(g->gridModel()->rows(), 1);
    button(p, "cmdqd")->click();
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // The picker stays open, so the user can still search, add or leave.
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.result(), int(QDialog::Rejected));  // never accepted
    EXPECT_EQ(session::XzBmmc, QString());
    EXPECT_EQ(session::XzBmId, 5);
}

TEST_F(DepartmentPickerTest, KeywordSearchInOneColumnOrInAll) {
    addDepartments();
    struct Case {
        QString condition, keyword;
        QStringList expected;
    };
    // The keyword is trimmed, matched without regard to case and taken literally: % stands for
    // itself, and text that looks like SQL is searched for as text. An empty keyword in one column
    // still leaves out Null, whereas blanks under 全部 list everything, the department without a
    // head included.
    const QVector<Case> cases{
        {"部门名称", " 'neil 50% ", {"O'Neil 50%部"}},  // quote, wildcard, case, blanks
        {"部门名称", "50%部", {"O'Neil 50%部"}},
        {"部门名称", "'); DELETE FROM bmxxb; --", {}},
        {"部门编号", "bm000", all()},
        {"部门负责人", "", {"仓储部", "生产部"}},  // Null head of department left out
        {"备注", "无此备注", {}},
        {"全部", "生产", {"仓储部", "生产部"}},     // name of one, remark of the other
        {"全部", "O'N", {"O'Neil 50%部"}},
        {"全部", "  ", all()},
    };
    DepartmentPicker p;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.condition + " / " + c.keyword).toStdString());
        search(p, c.condition, c.keyword);
        EXPECT_EQ(names(p), c.expected);
        // A search without a match leaves the header alone, and there is no row 1 to read.
        if (grid(p)->gridModel()->rows() > 1) {
            EXPECT_EQ(grid(p)->gridModel()->text(1, 0), QString("1"));
        }
    }
    // Counted with a query of its own: all three departments are still in the table after the
    // keyword containing DELETE.
    EXPECT_EQ(db::ExecSql(session::yearDbPath(), "SELECT COUNT(*) AS n FROM bmxxb")->value("n").toInt(), 3);

    // Enter in the keyword box runs the query too; 刷 新 lists every department again and keeps
    // condition and keyword.
    p.show();
    // The return key has to reach the keyword box, so its window is made active before the box
    // gets the focus.
    QApplication::setActiveWindow(&p);
    auto* key = p.findChild<QLineEdit*>("txtgjz");
    auto* cond = p.findChild<QComboBox*>("cmbcxtj");
    cond->setCurrentIndex(cond->findText("部门名称"));
    key->setFocus();
    key->setText("仓储");
    QTest::keyClick(key, Qt::Key_Return);
    EXPECT_EQ(names(p), QStringList{"仓储部"});
    button(p, "cmdsx")->click();
    EXPECT_EQ(names(p), all());
    EXPECT_EQ(key->text(), QString("仓储"));
    EXPECT_EQ(cond->currentText(), QString("部门名称"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DepartmentPickerTest, WithoutSearchableLayoutRowsOnlyAllIsOfferedAndFindsNothing) {
    addDepartments();
    // Runs before the picker is built, so that it opens with a layout naming no fields. The
    // conditions offered shrink to 全部.
    db::Connection::open(yearDb())
        .exec("UPDATE GridSet SET FieldName = NULL WHERE FormName = 'frmxz_bm'");
    DepartmentPicker p;
    auto* cond = p.findChild<QComboBox*>("cmbcxtj");
    ASSERT_EQ(cond->count(), 1);
    EXPECT_EQ(cond->currentText(), QString("全部"));
    EXPECT_EQ(names(p), all());
    // The plain listing still shows everything, but a search under 全部 has no column left to look
    // in. 生产, which finds two departments with the normal layout, finds none.
    search(p, "全部", "生产");
    EXPECT_EQ(grid(p)->gridModel()->rows(), 1);
}

TEST_F(DepartmentPickerTest, AddingOpensTheEditorAndListsEveryDepartmentAfterwards) {
    addDepartments();
    DepartmentPicker p;
    // Narrows the list to one department first, so the full list after adding shows that the
    // search was not simply repeated.
    search(p, "部门名称", "仓储");
    ASSERT_EQ(names(p), QStringList{"仓储部"});

    QStringList seen;
    ui::DialogInterceptor guard([&](QDialog& d) {
        auto* ed = qobject_cast<SimpleEditor*>(&d);
        ASSERT_TRUE(ed);
        seen << d.objectName() << d.windowTitle() << ed->editbz()
             << d.findChild<QLineEdit*>("txtbmbh")->text();
        // Saves two departments in one visit. The answer is set before the click because the
        // editor asks while saving: Yes leaves it open for 销售部, No ends it after that.
        for (const QString name : {"质检部", "销售部"}) {
            d.findChild<QLineEdit*>("txtbmmc")->setText(name);
            messages.answer(name == "质检部" ? ui::Answer::Yes : ui::Answer::No);
            d.findChild<QPushButton*>("cmdqd")->click();
        }
    });
    session::XzBmmc.clear();
    button(p, "cmdxz")->click();
    EXPECT_EQ(guard.count(), 1);
    // The editor opens for a new entry with the next free code: BM0003 was the last, so it
    // proposes BM0004.
    EXPECT_EQ(seen, QStringList({"frmjbxx_bmgl_edit", "部门-新增", "NewAdd", "BM0004"}));
    EXPECT_EQ(names(p), QStringList({"O'Neil 50%部", "仓储部", "生产部", "质检部", "销售部"}));
    // Keyword and condition stay in their boxes although the list now shows all departments.
    EXPECT_EQ(p.findChild<QLineEdit*>("txtgjz")->text(), QString("仓储"));
    EXPECT_EQ(p.findChild<QComboBox*>("cmbcxtj")->currentText(), QString("部门名称"));
    EXPECT_EQ(p.result(), int(QDialog::Rejected));  // nothing chosen, still open
    EXPECT_EQ(session::XzBmmc, QString());

    // Left without saving: the list is read again all the same.
    search(p, "部门名称", "质检");
    // Set up while the first interceptor still exists; its count below shows that this one gets
    // the dialog.
    ui::DialogInterceptor leave([](QDialog& d) { d.reject(); });
    button(p, "cmdxz")->click();
    EXPECT_EQ(leave.count(), 1);
    // The keyword 质检 had left one department. Three from the start and two added make five, so the
    // full list was read again.
    EXPECT_EQ(names(p).size(), 5);
}

TEST_F(DepartmentPickerTest, ClosedYearOffersNoAdd) {
    addDepartments();
    session::OpenYearFlag = 0;
    DepartmentPicker p;
    EXPECT_FALSE(button(p, "cmdxz")->isEnabled());
    ui::DialogInterceptor guard([](QDialog& d) { d.reject(); });
    // Called directly, past the disabled button: the method has to refuse by itself. The
    // interceptor would close an editor that opened, and its count shows that none did.
    p.addDepartment();
    EXPECT_EQ(guard.count(), 0);
    EXPECT_EQ(names(p), all());  // picking still works
    grid(p)->setCurrentCell(rowOf(p, "生产部"), 2);
    button(p, "cmdqd")->click();
    EXPECT_EQ(session::XzBmmc, QString("生产部"));
}

// Opened for a read-only caller: no 新增部门 to press; listing and choosing work.
TEST_F(DepartmentPickerTest, AReadOnlyCallerIsOfferedNoAdd) {
    addDepartments();
    // The second argument marks the caller as read-only. The year is open here, so the missing
    // button comes from that argument alone.
    DepartmentPicker p(nullptr, true);
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for any
    // button here, as the picker is not shown.
    EXPECT_TRUE(button(p, "cmdxz")->isHidden());
    EXPECT_FALSE(button(p, "cmdxz")->isEnabled());
    ui::DialogInterceptor guard([](QDialog& d) { d.reject(); });
    p.addDepartment();
    EXPECT_EQ(guard.count(), 0);
    EXPECT_EQ(names(p), all());
    grid(p)->setCurrentCell(rowOf(p, "仓储部"), 2);
    button(p, "cmdqd")->click();
    EXPECT_EQ(session::XzBmmc, QString("仓储部"));
    // The temporary picker lives until the end of the statement, long enough for its button to be
    // asked.
    EXPECT_FALSE(DepartmentPicker().findChild<QPushButton*>("cmdxz")->isHidden()) << "an editing caller's has it";
}

TEST_F(DepartmentPickerTest, EmployeeEditorTakesTheChosenDepartment) {
    addDepartments();
    // The editor's cmdxz button opens the picker. The chosen name comes back through the session
    // and is put into the department box.
    SimpleEditor ed(masterKind(MasterKind::Employee), "Add");
    auto* dept = ed.findChild<QLineEdit*>("txtbmmc");
    ASSERT_TRUE(dept);
    // Captured by reference, so one interceptor serves both clicks: a name makes it choose that
    // row, an empty string makes it leave by the exit button.
    QString pick = "仓储部";
    ui::DialogInterceptor guard([&](QDialog& d) {
        ASSERT_EQ(d.objectName(), QString("frmxz_bm"));
        if (pick.isEmpty()) {
            d.findChild<QPushButton*>("cmdtc")->click();
            return;
        }
        auto* g = d.findChild<ui::Grid*>("VSFlexGrid1");
        g->setCurrentCell(rowOf(d, pick), 2);
        d.findChild<QPushButton*>("cmdqd")->click();
    });
    auto* more = ed.findChild<QPushButton*>("cmdxz");
    more->click();
    EXPECT_EQ(dept->text(), QString("仓储部"));
    pick.clear();
    // The second picker empties the session's name on opening and leaves it empty. The editor must
    // take that as no choice, or it would blank the field.
    more->click();  // left without a choice: the field keeps its name
    EXPECT_EQ(guard.count(), 2);
    EXPECT_EQ(dept->text(), QString("仓储部"));
    EXPECT_EQ(session::XzBmmc, QString());
}

// Keys read nothing stored: the picker runs without a database here.
using DepartmentPickerKeysTest = NoDataFolderTest;

TEST_F(DepartmentPickerKeysTest, EscapeDoesNotClose) {
    DepartmentPicker p;
    p.show();
    QApplication::setActiveWindow(&p);
    auto* key = p.findChild<QLineEdit*>("txtgjz");
    key->setFocus();
    // QDialog rejects on Escape by default, so staying open means that the picker handles the key
    // itself.
    QTest::keyClick(key, Qt::Key_Escape);
    EXPECT_TRUE(p.isVisible());
}

}  // namespace
