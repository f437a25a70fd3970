// Operators: the store's rules, the login of a new operator, the password change and the
// operator windows.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/AdminCommands.h"
#include "admin/DataInitDialog.h"
#include "admin/OperatorStore.h"
#include "admin/OperatorWindows.h"
#include "admin/RestoreDialog.h"
#include "admin/SettingsDialog.h"
#include "admin/AdminTestSupport.h"
#include "app/Menu.h"
#include "core/Session.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "print/PreviewWindow.h"
#include "print/PrintGrid.h"
#include "print/GridReport.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"

namespace {

using admin::OperatorInput;
using admin::OperatorWritten;
using admin::OperatorStore;

// The messages of the operator windows, as the user reads them.
const struct {
    // Label printed when a comparison fails, so a wrong text can be found without reading the
    // Chinese.
    const char* name;
    // Taken from the program's own constant, while `expected` is written out by hand; a change to
    // the wording has to be made in both places.
    QString actual;
    const char* expected;
} kMessages[] = {
    {"name empty", admin::texts::kNameEmpty, "操作员不能为空！"},
    {"name taken", admin::texts::kNameTaken, "操作员已存在，请重新输入！！"},
    {"gone", admin::texts::kGone, "操作有误，请关闭后重新操作！"},
    {"add another", admin::texts::kAddedAskAnother, "添加成功，是否继续添加？"},
    {"modified", admin::texts::kModified, "修改成功！！"},
    {"admin modify", admin::texts::kAdminNotModified, "系统管理员不允许修改！"},
    {"admin delete", admin::texts::kAdminNotDeleted, "系统管理员不允许删除！"},
    {"delete question", admin::texts::kConfirmDelete, "确认要删除吗？"},
    {"repeat differs", admin::texts::kRepeatDiffers, "请保证两次新密码一致!"},
    {"old wrong", admin::texts::kOldPasswordWrong, "原密码不正确！"},
    {"changed", admin::texts::kPasswordChanged, "密码修改成功！"},
};

TEST(OperatorTexts, MessagesReadAsWorded) {
    for (const auto& m : kMessages) EXPECT_EQ(m.actual, QString(m.expected)) << m.name;
}

// Shared ground for the store tests and, through OperatorWindowTest, the window tests. Each helper
// opens its own connection to the account database, so a check after a write sees only what was
// committed. The session starts as the administrator and changes with canLogIn().
class OperatorTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then the login; the name set last would otherwise be open
        // to being overwritten by them.
        DataFolderTest::SetUp();
        loginAsSystem();
        // The print test expects this name in the page footer, after "制单人：".
        session::LoginCzyXm = "系统管理员";
    }
    // Runs one store call in a write transaction of its own and commits only when the outcome is
    // ok. A refusal goes back to the caller uncommitted with its message and focus, which is what
    // the tests comparing rows before and after depend on.
    template <class Work>
    core::OutcomeOf<OperatorWritten> write(Work&& work) {
        db::Connection c = db::Connection::open(accountDb());
        // Declared after the connection, so it is destroyed before it; a transaction must not
        // outlive the connection it works on.
        db::Transaction tx(c, db::TxMode::Write);
        core::OutcomeOf<OperatorWritten> r = work(tx, OperatorStore());
        if (r.ok()) tx.commit();
        return r;
    }
    // The braces fill the input by position: user, password, full name (xm), remark (bz). The last
    // two may be left out and are then empty.
    core::OutcomeOf<OperatorWritten> add(const QString& user, const QString& pw, const QString& xm = {}, const QString& bz = {}) {
        return write([&](db::Transaction& tx, const OperatorStore& s) { return s.add(tx, {user, pw, xm, bz}); });
    }
    core::OutcomeOf<OperatorWritten> update(qint64 id, const OperatorInput& in) {
        return write([&](db::Transaction& tx, const OperatorStore& s) { return s.update(tx, id, in); });
    }
    // The id is text here, unlike in update(), so the tests can also pass one with blanks around
    // it or one that is no number.
    core::OutcomeOf<OperatorWritten> changePassword(const QString& id, const QString& user, const QString& old, const QString& pw,
                                  const QString& repeat) {
        return write([&](db::Transaction& tx, const OperatorStore& s) {
            return s.changePassword(tx, id, user, old, pw, repeat);
        });
    }
    // One string per operator, the columns joined by '|', in id order: the administrator is at
    // index 0 and the first operator added at index 1. The password is not among the columns, so
    // comparing two of these lists says nothing about it; use storedPassword() or canLogIn() for
    // that.
    QStringList operators() { return admintest::rowsOf(accountDb(), "SELECT id, user, xm, bz FROM czyb ORDER BY id"); }
    // Reads the column as stored, hash and all. The name is bound as a parameter, not pasted into
    // the SQL.
    QString storedPassword(const QString& user) {
        return db::Connection::open(accountDb()).scalar("SELECT password FROM czyb WHERE user=?", {user}).toString();
    }
    // More than a question: a successful login makes that operator the session's user, and
    // whatever the test does next runs as them. Some tests call it for exactly that, so moving
    // such a call changes what they check.
    bool canLogIn(const QString& user, const QString& pw) {
        const bool ok = testenv::login(user, pw, QDate(2024, 3, 15));
        return ok;
    }
};

