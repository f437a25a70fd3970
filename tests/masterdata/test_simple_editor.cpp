#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/SimpleEditor.h"
#include "support/TestEnv.h"

using namespace masterdata;

namespace {

class SimpleEditorTest : public PerListTest {
protected:
    static QLineEdit* box(QWidget& w, const QString& name) {
        auto* b = w.findChild<QLineEdit*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QPushButton* button(QWidget& w, const QString& name) {
        auto* b = w.findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QString codeBox() const { return "txt" + cfg().codeColumn; }
    QString nameBox() const { return "txt" + cfg().nameColumn; }
    void type(QWidget& w, const QString& name, const QString& text) {
        QLineEdit* b = box(w, name);
        b->clear();
        QTest::keyClicks(b, text);
    }
    QString code(int n) const {
        return cfg().codePrefix + QString::number(n).rightJustified(cfg().codeWidth, '0');
    }
};

TEST_P(SimpleEditorTest, DesignStateAndControlNames) {
    db::Connection::open(yearDb()).exec("DELETE FROM GridSet WHERE FormName = ?", {cfg().formName});
    SimpleEditor ed(cfg(), "Add");
    EXPECT_EQ(ed.objectName(), cfg().editorFormName);
    EXPECT_EQ(ed.windowTitle(), cfg().editorDesignCaption);
    EXPECT_TRUE(ed.findChild<QWidget*>("Frame1"));
    for (const auto& f : cfg().fields) {
        QLineEdit* b = box(ed, f.textBox());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->maxLength(), f.maxLength) << f.column;
        EXPECT_EQ(b->isEnabled(), !f.pickerOnly) << f.column;
        QLabel* l = ed.findChild<QLabel*>(f.label());
        ASSERT_TRUE(l) << f.label();
        EXPECT_EQ(l->text(), f.designCaption);
    }
    EXPECT_EQ(button(ed, "cmdqd")->text(), cfg().okCaption);
    EXPECT_EQ(button(ed, "cmdtc")->text(), cfg().exitCaption);
    EXPECT_FALSE(button(ed, "cmdqd")->autoDefault());
    EXPECT_FALSE(button(ed, "cmdqd")->isDefault());
    EXPECT_EQ(ed.focusWidget(), ed.findChild<QWidget*>(cfg().firstFocus));
}

TEST_P(SimpleEditorTest, AddWithProposedCodeAnotherThenClose) {
    SimpleEditor ed(cfg(), "Add");
    QSignalSpy added(&ed, &SimpleEditor::recordAdded);
    if (cfg().hasCode()) EXPECT_EQ(box(ed, codeBox())->text(), code(1));
    type(ed, nameBox(), "  Main's 50% ");
    messages.answer(ui::Answer::Yes);
    button(ed, "cmdqd")->click();
    ASSERT_EQ(messages.texts(), QStringList{kAddedAskAnother});
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Question);
    ASSERT_EQ(added.count(), 1);
    const Record stored = added[0][0].value<Record>();
    EXPECT_EQ(stored.value(cfg().nameColumn).toString(), QString("Main's 50%"));
    EXPECT_GT(stored.value("id").toLongLong(), 0);
    // ready for the next record
    EXPECT_TRUE(box(ed, nameBox())->text().isEmpty());
    if (cfg().hasCode()) EXPECT_EQ(box(ed, codeBox())->text(), code(2));
    EXPECT_EQ(ed.focusWidget(), box(ed, nameBox()));
    EXPECT_EQ(ed.result(), 0);