TEST_F(OperatorTest, AnAddStoresTrimmedValuesAndOnlyASaltedHashThatTheLoginAccepts) {
    // Every value has blanks around it, to show that name, password, full name and remark are all
    // trimmed before they are stored.
    const core::OutcomeOf<OperatorWritten> r = add(" zhang ", " secret1 ", " 张三 ", " 仓管 ");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.stored.user.toString(), QString("zhang"));
    // The newest operator has the highest id and so comes last.
    EXPECT_EQ(operators().last(), QString("%1|zhang|张三|仓管").arg(r.stored.id));
    const QString stored = storedPassword("zhang");
    EXPECT_TRUE(stored.startsWith("pbkdf2$")) << stored;
    EXPECT_FALSE(stored.contains("secret1"));
    // Two operators with one password store different values (salted).
    ASSERT_TRUE(add("li", "secret1").ok());
    // section('$', 3) is everything from the fourth '$'-separated field on: "a$b$c$d$e" gives
    // "d$e". The leading fields are left out because they may be equal for both. Both passwords
    // are "secret1" once trimmed, so a difference here comes from the salt.
    EXPECT_NE(storedPassword("li").section('$', 3), stored.section('$', 3));

    EXPECT_TRUE(canLogIn("zhang", "secret1"));
    // A login fills the session from the operator's row: the full name, and the id as text.
    EXPECT_EQ(session::LoginCzyXm, QString("张三"));
    EXPECT_EQ(session::LoginCzyId, QString::number(r.stored.id));
    EXPECT_FALSE(canLogIn("zhang", "secret2"));
    // A name with SQL characters is stored and looked up like any text; an empty password works.
    ASSERT_TRUE(add("o'brien; --", "").ok());
    EXPECT_TRUE(canLogIn("o'brien; --", ""));
    EXPECT_FALSE(canLogIn("o'brien; --", "x"));
}

TEST_F(OperatorTest, RefusedAddsWriteNothing) {
    ASSERT_TRUE(add("zhang", "1").ok());
    // Taken after the one valid add, so the final comparison covers both rows.
    const QStringList before = operators();
    const struct {
        const char* user;
        QString message;
    } cases[] = {{"", "操作员不能为空！"},
                 {"   ", "操作员不能为空！"},
                 {"system", "操作员已存在，请重新输入！！"},
                 {"System", "操作员已存在，请重新输入！！"},
                 {" SYSTEM ", "操作员已存在，请重新输入！！"},
                 {"ZHANG", "操作员已存在，请重新输入！！"}};
    for (const auto& c : cases) {
        // A name of blanks counts as empty, and the taken names are found after trimming and
        // without regard to case: " SYSTEM " meets "system". The outcome also names the box that
        // should get the focus.
        const core::OutcomeOf<OperatorWritten> r = add(c.user, "pw");
        EXPECT_FALSE(r.ok()) << c.user;
        EXPECT_EQ(r.message, c.message) << c.user;
        EXPECT_EQ(r.focus, QString("txtczy")) << c.user;
    }
    EXPECT_EQ(operators(), before);
}

TEST_F(OperatorTest, AnEditKeepsTheStoredPasswordUnlessOneIsTyped) {
    const qint64 id = add("zhang", "old", "张三").stored.id;
    ASSERT_TRUE(add("li", "x").ok());

    // Edit mode: the full name changed, the password box left empty.
    ASSERT_TRUE(update(id, {"zhang", "", "张三丰", "备注"}).ok());
    EXPECT_TRUE(canLogIn("zhang", "old"));
    // Index 1 is zhang, the first operator added after the administrator.
    EXPECT_EQ(operators()[1], QString("%1|zhang|张三丰|备注").arg(id));

    // A typed password replaces the old one, and an empty remark is written as empty; only the
    // password box treats empty as "leave it".
    ASSERT_TRUE(update(id, {"zhang", "new", "张三丰", ""}).ok());
    EXPECT_FALSE(canLogIn("zhang", "old"));
    EXPECT_TRUE(canLogIn("zhang", "new"));

    // A new name needs the password again: the hash is made of both.
    const QStringList before = operators();
    // The password box is empty, which would keep the old password if the name stayed the same;
    // together with a new name it is refused.
    core::OutcomeOf<OperatorWritten> r = update(id, {"zhangsan", "", "", ""});
    EXPECT_EQ(r.message, QString("更改操作员名称时必须重新输入口令！"));
    EXPECT_EQ(r.focus, QString("txtkl"));
    EXPECT_EQ(operators(), before);
    ASSERT_TRUE(update(id, {"zhangsan", "p2", "", ""}).ok());
    EXPECT_TRUE(canLogIn("zhangsan", "p2"));
    EXPECT_FALSE(canLogIn("zhang", "p2"));

    // Another operator's name, in any case, is refused; the own name is kept.
    for (const char* taken : {"li", "LI", "system"}) {
        // A password is given each time, so the refusal can only come from the name and not from
        // the rule about retyping it.
        r = update(id, {taken, "p3", "", ""});
        EXPECT_EQ(r.message, QString("操作员已存在，请重新输入！！")) << taken;
    }
    EXPECT_TRUE(canLogIn("zhangsan", "p2"));
    EXPECT_EQ(update(id, {"", "p3", "", ""}).message, QString("操作员不能为空！"));
    // The name is free and a password is typed; the missing row is the only reason left to refuse.
    EXPECT_EQ(update(9999, {"wang", "p3", "", ""}).message, QString("操作有误，请关闭后重新操作！"));
}

TEST_F(OperatorTest, TheAdministratorIsNeitherChangedNorDeleted) {
    const QStringList before = operators();
    // Id 1 is the administrator's row. The name is unchanged and only password and full name
    // differ, yet the edit is refused as a whole.
    EXPECT_EQ(update(1, {"system", "x", "管理员", ""}).message, QString("系统管理员不允许修改！"));
    EXPECT_EQ(write([](db::Transaction& tx, const OperatorStore& s) { return s.remove(tx, 1); }).message,
              QString("系统管理员不允许删除！"));
    EXPECT_EQ(operators(), before);
    // The administrator's password is empty in the test data; had the refused edit stored "x",
    // this login would fail.
    EXPECT_TRUE(canLogIn("system", ""));
}

TEST_F(OperatorTest, ADeletedOperatorCannotLogIn) {
    const qint64 id = add("zhang", "1").stored.id;
    EXPECT_TRUE(write([&](db::Transaction& tx, const OperatorStore& s) { return s.remove(tx, id); }).ok());
    EXPECT_FALSE(canLogIn("zhang", "1"));
    // Only the administrator is left.
    EXPECT_EQ(operators().size(), 1);
    // Gone already (another running copy): nothing left to delete.
    EXPECT_TRUE(write([&](db::Transaction& tx, const OperatorStore& s) { return s.remove(tx, id); }).ok());
}

TEST_F(OperatorTest, PasswordChangeChecksTheRepeatAndTheOldPassword) {
    const QString id = QString::number(add("zhang", "abc").stored.id);
    const struct {
        const char* name;
        const char* old;
        const char* pw;
        const char* repeat;
        const char* message;  // empty: changed
        const char* focus;
        // The password that must log in after the case: the old one where the change is refused,
        // the new one, trimmed, where it goes through.
        const char* loginWith;
    } cases[] = {
        {"repeat without the trailing blank", "abc", "new ", "new", "请保证两次新密码一致!", "txtxmm", "abc"},
        {"repeat in another case", "abc", "New", "new", "请保证两次新密码一致!", "txtxmm", "abc"},
        {"old password in another case", "ABC", "n", "n", "原密码不正确！", "txtymm", "abc"},
        {"both with a trailing blank", "abc", "def ", "def ", "", "", "def"},
        {"old with blanks around it", " def ", "", "", "", "", ""},
        {"empty old password", "", "ghi", "ghi", "", "", "ghi"},
    };
    // The cases run in order and each starts from the password the one before left: "abc" through
    // the three refusals, then "def", then empty, then "ghi". New password and repeat are compared
    // as typed, so "new " and "new" differ, but what is stored is trimmed: "def " logs in as
    // "def", and " def " is accepted as the old password. Reordering the rows breaks them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::OutcomeOf<OperatorWritten> r = changePassword(id, "zhang", c.old, c.pw, c.repeat);
        EXPECT_EQ(r.message, QString(c.message));
        EXPECT_EQ(r.focus, QString(c.focus));
        EXPECT_TRUE(canLogIn("zhang", c.loginWith));
    }
    // A row that is gone, or an id that is not one, finds no password to match.
    EXPECT_EQ(changePassword("9999", "zhang", "ghi", "a", "a").message, QString("原密码不正确！"));
    // Old password and repeat are both right, so the id alone causes the refusal; text that is no
    // number gets the same message as an unknown id.
    EXPECT_EQ(changePassword("x", "zhang", "ghi", "a", "a").message, QString("原密码不正确！"));
    // The administrator changes their own password here too.
    ASSERT_TRUE(changePassword(" 1 ", "system", "", "root", "root").ok());
    // The id was passed as " 1 ": blanks around it do not matter.
    EXPECT_TRUE(canLogIn("system", "root"));
    EXPECT_FALSE(canLogIn("system", ""));
}