    type(ed, nameBox(), "Second");
    messages.answer(ui::Answer::No);
    button(ed, "cmdqd")->click();
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(ed.result(), int(QDialog::Accepted));
    EXPECT_EQ(db::ExecSql("SELECT count(*) AS n FROM " + cfg().table)->value("n").toInt(), 2);
}

TEST_P(SimpleEditorTest, NewAddPatchesNoListAndRefusalsKeepTheInput) {
    SimpleEditor ed(cfg(), "NewAdd");
    QSignalSpy added(&ed, &SimpleEditor::recordAdded);
    if (cfg().hasCode()) type(ed, codeBox(), "   ");
    type(ed, nameBox(), "   ");
    button(ed, "cmdqd")->click();
    EXPECT_EQ(messages.last(), cfg().hasCode() ? cfg().msgCodeEmpty : cfg().msgNameEmpty);
    EXPECT_EQ(ed.focusWidget(), box(ed, cfg().hasCode() ? codeBox() : nameBox()));

    if (cfg().hasCode()) type(ed, codeBox(), " X1 ");
    type(ed, nameBox(), "Alpha");
    messages.answer(ui::Answer::No);
    button(ed, "cmdqd")->click();
    EXPECT_EQ(messages.last(), kAddedAskAnother);
    EXPECT_EQ(added.count(), 0);

    SimpleEditor again(cfg(), "NewAdd");
    type(again, nameBox(), "ALPHA");
    button(again, "cmdqd")->click();
    EXPECT_EQ(messages.last(), cfg().msgNameExists);
    EXPECT_EQ(box(again, nameBox())->text(), QString("ALPHA"));
    EXPECT_EQ(again.result(), 0);
}

TEST_P(SimpleEditorTest, EditFillsSavesAndReportsTheChange) {
    Record r;
    if (cfg().hasCode()) r.insert(cfg().codeColumn, "A1");
    r.insert(cfg().nameColumn, "Alpha");
    if (!cfg().pinyinColumn.isEmpty()) r.insert(cfg().pinyinColumn, "ZZ");
    const qint64 id = MasterStore(cfg()).add(r).stored.value("id").toLongLong();

    SimpleEditor ed(cfg(), "Edit", id);
    QSignalSpy updated(&ed, &SimpleEditor::recordUpdated);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(box(ed, nameBox())->text(), QString("Alpha"));
    if (!cfg().pinyinColumn.isEmpty())  // stored initials, not recomputed ones
        EXPECT_EQ(box(ed, "txtpysz")->text(), QString("ZZ"));
    type(ed, nameBox(), "Beta");
    if (!cfg().pinyinColumn.isEmpty())
        EXPECT_EQ(box(ed, "txtpysz")->text(), pinyinInitials("Beta"));
    button(ed, "cmdqd")->click();
    EXPECT_EQ(messages.last(), kModified);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated[0][0].value<Record>().value(cfg().nameColumn).toString(), QString("Beta"));
    EXPECT_EQ(ed.result(), int(QDialog::Accepted));
}

TEST_P(SimpleEditorTest, RecordDeletedByAnotherUser) {
    Record r;
    if (cfg().hasCode()) r.insert(cfg().codeColumn, "A1");
    r.insert(cfg().nameColumn, "Alpha");
    const qint64 id = MasterStore(cfg()).add(r).stored.value("id").toLongLong();

    // deleted after opening
    SimpleEditor open(cfg(), "Edit", id);
    ASSERT_TRUE(db::ExecAction("DELETE FROM " + cfg().table));
    button(open, "cmdqd")->click();
    EXPECT_EQ(messages.last(), cfg().msgGoneOnSave);
    EXPECT_EQ(open.result(), 0);

    // deleted before opening
    messages.clear();
    SimpleEditor ed(cfg(), "Edit", id);
    EXPECT_EQ(messages.texts(), QStringList{cfg().msgGoneOnOpen});
    for (const auto& f : cfg().fields) EXPECT_TRUE(box(ed, f.textBox())->text().isEmpty());
    if (cfg().hasCode()) type(ed, codeBox(), "B1");
    type(ed, nameBox(), "Beta");
    button(ed, "cmdqd")->click();
    EXPECT_EQ(messages.last(), cfg().msgGoneOnSave);
    EXPECT_EQ(db::ExecSql("SELECT count(*) AS n FROM " + cfg().table)->value("n").toInt(), 0);
}

TEST_P(SimpleEditorTest, ClosedYearDisablesSave) {
    session::OpenYearFlag = 0;
    for (const char* mode : {"Add", "Edit", "NewAdd"}) {
        SimpleEditor ed(cfg(), mode, 1);
        EXPECT_FALSE(button(ed, "cmdqd")->isEnabled()) << mode;
        EXPECT_TRUE(button(ed, "cmdtc")->isEnabled()) << mode;
    }
}