TEST_F(OperatorTest, AFailedPasswordChangeIsReportedAndChangesNothing) {
    ASSERT_TRUE(add("zhang", "abc").ok());
    // Makes zhang the session's user, the one whose password the dialog changes.
    ASSERT_TRUE(canLogIn("zhang", "abc"));
    const QStringList before = operators();
    const QString stored = storedPassword("zhang");
    // Each round makes the failure come one step later. The loop has no upper bound: it ends at
    // the first n too high for the failure to be reached, which is also the round where the change
    // succeeds.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Each round must find exactly one message, its own.
        messages.clear();
        // Built before the failure is armed, so that only the work of change() is counted.
        admin::PasswordDialog d;
        d.box("txtymm")->setText("abc");
        d.box("txtxmm")->setText("xyz");
        d.box("txtxmmcf")->setText("xyz");
        bool fired = false;
        {
            // Lives only for the call to change(): fired() has to be read before the block ends,
            // and the checks below use the database themselves and must not meet the failure.
            db::FailAt arm(n);
            d.change();
            fired = arm.fired();
        }
        ASSERT_EQ(messages.texts().size(), 1);
        if (!fired) {
            EXPECT_EQ(messages.last(), QString("密码修改成功！"));
            break;
        }
        // No success after a failed write; the dialog stays open.
        EXPECT_TRUE(messages.last().startsWith("操作失败！")) << messages.last();
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        // Compares the stored hash itself, so even a rewrite of the same password with a new salt
        // would show.
        EXPECT_EQ(storedPassword("zhang"), stored);
    }
    EXPECT_TRUE(canLogIn("zhang", "xyz"));
    // The successful last round changed the password, which is not among these columns; the name,
    // full name and remark must be as before.
    EXPECT_EQ(operators(), before);
}

// ---------------------------------------------------------------- windows

// Captions of the operator windows, by control name.
const struct {
    // Object name of the button or label, as captionOf() looks it up. The '&' in a caption marks
    // the shortcut letter and is part of the text compared.
    const char* control;
    const char* caption;
} kListCaptions[] = {{"cmdxz", "新增操作员(&A)"}, {"cmdxg", "修改操作员(&E)"}, {"cmdsc", "删除操作员(&D)"},
                     {"cmdgrid", "表格设置(&G)"}, {"cmddc", "导出(&T)"},       {"cmddy", "打印(&P)"},
                     {"cmdtc", "退出(&X)"}},
  kEditorCaptions[] = {{"lblczy", "操 作 员："}, {"lblkl", "口    令："}, {"lblxm", "管理员姓名："},
                       {"lblbz", "备    注："}, {"cmdqd", "确定(&O)"},   {"cmdtc", "退出(&X)"}},
  kPasswordCaptions[] = {{"cmdxg", "修改(&E)"}, {"cmdtc", "退出(&X)"}};

// Looks for a button of that name first, then a label. A control that is neither gives a text no
// caption has, so the test fails with a readable value instead of using a null pointer.
QString captionOf(QWidget& w, const char* control) {
    if (auto* b = w.findChild<QPushButton*>(control)) return b->text();
    if (auto* l = w.findChild<QLabel*>(control)) return l->text();
    return "<missing>";
}

// Adds helpers for reading a window's grid. Row 0 of a grid is its heading, so data rows start at
// 1 and rows() is one more than the number of operators.
class OperatorWindowTest : public OperatorTest {
protected:
    QStringList gridRows(ui::Grid& g) {
        QStringList out;
        for (int r = 1; r < g.gridModel()->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.gridModel()->cols(); ++c) cells << g.gridModel()->text(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // Columns are looked up by key because a stored layout can move them; a fixed number would
    // hold for the default layout only.
    int col(ui::Grid& g, const char* key) { return g.gridModel()->columnIndex(key); }
    // Makes the user's row the current one, which is the row modify and delete act on. If no row
    // matches, the current row stays as it was.
    void select(ui::Grid& g, const QString& user) {
        for (int r = 1; r < g.gridModel()->rows(); ++r)
            if (g.gridModel()->text(r, col(g, "user")) == user) g.setCurrentCell(r, 1);
    }
};

TEST_F(OperatorWindowTest, TheListShowsEveryOperatorWithoutPasswords) {
    ASSERT_TRUE(add("zhang", "secret", "张三", "仓管").ok());
    admin::OperatorListWindow w;
    EXPECT_EQ(w.objectName(), QString("frmxtgl_czygl"));
    EXPECT_EQ(w.windowTitle(), QString("操作员管理"));
    EXPECT_EQ(captionOf(w, "lblpath"), QString("路径：系统管理\\操作员管理"));
    for (const auto& c : kListCaptions) EXPECT_EQ(captionOf(w, c.control), QString(c.caption)) << c.control;

    ui::Grid& g = *w.grid();
    ASSERT_EQ(g.gridModel()->cols(), 6);
    // The heading, the administrator and zhang.
    ASSERT_EQ(g.gridModel()->rows(), 3);
    EXPECT_EQ(g.gridModel()->text(1, col(g, "user")), QString("system"));
    EXPECT_EQ(g.gridModel()->text(2, col(g, "user")), QString("zhang"));
    EXPECT_EQ(g.gridModel()->text(2, col(g, "xm")), QString("张三"));
    // Column 0 holds the running number of the row, not the id.
    EXPECT_EQ(g.gridModel()->text(2, 0), QString("2"));
    const int pw = col(g, "password");
    // The column must be there, since its index is used below; it is present in the grid but
    // hidden.
    ASSERT_GE(pw, 0);
    EXPECT_TRUE(g.colHidden(pw));
    // Hiding is not enough: the cells must be empty too, so that no hash sits in the grid.
    for (int r = 1; r < g.gridModel()->rows(); ++r) EXPECT_TRUE(g.gridModel()->text(r, pw).isEmpty());

    // A stored layout that shows the password column and moves the columns: still hidden and
    // empty, and the name and id are found by key.
    {
        // Layouts are kept in the year database, the operators in the account database. The block
        // closes this connection before the next window is opened.
        db::Connection c = db::Connection::open(yearDb());
        c.exec("UPDATE GridSet SET Vis=1, Visible=1, ColWidth=1200 WHERE FormName='frmxtgl_czygl' AND ColsSign='password'");
        c.exec("UPDATE GridSet SET Cols=CASE ColsSign WHEN 'user' THEN 5 WHEN 'bz' THEN 2 ELSE Cols END "
               "WHERE FormName='frmxtgl_czygl'");
    }
    // A new window, because the change to the layout was made after the first one was built.
    admin::OperatorListWindow moved;
    ui::Grid& m = *moved.grid();
    // Shows that the stored layout was really taken up; without this the checks on the hidden
    // column could pass on the default layout.
    EXPECT_EQ(m.gridModel()->colKey(5), QString("user"));
    EXPECT_TRUE(m.colHidden(col(m, "password")));
    EXPECT_TRUE(m.gridModel()->text(2, col(m, "password")).isEmpty());
    select(m, "system");
    {
        // Any dialog opened here fails the test: for the administrator both calls must end with a
        // message, before the editor or the delete question.
        ui::DialogInterceptor none([](QDialog& d) { ADD_FAILURE() << "opened " << d.objectName(); });
        moved.modifyOperator();
        moved.deleteOperator();
    }
    EXPECT_EQ(messages.texts(), QStringList({"系统管理员不允许修改！", "系统管理员不允许删除！"}));

    // The export leaves the hidden password column out.
    const QString file = programDir() + "/czy.txt";
    ASSERT_EQ(ui::WriteGridFile(m, file, false), ui::ExportForm::Text);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Shows that rows were written at all, which gives the two checks for absent text their
    // meaning.
    EXPECT_TRUE(text.contains("zhang"));
    EXPECT_FALSE(text.contains("口令"));
    EXPECT_FALSE(text.contains("pbkdf2"));
}

TEST_F(OperatorWindowTest, AddingThroughTheEditorAppendsEachOperator) {
    admin::OperatorListWindow w;
    const QStringList names = {"zhang", "li", "wang"};
    int shown = 0;
    // The answers are queued before the editor opens and used in order, one per operator: Yes, Yes
    // and then No, which ends the adding.
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    {
        // The handler receives the editor the window opens and plays the user. An ASSERT inside it
        // leaves only the handler, not the test, which is why `shown` is checked afterwards.
        ui::DialogInterceptor editor([&](QDialog& d) {
            auto* e = qobject_cast<admin::OperatorEditor*>(&d);
            ASSERT_NE(e, nullptr);
            ++shown;
            EXPECT_EQ(e->windowTitle(), QString("操作员－新增"));
            for (const auto& c : kEditorCaptions) EXPECT_EQ(captionOf(*e, c.control), QString(c.caption)) << c.control;
            EXPECT_EQ(e->box("txtkl")->echoMode(), QLineEdit::Password);
            for (const QString& n : names) {
                e->box("txtczy")->setText(n);
                e->box("txtkl")->setText(n + "pw");
                e->box("txtxm")->setText("名" + n);
                QTest::mouseClick(e->findChild<QPushButton*>("cmdqd"), Qt::LeftButton);
                // After a Yes the editor stays open with the name box cleared for the next
                // operator. The last name is answered No, so nothing is said about its box.
                if (n != names.last()) { EXPECT_TRUE(e->box("txtczy")->text().isEmpty()); }
            }
        });
        QTest::mouseClick(w.findChild<QPushButton*>("cmdxz"), Qt::LeftButton);
    }
    // One editor served all three names.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(messages.texts(), QStringList(3, "添加成功，是否继续添加？"));
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Question);
    ui::Grid& g = *w.grid();
    // The heading, the administrator and the three new operators.
    ASSERT_EQ(g.gridModel()->rows(), 5);
    for (int r = 1; r < g.gridModel()->rows(); ++r) EXPECT_EQ(g.gridModel()->text(r, 0), QString::number(r));
    const QStringList stored = operators();
    // The offsets differ because the grid has a heading: names[0] is grid row 2 but index 1 in
    // `stored`, where the administrator is index 0. section('|', 0, 0) cuts the id out of the
    // joined row.
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(g.gridModel()->text(i + 2, col(g, "user")), names[i]);
        EXPECT_EQ(g.gridModel()->text(i + 2, col(g, "id")), stored[i + 1].section('|', 0, 0));
        EXPECT_TRUE(canLogIn(names[i], names[i] + "pw"));
    }
    // The operator added last is the current row.
    EXPECT_EQ(g.row(), 4);
}