TEST_P(SimpleEditorTest, LabelsTakeTheListsColumnCaptions) {
    auto conn = db::Connection::open(yearDb());
    conn.exec("DELETE FROM GridSet WHERE FormName = ?", {cfg().formName});
    conn.exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign) "
              "VALUES (?, 'VSFlexGrid1', 1, '叫法', ?)", {cfg().formName, cfg().nameColumn});
    SimpleEditor ed(cfg(), "Add");
    EXPECT_EQ(ed.findChild<QLabel*>(cfg().field(cfg().nameColumn)->label())->text(),
              QString("叫法："));
}

TEST_P(SimpleEditorTest, OtherModeIsInert) {
    SimpleEditor ed(cfg(), "add");
    if (cfg().hasCode()) EXPECT_TRUE(box(ed, codeBox())->text().isEmpty());
    if (cfg().hasCode()) type(ed, codeBox(), "A1");
    type(ed, nameBox(), "Alpha");
    button(ed, "cmdqd")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(db::ExecSql("SELECT count(*) AS n FROM " + cfg().table)->value("n").toInt(), 0);
}

CKGL_FOR_FOUR_LISTS(FourEditors, SimpleEditorTest);

using EditorKeysTest = testenv::LoggedInTest;

TEST_F(EditorKeysTest, ArrowKeysMoveByThePlaceOnTheForm) {
    struct Case {
        SimpleKind kind;
        QString from, text;
        int selStart, selLen, cursor;  // selection or caret before the key
        Qt::Key key;
        QString to;  // expected focus; equal to `from` when only the caret moves
    };
    const QVector<Case> cases{
        {SimpleKind::Warehouse, "txtckmc", "主库", 0, 2, 0, Qt::Key_Right, "txtpysz"},
        {SimpleKind::Warehouse, "txtckmc", "主库", -1, 0, 1, Qt::Key_Right, "txtckmc"},
        {SimpleKind::Warehouse, "txtckmc", "主库 ", -1, 0, 2, Qt::Key_Right, "txtpysz"},
        {SimpleKind::Warehouse, "txtpysz", "ZK", -1, 0, 0, Qt::Key_Left, "txtckmc"},
        {SimpleKind::Warehouse, "txtpysz", "ZK", 0, 2, 0, Qt::Key_Left, "txtpysz"},
        {SimpleKind::Warehouse, "txtckbh", "CK1", -1, 0, 1, Qt::Key_Up, "txtbz"},
        {SimpleKind::Warehouse, "txtbz", "x", -1, 0, 1, Qt::Key_Down, "txtckbh"},
        {SimpleKind::Warehouse, "txtbz", "", -1, 0, 0, Qt::Key_Left, "txtbz"},
        {SimpleKind::Employee, "txtygbh", "YG1", -1, 0, 0, Qt::Key_Down, "txtygmc"},
        {SimpleKind::Employee, "txtygbh", "", -1, 0, 0, Qt::Key_Right, "txtygbh"},
        {SimpleKind::Department, "txtbmmc", "生产部", 0, 3, 0, Qt::Key_Right, "txtbmbh"},
        {SimpleKind::Department, "txtbmmc", "生产部", 0, 3, 0, Qt::Key_Left, "txtbmmc"},
        {SimpleKind::Department, "txtbz", "", -1, 0, 0, Qt::Key_Down, "txtbmbh"},
        {SimpleKind::Department, "txtbz", "", -1, 0, 0, Qt::Key_Up, "txtbmfzr"},
        {SimpleKind::Department, "txtbmfzr", "", -1, 0, 0, Qt::Key_Left, "txtpysz"},
        {SimpleKind::Unit, "txtdwmc", "", -1, 0, 0, Qt::Key_Up, "txtdwmc"},
    };
    for (const auto& c : cases) {
        SimpleEditor ed(simpleList(c.kind), "Add");
        ed.show();
        QApplication::setActiveWindow(&ed);
        auto* from = ed.findChild<QLineEdit*>(c.from);
        ASSERT_TRUE(from) << c.from;
        from->setFocus();
        from->setText(c.text);  // a name also sets the initials; set the field last
        if (c.selStart >= 0) from->setSelection(c.selStart, c.selLen);
        else from->setCursorPosition(c.cursor);
        QTest::keyClick(from, c.key);
        EXPECT_EQ(ed.focusWidget()->objectName(), c.to) << c.from << " key " << int(c.key);
    }
}