TEST_F(OperatorWindowTest, ModifyingPatchesTheRowAndAnEmptyPasswordBoxKeepsThePassword) {
    ASSERT_TRUE(add("zhang", "secret", "张三", "仓管").ok());
    admin::OperatorListWindow w;
    ui::Grid& g = *w.grid();
    select(g, "zhang");
    const QString id = g.gridModel()->text(g.row(), col(g, "id"));
    int shown = 0;
    {
        ui::DialogInterceptor editor([&](QDialog& d) {
            auto* e = qobject_cast<admin::OperatorEditor*>(&d);
            ASSERT_NE(e, nullptr);
            ++shown;
            EXPECT_EQ(e->windowTitle(), QString("操作员－修改"));
            EXPECT_EQ(e->box("txtczy")->text(), QString("zhang"));
            // The editor does not show that a password exists; leaving the box empty keeps it.
            EXPECT_TRUE(e->box("txtkl")->text().isEmpty());
            EXPECT_EQ(e->box("txtxm")->text(), QString("张三"));
            e->box("txtxm")->setText(" 张三丰 ");
            e->box("txtbz")->setText("组长");
            e->save();
        });
        // A double click on the grid opens the editor for the current row; the signal is sent
        // directly, so no mouse position matters.
        emit g.dblClick();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(messages.texts(), QStringList({"修改成功！！"}));
    // The row in the open list shows the stored value, trimmed, without the list being opened
    // again.
    EXPECT_EQ(g.gridModel()->text(g.row(), col(g, "xm")), QString("张三丰"));
    EXPECT_EQ(g.gridModel()->text(g.row(), col(g, "bz")), QString("组长"));
    EXPECT_EQ(g.gridModel()->text(g.row(), col(g, "id")), id);
    EXPECT_TRUE(canLogIn("zhang", "secret"));
}

TEST_F(OperatorWindowTest, DeletingAsksAndRemovesTheRow) {
    ASSERT_TRUE(add("zhang", "1").ok());
    ASSERT_TRUE(add("li", "1").ok());
    admin::OperatorListWindow w;
    ui::Grid& g = *w.grid();
    select(g, "zhang");
    // The No comes first, to show that a refusal leaves the row in place.
    messages.answer(ui::Answer::No);
    w.deleteOperator();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last(), QString("确认要删除吗？"));
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(g.gridModel()->rows(), 4);
    messages.answer(ui::Answer::Yes);
    // Nothing is selected again: after the No zhang's row is still the current one.
    w.deleteOperator();
    ASSERT_EQ(g.gridModel()->rows(), 3);
    // li has moved up from row 3 to row 2 and is numbered anew.
    EXPECT_EQ(g.gridModel()->text(2, col(g, "user")), QString("li"));
    EXPECT_EQ(g.gridModel()->text(2, 0), QString("2"));
    EXPECT_FALSE(canLogIn("zhang", "1"));
    // A new window reads the operators afresh, so the row is gone from the database and not just
    // from the first grid.
    admin::OperatorListWindow again;
    EXPECT_EQ(again.grid()->gridModel()->rows(), 3);
}

TEST_F(OperatorWindowTest, TheListPrintsItsGridWithTheListsTexts) {
    admin::OperatorListWindow w;
    // The probe is kept outside this test, so the old one is remembered and put back below;
    // otherwise later tests would get these answers about the printer.
    const print::PrinterProbe old = print::setPrinterProbe([] { return false; });
    w.printGrid();
    EXPECT_EQ(messages.texts(), QStringList({"您还没有安装打印机！！"}));
    print::setPrinterProbe([] { return true; });
    print::PrintTexts shown;
    print::PrintTarget target;
    {
        ui::DialogInterceptor viewer([&](QDialog& d) {
            auto* v = qobject_cast<print::ReportViewer*>(&d);
            ASSERT_NE(v, nullptr);
            // The cast is unchecked; it holds because the list prints its grid as a GridReport.
            // Texts and target are copied out, since the viewer is not to be used after
            // printGrid() returns.
            auto& r = static_cast<print::GridReport&>(v->report());
            shown = r.texts();
            target = r.target();
        });
        w.printGrid();
    }
    print::setPrinterProbe(old);
    EXPECT_EQ(target.formName, QString("frmxtgl_czygl"));
    EXPECT_EQ(shown.value("PageHeader_field4"), QString("字段4"));
    // Tells a field set to an empty text from one that is missing; the comparison on the next line
    // could not.
    EXPECT_TRUE(shown.contains("PageHeader_field6"));
    EXPECT_EQ(shown.value("PageHeader_field6"), QString());
    EXPECT_EQ(shown.value("PageFooter_field1"), QString("制单人：系统管理员"));
}

TEST_F(OperatorWindowTest, TheEditorTakesItsLabelsFromTheStoredLayoutAndGuardsTheAdministrator) {
    // The editor reads its labels from the layout of frmjbxx_czygl, not from that of
    // frmxtgl_czygl, which the list uses.
    db::Connection::open(yearDb()).exec(
        "UPDATE GridSet SET ColName='登录名' WHERE FormName='frmjbxx_czygl' AND ColsSign='user'");
    {
        admin::OperatorEditor e("Add", 0);
        // The label is the stored column name with "：" added; the password label, whose column was
        // not renamed, keeps its usual wording.
        EXPECT_EQ(captionOf(e, "lblczy"), QString("登录名："));
        EXPECT_EQ(captionOf(e, "lblkl"), QString("口    令："));
    }
    {
        admin::OperatorEditor e("Edit", 1);  // the list never opens it for "system"
        EXPECT_EQ(e.box("txtczy")->text(), QString("system"));
        EXPECT_FALSE(e.box("txtczy")->isEnabled());
        EXPECT_TRUE(e.box("txtkl")->text().isEmpty());
        // The disabled name box does not stop a save; the refusal comes when saving.
        e.save();
        EXPECT_EQ(messages.last(), QString("系统管理员不允许修改！"));
    }
    messages.clear();
    {
        // No operator has this id. The message appears while the editor is being built, and the
        // boxes stay empty.
        admin::OperatorEditor e("Edit", 4242);
        EXPECT_EQ(messages.texts(), QStringList({"操作有误，请关闭后重新操作！"}));
        EXPECT_TRUE(e.box("txtczy")->text().isEmpty());
    }
    // Down and Up go round the four boxes.
    admin::OperatorEditor e("Add", 0);
    e.show();
    // Focus only moves in an active window; without this focusWidget() would not follow the keys
    // reliably.
    QApplication::setActiveWindow(&e);
    const QStringList ring = {"txtczy", "txtkl", "txtxm", "txtbz", "txtczy"};
    e.box("txtczy")->setFocus();
    // The first box is repeated at the end of the ring, so the fourth Down checks the step from
    // the last box back to the first.
    for (int i = 1; i < ring.size(); ++i) {
        QTest::keyClick(e.focusWidget(), Qt::Key_Down);
        EXPECT_EQ(e.focusWidget()->objectName(), ring[i]);
    }
    QTest::keyClick(e.focusWidget(), Qt::Key_Up);
    EXPECT_EQ(e.focusWidget()->objectName(), QString("txtbz"));
}

TEST_F(OperatorWindowTest, PasswordDialogChangesTheOwnPassword) {
    ASSERT_TRUE(add("zhang", "abc").ok());
    // The dialog takes its operator from the session, so this login decides whose password is
    // changed.
    ASSERT_TRUE(canLogIn("zhang", "abc"));
    admin::PasswordDialog d;
    EXPECT_EQ(d.objectName(), QString("frmxtgl_mmxg"));
    EXPECT_EQ(d.windowTitle(), QString("密码修改"));
    for (const auto& c : kPasswordCaptions) EXPECT_EQ(captionOf(d, c.control), QString(c.caption)) << c.control;
    EXPECT_EQ(d.box("txtyhm")->text(), QString("zhang"));
    EXPECT_FALSE(d.box("txtyhm")->isEnabled());
    for (const char* b : {"txtymm", "txtxmm", "txtxmmcf"}) {
        EXPECT_EQ(d.box(b)->echoMode(), QLineEdit::Password) << b;
        EXPECT_EQ(d.box(b)->maxLength(), 20) << b;
    }
    d.show();
    QApplication::setActiveWindow(&d);
    // Down, Up, and Left/Right at the ends of the text move between the three boxes.
    d.box("txtymm")->setFocus();
    QTest::keyClick(d.box("txtymm"), Qt::Key_Down);
    EXPECT_EQ(d.focusWidget(), d.box("txtxmm"));
    QTest::keyClicks(d.box("txtxmm"), "new ");
    d.box("txtxmm")->setCursorPosition(3);  // after the last character of the trimmed text
    // The box holds "new " with the caret at 3 of 4. The blank at the end does not count, so 3 is
    // already the end of the text and Right leaves the box.
    QTest::keyClick(d.box("txtxmm"), Qt::Key_Right);
    EXPECT_EQ(d.focusWidget(), d.box("txtxmmcf"));
    QTest::keyClick(d.box("txtxmmcf"), Qt::Key_Down);
    EXPECT_EQ(d.focusWidget(), d.box("txtymm"));
    // The box is empty, so its caret is at the start and Left goes round to the last box.
    QTest::keyClick(d.box("txtymm"), Qt::Key_Left);
    EXPECT_EQ(d.focusWidget(), d.box("txtxmmcf"));
    d.box("txtxmmcf")->setText("new");
    d.box("txtxmmcf")->setCursorPosition(1);
    QTest::keyClick(d.box("txtxmmcf"), Qt::Key_Left);  // the caret moves within the text
    EXPECT_EQ(d.focusWidget(), d.box("txtxmmcf"));

    // The old password box is still empty, which is wrong too, but the message is about the
    // repeat: that is checked first.
    d.change();
    EXPECT_EQ(messages.texts(), QStringList({"请保证两次新密码一致!"}));
    EXPECT_EQ(d.focusWidget(), d.box("txtxmm"));
    d.box("txtxmmcf")->setText("new ");
    d.box("txtymm")->setText("ABC");
    d.change();
    EXPECT_EQ(messages.last(), QString("原密码不正确！"));
    EXPECT_EQ(d.focusWidget(), d.box("txtymm"));
    d.box("txtymm")->setText("abc");
    d.change();
    EXPECT_EQ(messages.last(), QString("密码修改成功！"));
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // Typed as "new " in both boxes, stored and accepted as "new".
    EXPECT_TRUE(canLogIn("zhang", "new"));
}