TEST_F(EditorKeysTest, TypingTheNameFillsThePinyinInitials) {
    SimpleEditor ed(simpleList(SimpleKind::Department), "Add");
    auto* name = ed.findChild<QLineEdit*>("txtbmmc");
    auto* py = ed.findChild<QLineEdit*>("txtpysz");
    name->setText("生产部");
    EXPECT_EQ(py->text(), QString("SCB"));
    py->setText("XX");  // overtyped, until the name changes again
    name->clear();
    EXPECT_TRUE(py->text().isEmpty());
}

TEST_F(EditorKeysTest, EnterFollowsTheTabOrderAndNeverSaves) {
    SimpleEditor ed(simpleList(SimpleKind::Department), "Add");
    ed.show();
    QApplication::setActiveWindow(&ed);
    QStringList visited;
    QWidget* w = ed.findChild<QWidget*>("txtbmmc");
    w->setFocus();
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(ed.focusWidget(), Qt::Key_Return);
        visited << ed.focusWidget()->objectName();
        if (visited.last() == "cmdqd") break;
    }
    EXPECT_EQ(visited, QStringList({"txtbmfzr", "txtpysz", "txtbz", "cmdqd"}));
    EXPECT_TRUE(messages.texts().isEmpty());
    auto* name = ed.findChild<QLineEdit*>("txtbmmc");
    name->setText("生产部");
    name->setFocus();
    EXPECT_EQ(name->selectedText(), QString("生产部"));  // focus selects the whole text
}

TEST_F(EditorKeysTest, EnterOnTheOkButtonSavesAndEscapeDoesNotClose) {
    SimpleEditor ed(simpleList(SimpleKind::Unit), "NewAdd");
    ed.show();
    QApplication::setActiveWindow(&ed);
    ed.findChild<QLineEdit*>("txtdwmc")->setText("箱");
    QTest::keyClick(&ed, Qt::Key_Escape);
    EXPECT_TRUE(ed.isVisible());
    auto* ok = ed.findChild<QPushButton*>("cmdqd");
    ok->setFocus();
    messages.answer(ui::Answer::No);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{kAddedAskAnother});
    EXPECT_EQ(ed.result(), int(QDialog::Accepted));
}

TEST_F(EditorKeysTest, EmployeeDepartmentComesOnlyFromThePicker) {
    const auto& cfg = simpleList(SimpleKind::Employee);
    QString pick = "生产部";
    int shown = 0;
    setDepartmentPicker([&](QWidget*) {
        ++shown;
        session::XzBmmc = pick;
    });
    SimpleEditor ed(cfg, "Add");
    auto* dept = ed.findChild<QLineEdit*>("txtbmmc");
    ASSERT_TRUE(dept);
    EXPECT_FALSE(dept->isEnabled());
    ed.findChild<QPushButton*>("cmdxz")->click();
    EXPECT_EQ(dept->text(), QString("生产部"));
    pick.clear();  // left without a choice
    ed.findChild<QPushButton*>("cmdxz")->click();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(dept->text(), QString("生产部"));

    ed.findChild<QLineEdit*>("txtygmc")->setText("张三");
    messages.answer(ui::Answer::Yes);
    ed.findChild<QPushButton*>("cmdqd")->click();
    EXPECT_EQ(dept->text(), QString("生产部"));  // kept for the next employee
    EXPECT_EQ(db::ExecSql("SELECT ssbm FROM ygxxb")->text("ssbm"), QString("生产部"));
    setDepartmentPicker({});
}

TEST_F(EditorKeysTest, ShowSimpleEditorSetsTheCaptionAndShowsModally) {
    QString title;
    ui::DialogInterceptor guard([&](QDialog& d) {
        title = d.windowTitle();
        EXPECT_EQ(d.objectName(), QString("frmjbxx_bmgl_edit"));
        d.reject();
    });
    showSimpleEditor(SimpleKind::Department, "NewAdd", 0, nullptr, "部门-新增");
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(title, QString("部门-新增"));
}

}  // namespace