TEST_F(OperatorWindowTest, ANewOperatorLogsInAndIsRefusedTheAdministratorsFunctions) {
    ASSERT_TRUE(add("li", "pw1", "李四").ok());
    // From here on the session belongs to li, who is not the administrator; all the refusals below
    // depend on it.
    ASSERT_TRUE(canLogIn("li", "pw1"));
    EXPECT_EQ(session::LoginUser, QString("li"));
    int dialogs = 0;
    // Stays in place to count every dialog that opens, and rejects it so that a wrongly opened one
    // cannot hold up the test.
    ui::DialogInterceptor count([&](QDialog& d) {
        ++dialogs;
        d.reject();
    });
    // Menu and navigation entries.
    for (const char* entry : {"xtgl_czygl", "xtgl_sjhf", "xtgl_sjcsh", "xtgl_xtsz", "xtgl_xtqy", "xtgl_nzjz"}) {
        messages.clear();
        EXPECT_FALSE(app::menuGuardPasses(entry, nullptr)) << entry;
        EXPECT_EQ(messages.texts(), QStringList({"无此功能权限！"})) << entry;
    }
    // The windows check themselves.
    messages.clear();
    EXPECT_EQ(admin::openOperatorList(nullptr), nullptr);
    admin::showRestore(nullptr);
    admin::showDataInit(nullptr);
    admin::showSettings(nullptr);
    EXPECT_EQ(dialogs, 0);
    // Built directly, past the functions that would refuse to open them, to show that the action
    // behind each window checks the right itself.
    admin::RestoreDialog restore(dataDir());
    // With a path filled in, the refusal cannot be about a missing file name.
    restore.pathBox()->setText(programDir() + "/x.BAK");
    restore.restore();
    admin::DataInitDialog init;
    init.initialise();
    admin::SettingsDialog settings;
    settings.save();
    admin::OperatorListWindow list;
    list.addOperators();
    // Four refusals from the functions that open the windows and four from the actions called
    // directly; the messages are not cleared in between.
    EXPECT_EQ(messages.texts(), QStringList(8, "无此功能权限！"));
    EXPECT_EQ(dialogs, 0);
    // The administrator and li: neither the data initialisation nor the adding did anything.
    EXPECT_EQ(operators().size(), 2);

    // Backup and password change are for every operator.
    EXPECT_TRUE(app::menuGuardPasses("xtgl_sjbf", nullptr));
    EXPECT_TRUE(app::menuGuardPasses("xtgl_mmxg", nullptr));
    messages.clear();
    {
        // Handles the password dialog in place of the counting handler, which would only reject
        // it.
        ui::DialogInterceptor change([&](QDialog& d) {
            auto* p = qobject_cast<admin::PasswordDialog*>(&d);
            ASSERT_NE(p, nullptr);
            p->box("txtymm")->setText("pw1");
            p->box("txtxmm")->setText("pw2");
            p->box("txtxmmcf")->setText("pw2");
            QTest::mouseClick(p->findChild<QPushButton*>("cmdxg"), Qt::LeftButton);
        });
        admin::showPasswordChange(nullptr);
    }
    EXPECT_EQ(messages.texts(), QStringList({"密码修改成功！"}));
    EXPECT_FALSE(canLogIn("li", "pw1"));
    EXPECT_TRUE(canLogIn("li", "pw2"));
}

}  // namespace
