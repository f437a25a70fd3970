/*
 * Drives the editor dialog of the master data lists through its widgets and checks what it stores,
 * signals, asks and leaves on screen. The parameterised tests take their expected names, captions
 * and limits from kind() and texts(), so one body serves lists with and without a code column.
 * Answers to message boxes are queued with messages.answer() before the click that raises the
 * question, and the recorded texts are read afterwards. Tests of keys, focus and captions run on a
 * fixture without a data folder, while those that save run on one with the year database. Editors
 * read their mode, the year flag and the column captions while being constructed, so a test
 * prepares these first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "ui/TextBoxBehaviour.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/SimpleEditor.h"
#include "support/KeyNav.h"
#include "support/TestEnv.h"

using namespace masterdata;

namespace {

// Finds the editor's widgets by object name, which for a text box is "txt" followed by the column
// name. This ties the tests to the column names in kind() instead of to positions on the form.
class SimpleEditorTest : public PerListTest {
protected:
    // A missing box is recorded as a failure with its name and null is returned. GoogleTest's
    // ASSERT macros need a function returning void, so this helper can use only EXPECT.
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
    // Meaningful only for kinds with a code column, so callers ask kind().hasCode() first.
    QString codeBox() const { return "txt" + kind().codeColumn; }
    QString nameBox() const { return "txt" + kind().nameColumn; }
    // Sends single key presses, so the text passes through the box's own key handling as a user's
    // would. The clear() comes first because the box may hold a stored or proposed value, to which
    // the keys would otherwise be added.
    void type(QWidget& w, const QString& name, const QString& text) {
        QLineEdit* b = box(w, name);
        b->clear();
        QTest::keyClicks(b, text);
    }
};

TEST_P(SimpleEditorTest, DesignStateAndControlNames) {
    // Captions stored in GridSet take the place of the designed ones, so this list's rows are
    // removed before the editor is built and the labels show the design state.
    db::Connection::open(yearDb()).exec("DELETE FROM GridSet WHERE FormName = ?", {texts().formName});
    SimpleEditor ed(kind(), "Add");
    EXPECT_EQ(ed.objectName(), texts().formName + "_edit");
    EXPECT_EQ(ed.windowTitle(), texts().editorDesignCaption);
    EXPECT_TRUE(ed.findChild<QWidget*>("Frame1"));
    // Equal sizes together with the lookup in the loop catch a mismatch in both directions: a
    // field without an expected text and an expected text without a field.
    ASSERT_EQ(kind().fields.size(), texts().fields.size());
    for (const auto& f : kind().fields) {
        ASSERT_TRUE(texts().fields.contains(f.column)) << f.column;
        const auto& [caption, maxLength] = texts().fields.value(f.column);
        QLineEdit* b = box(ed, f.textBox());
        ASSERT_TRUE(b);
        EXPECT_EQ(ui::maxChars(b), maxLength) << f.column;
        // the limit counts characters: one beyond it is cut whole, never half of one
        b->setText(QString("𠀀").repeated(maxLength + 1));
        // This character needs two QChars in UTF-16. With a limit of 10, 22 code units are set and
        // 20 must remain; a limit on the QString length would keep only 5 characters.
        EXPECT_EQ(b->text(), QString("𠀀").repeated(maxLength)) << f.column;
        // The ssbm value comes from the department picker, so its box takes no typing. setText()
        // above still reaches it, because disabling a widget blocks the user and not the program.
        EXPECT_EQ(b->isEnabled(), f.column != "ssbm") << f.column;
        QLabel* l = ed.findChild<QLabel*>(f.label());
        ASSERT_TRUE(l) << f.label();
        EXPECT_EQ(l->text(), caption);
    }
    EXPECT_EQ(button(ed, "cmdqd")->text(), texts().okButton);
    EXPECT_EQ(button(ed, "cmdtc")->text(), texts().exitButton);
    // QDialog presses an auto-default or default button on Enter in a text box. Both must be off
    // here, as Enter is meant to walk through the boxes without saving.
    EXPECT_FALSE(button(ed, "cmdqd")->autoDefault());
    EXPECT_FALSE(button(ed, "cmdqd")->isDefault());
    // The dialog's own focusWidget() is asked, which is known before the window is shown or
    // active; QApplication::focusWidget() would still be null.
    EXPECT_EQ(ed.focusWidget(), ed.findChild<QWidget*>(texts().firstFocus));
}

TEST_P(SimpleEditorTest, AddWithProposedCodeAnotherThenClose) {
    SimpleEditor ed(kind(), "Add");
    QSignalSpy added(&ed, &SimpleEditor::recordAdded);
    // The table is still empty, so the first code of the series is proposed.
    if (kind().hasCode()) { EXPECT_EQ(box(ed, codeBox())->text(), code(1)); }
    // The blanks at both ends must be trimmed on saving, while the inner blank, the apostrophe and
    // the percent sign must reach the record unchanged.
    type(ed, nameBox(), "  Main's 50% ");
    // Queued before the click, because the question is asked and answered inside click().
    messages.answer(ui::Answer::Yes);
    button(ed, "cmdqd")->click();
    ASSERT_EQ(messages.texts(), QStringList{kAskAnotherText});
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Question);
    ASSERT_EQ(added.count(), 1);
    // The signal carries the record as stored, including the id it was given, so a listening list
    // can append its row from the signal alone.
    const Record stored = added[0][0].value<Record>();
    EXPECT_EQ(stored.value(kind().nameColumn).toString(), QString("Main's 50%"));
    EXPECT_GT(stored.value("id").toLongLong(), 0);
    // ready for the next record
    EXPECT_TRUE(box(ed, nameBox())->text().isEmpty());
    // The saved record used code(1), so the next proposal moves on to code(2).
    if (kind().hasCode()) { EXPECT_EQ(box(ed, codeBox())->text(), code(2)); }
    EXPECT_EQ(ed.focusWidget(), box(ed, nameBox()));
    // The result stays 0 until the dialog is accepted, so this shows that answering Yes did not
    // finish it.
    EXPECT_EQ(ed.result(), 0);

    type(ed, nameBox(), "Second");
    // No ends the series: the record is still saved and signalled, and the dialog is then
    // accepted.
    messages.answer(ui::Answer::No);
    button(ed, "cmdqd")->click();
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(ed.result(), int(QDialog::Accepted));
    EXPECT_EQ(db::ExecSql(session::yearDbPath(),
                          "SELECT count(*) AS n FROM " + kind().table)->value("n").toInt(), 2);
}

TEST_P(SimpleEditorTest, NewAddPatchesNoListAndRefusalsKeepTheInput) {
    SimpleEditor ed(kind(), "NewAdd");
    QSignalSpy added(&ed, &SimpleEditor::recordAdded);
    // Blanks alone count as empty. With both boxes blank the code is refused first, which decides
    // the expected message and the focus below.
    if (kind().hasCode()) type(ed, codeBox(), "   ");
    type(ed, nameBox(), "   ");
    button(ed, "cmdqd")->click();
    EXPECT_EQ(messages.last(), kind().hasCode() ? texts().codeEmpty : texts().nameEmpty);
    EXPECT_EQ(ed.focusWidget(), box(ed, kind().hasCode() ? codeBox() : nameBox()));

    if (kind().hasCode()) type(ed, codeBox(), " X1 ");
    type(ed, nameBox(), "Alpha");
    messages.answer(ui::Answer::No);
    button(ed, "cmdqd")->click();
    // The question appears only after a successful save, so together with the zero count below it
    // shows that NewAdd stores the record but emits no recordAdded.
    EXPECT_EQ(messages.last(), kAskAnotherText);
    EXPECT_EQ(added.count(), 0);

    SimpleEditor again(kind(), "NewAdd");
    // Names are compared without regard to case, so "ALPHA" collides with the "Alpha" just stored.
    // This also confirms that the first editor really wrote its record.
    type(again, nameBox(), "ALPHA");
    button(again, "cmdqd")->click();
    EXPECT_EQ(messages.last(), texts().nameExists);
    EXPECT_EQ(box(again, nameBox())->text(), QString("ALPHA"));
    EXPECT_EQ(again.result(), 0);
}

TEST_P(SimpleEditorTest, EditFillsSavesAndReportsTheChange) {
    Record r;
    if (kind().hasCode()) r.insert(kind().codeColumn, "A1");
    r.insert(kind().nameColumn, "Alpha");
    if (!kind().pinyinColumn.isEmpty()) r.insert(kind().pinyinColumn, "ZZ");
    const qint64 id = store().add(r).stored.value("id").toLongLong();

    SimpleEditor ed(kind(), "Edit", id);
    QSignalSpy updated(&ed, &SimpleEditor::recordUpdated);
    // Opening an existing record raises no message; a missing one is reported at this point, as
    // RecordDeletedByAnotherUser shows.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(box(ed, nameBox())->text(), QString("Alpha"));
    if (!kind().pinyinColumn.isEmpty()) {  // stored initials, not recomputed ones
        EXPECT_EQ(box(ed, "txtpysz")->text(), QString("ZZ"));
    }
    type(ed, nameBox(), "Beta");
    if (!kind().pinyinColumn.isEmpty()) {
        // Typing a new name replaces the stored initials by computed ones, even though "ZZ" had
        // been loaded from the record.
        EXPECT_EQ(box(ed, "txtpysz")->text(), pinyinInitials("Beta"));
    }
    button(ed, "cmdqd")->click();
    EXPECT_EQ(messages.last(), kModifiedText);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated[0][0].value<Record>().value(kind().nameColumn).toString(), QString("Beta"));
    EXPECT_EQ(ed.result(), int(QDialog::Accepted));
}

TEST_P(SimpleEditorTest, RecordDeletedByAnotherUser) {
    Record r;
    if (kind().hasCode()) r.insert(kind().codeColumn, "A1");
    r.insert(kind().nameColumn, "Alpha");
    const qint64 id = store().add(r).stored.value("id").toLongLong();

    // deleted after opening
    SimpleEditor open(kind(), "Edit", id);
    // Empties the table behind the open editor. The editor still shows its old values and notices
    // the loss only when it saves.
    ASSERT_TRUE(db::ExecAction(session::yearDbPath(), "DELETE FROM " + kind().table));
    button(open, "cmdqd")->click();
    EXPECT_EQ(messages.last(), texts().goneOnSave);
    EXPECT_EQ(open.result(), 0);

    // deleted before opening
    messages.clear();
    SimpleEditor ed(kind(), "Edit", id);
    // The constructor itself reports the missing record, and the editor still opens, with empty
    // boxes.
    EXPECT_EQ(messages.texts(), QStringList{texts().goneOnOpen});
    for (const auto& f : kind().fields) EXPECT_TRUE(box(ed, f.textBox())->text().isEmpty());
    // Code and name are filled so that the save gets past the checks for empty input and reaches
    // the point where the missing row is noticed.
    if (kind().hasCode()) type(ed, codeBox(), "B1");
    type(ed, nameBox(), "Beta");
    button(ed, "cmdqd")->click();
    EXPECT_EQ(messages.last(), texts().goneOnSave);
    // An edit whose row is gone must not turn into an insert, so the table stays empty.
    EXPECT_EQ(db::ExecSql(session::yearDbPath(),
                          "SELECT count(*) AS n FROM " + kind().table)->value("n").toInt(), 0);
}

TEST_P(SimpleEditorTest, ClosedYearDisablesSave) {
    // Must be set before the editor is built. A year flag of 0 disables saving in each of the
    // three modes, while the exit button keeps working.
    session::OpenYearFlag = 0;
    for (const char* mode : {"Add", "Edit", "NewAdd"}) {
        SimpleEditor ed(kind(), mode, 1);
        EXPECT_FALSE(button(ed, "cmdqd")->isEnabled()) << mode;
        EXPECT_TRUE(button(ed, "cmdtc")->isEnabled()) << mode;
    }
}

TEST_P(SimpleEditorTest, LabelsTakeTheListsColumnCaptions) {
    auto conn = db::Connection::open(yearDb());
    conn.exec("DELETE FROM GridSet WHERE FormName = ?", {texts().formName});
    // ColsSign names the column and ColName holds its caption. The row must be in place before the
    // editor is constructed.
    conn.exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign) "
              "VALUES (?, 'VSFlexGrid1', 1, '叫法', ?)", {texts().formName, kind().nameColumn});
    SimpleEditor ed(kind(), "Add");
    // The label adds a full-width colon to the stored caption: 叫法 becomes 叫法：.
    EXPECT_EQ(ed.findChild<QLabel*>(kind().field(kind().nameColumn)->label())->text(),
              QString("叫法："));
}

// The factory layout names the columns without the labels' spacing ("备注"): the labels keep
// their designed captions, spaces included.
TEST_P(SimpleEditorTest, TheFactoryLayoutLeavesTheDesignedLabels) {
    // The GridSet rows the fixture provides are left in place here, unlike in
    // DesignStateAndControlNames, which deletes them.
    SimpleEditor ed(kind(), "Add");
    for (const auto& f : kind().fields) {
        QLabel* l = ed.findChild<QLabel*>(f.label());
        ASSERT_TRUE(l) << f.label();
        EXPECT_EQ(l->text(), texts().fields.value(f.column).first) << f.column;
    }
}

// Mode texts are matched exactly, so "add" names no mode. Such an editor opens, proposes no code,
// and its OK button neither stores nor reports anything.
TEST_P(SimpleEditorTest, OtherModeIsInert) {
    SimpleEditor ed(kind(), "add");
    if (kind().hasCode()) { EXPECT_TRUE(box(ed, codeBox())->text().isEmpty()); }
    if (kind().hasCode()) type(ed, codeBox(), "A1");
    type(ed, nameBox(), "Alpha");
    button(ed, "cmdqd")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(db::ExecSql(session::yearDbPath(),
                          "SELECT count(*) AS n FROM " + kind().table)->value("n").toInt(), 0);
}

// An insert or update the database refuses is reported with its reason; nothing is stored, the
// list is not patched and the editor stays open with the input.
TEST_P(SimpleEditorTest, AFailingSaveShowsTheReasonAndKeepsTheInput) {
    Record r;
    if (kind().hasCode()) r.insert(kind().codeColumn, "A1");
    r.insert(kind().nameColumn, "Alpha");
    const qint64 id = store().add(r).stored.value("id").toLongLong();
    // The triggers are created after the record is stored, as the insert above would otherwise
    // fail too. RAISE(ABORT) makes SQLite undo the statement and return the given text as its
    // error.
    for (const char* when : {"INSERT", "UPDATE"})
        ASSERT_TRUE(db::ExecAction(session::yearDbPath(), QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused here'); END")
                                       .arg(when, kind().table)));
    for (const EditMode mode : {EditMode::Add, EditMode::Edit}) {
        SimpleEditor ed(kind(), mode, id);
        QSignalSpy added(&ed, &SimpleEditor::recordAdded);
        QSignalSpy updated(&ed, &SimpleEditor::recordUpdated);
        // "Beta" differs from the stored "Alpha", so the check for an existing name does not stop
        // the save before it reaches the trigger.
        type(ed, nameBox(), "Beta");
        messages.clear();
        button(ed, "cmdqd")->click();
        EXPECT_EQ(messages.texts(), QStringList{"操作失败！refused here"}) << ed.editbz();
        // Counts cannot be negative, so a sum of 0 means that neither signal was emitted.
        EXPECT_EQ(added.count() + updated.count(), 0);
        EXPECT_EQ(ed.result(), 0);
        EXPECT_EQ(box(ed, nameBox())->text(), QString("Beta"));
    }
    EXPECT_EQ(db::ExecSql(session::yearDbPath(),
                          "SELECT count(*) AS n FROM " + kind().table)->value("n").toInt(), 1);
    EXPECT_EQ(store().read(id)->value(kind().nameColumn).toString(), QString("Alpha"));
}

// Without an instantiation GoogleTest runs none of the TEST_P bodies above.
CKGL_FOR_FOUR_LISTS(FourEditors, SimpleEditorTest);

TEST(EditModeTest, OnlyTheExactTextsNameAMode) {
    const QVector<std::pair<QString, std::optional<EditMode>>> cases{
        {"Add", EditMode::Add},   {"Edit", EditMode::Edit}, {"NewAdd", EditMode::NewAdd},
        {"add", std::nullopt},    {"EDIT", std::nullopt},   {" Add", std::nullopt},
        {"", std::nullopt},       {"Newadd", std::nullopt},
    };
    for (const auto& [text, mode] : cases) {
        EXPECT_EQ(parseEditMode(text), mode) << text;
        // Where a text names a mode, the mode must give back the same text, so the two functions
        // are inverse to each other.
        if (mode) { EXPECT_EQ(editModeText(*mode), text); }
    }
}

// Keys, focus and captions read nothing stored: the editors run without a database here.
using EditorKeysTest = NoDataFolderTest;

TEST_F(EditorKeysTest, ArrowKeysMoveByThePlaceOnTheForm) {
    struct Case {
        MasterKind kind;
        QString from, text;
        // A selStart of -1 marks a row without a selection, where cursor gives the caret. Rows
        // with a selection leave cursor at 0.
        int selStart, selLen, cursor;  // selection or caret before the key
        Qt::Key key;
        QString to;  // expected focus; equal to `from` when only the caret moves
    };
    // Right leaves a box when its whole text is selected or the caret stands at the end, trailing
    // blanks not counted: in "主库 " caret 2 is enough. Left leaves at caret 0 without a selection.
    // Up and Down leave from any caret position and wrap between the first and last box. Where
    // there is no neighbour the focus stays, as in the unit editor.
    const QVector<Case> cases{
        {MasterKind::Warehouse, "txtckmc", "主库", 0, 2, 0, Qt::Key_Right, "txtpysz"},
        {MasterKind::Warehouse, "txtckmc", "主库", -1, 0, 1, Qt::Key_Right, "txtckmc"},
        {MasterKind::Warehouse, "txtckmc", "主库 ", -1, 0, 2, Qt::Key_Right, "txtpysz"},
        {MasterKind::Warehouse, "txtpysz", "ZK", -1, 0, 0, Qt::Key_Left, "txtckmc"},
        {MasterKind::Warehouse, "txtpysz", "ZK", 0, 2, 0, Qt::Key_Left, "txtpysz"},
        {MasterKind::Warehouse, "txtckbh", "CK1", -1, 0, 1, Qt::Key_Up, "txtbz"},
        {MasterKind::Warehouse, "txtbz", "x", -1, 0, 1, Qt::Key_Down, "txtckbh"},
        {MasterKind::Warehouse, "txtbz", "", -1, 0, 0, Qt::Key_Left, "txtbz"},
        {MasterKind::Employee, "txtygbh", "YG1", -1, 0, 0, Qt::Key_Down, "txtygmc"},
        {MasterKind::Employee, "txtygbh", "", -1, 0, 0, Qt::Key_Right, "txtygbh"},
        {MasterKind::Department, "txtbmmc", "生产部", 0, 3, 0, Qt::Key_Right, "txtbmbh"},
        {MasterKind::Department, "txtbmmc", "生产部", 0, 3, 0, Qt::Key_Left, "txtbmmc"},
        {MasterKind::Department, "txtbz", "", -1, 0, 0, Qt::Key_Down, "txtbmbh"},
        {MasterKind::Department, "txtbz", "", -1, 0, 0, Qt::Key_Up, "txtbmfzr"},
        {MasterKind::Department, "txtbmfzr", "", -1, 0, 0, Qt::Key_Left, "txtpysz"},
        {MasterKind::Unit, "txtdwmc", "", -1, 0, 0, Qt::Key_Up, "txtdwmc"},
    };
    for (const auto& c : cases) {
        // A new editor for each case keeps the focus and text of one case out of the next.
        SimpleEditor ed(masterKind(c.kind), "Add");
        ed.show();
        // Keyboard focus is given only within an active window.
        QApplication::setActiveWindow(&ed);
        auto* from = ed.findChild<QLineEdit*>(c.from);
        ASSERT_TRUE(from) << c.from;
        EXPECT_EQ(testenv::focusAfterKey(ed, from, {c.text, c.selStart, c.selLen, c.cursor, c.key}), c.to)
            << c.from << " key " << int(c.key);
    }
}

TEST_F(EditorKeysTest, TypingTheNameFillsThePinyinInitials) {
    SimpleEditor ed(masterKind(MasterKind::Department), "Add");
    auto* name = ed.findChild<QLineEdit*>("txtbmmc");
    auto* py = ed.findChild<QLineEdit*>("txtpysz");
    // setText() is enough to trigger the calculation. Each character gives the first letter of its
    // reading: 生 S, 产 C, 部 B.
    name->setText("生产部");
    EXPECT_EQ(py->text(), QString("SCB"));
    py->setText("XX");  // overtyped, until the name changes again
    name->clear();
    EXPECT_TRUE(py->text().isEmpty());
}

TEST_F(EditorKeysTest, EnterFollowsTheTabOrderAndNeverSaves) {
    SimpleEditor ed(masterKind(MasterKind::Department), "Add");
    ed.show();
    QApplication::setActiveWindow(&ed);
    QStringList visited;
    QWidget* w = ed.findChild<QWidget*>("txtbmmc");
    w->setFocus();
    // Four steps are expected. The limit of five ends the loop if the order is wrong, and the
    // break keeps Return from being sent to the OK button, where it would save. This order differs
    // from that of the arrow keys: Right goes from txtbmmc to txtbmbh, Enter to txtbmfzr.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(ed.focusWidget(), Qt::Key_Return);
        visited << ed.focusWidget()->objectName();
        if (visited.last() == "cmdqd") break;
    }
    EXPECT_EQ(visited, QStringList({"txtbmfzr", "txtpysz", "txtbz", "cmdqd"}));
    // The name is still empty, so an attempt to save would have raised a refusal message.
    EXPECT_TRUE(messages.texts().isEmpty());
    auto* name = ed.findChild<QLineEdit*>("txtbmmc");
    name->setText("生产部");
    name->setFocus();
    EXPECT_EQ(name->selectedText(), QString("生产部"));  // focus selects the whole text
}

TEST_F(EditorKeysTest, ShowSimpleEditorSetsTheCaptionAndShowsModally) {
    QString title;
    QVariant editbz;
    // Runs while the editor is shown modally. The title and mode are copied out here, while the
    // dialog exists, and reject() ends the modal call so that showSimpleEditor() returns.
    ui::DialogInterceptor guard([&](QDialog& d) {
        title = d.windowTitle();
        editbz = d.property("Editbz");
        EXPECT_EQ(d.objectName(), QString("frmjbxx_bmgl_edit"));
        d.reject();
    });
    showSimpleEditor(MasterKind::Department, EditMode::NewAdd, 0, nullptr, "部门-新增");
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(title, QString("部门-新增"));
    EXPECT_EQ(editbz.toString(), QString("NewAdd"));  // the public mode keeps its text form
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The unit editor is a window of its own, which task bars list: no dialog of its opener for the
// window manager (a dialog gets the opener as its owner, transient-for, and task bars skip it).
// The other editors stay dialogs of their opener. None offers minimise or maximise.
TEST_F(EditorKeysTest, OnlyTheUnitEditorIsAWindowOfItsOwnInTheTaskBar) {
    const struct {
        MasterKind kind;
        Qt::WindowType type;
    } cases[] = {{MasterKind::Unit, Qt::Window},
                 {MasterKind::Warehouse, Qt::Dialog},
                 {MasterKind::Employee, Qt::Dialog},
                 {MasterKind::Department, Qt::Dialog}};
    QWidget opener;
    opener.show();
    for (const auto& c : cases) {
        SimpleEditor ed(masterKind(c.kind), "Add", 0, &opener);
        SCOPED_TRACE(ed.objectName().toStdString());
        // The opener is the parent in all four cases; what differs is only the window type.
        EXPECT_EQ(ed.parentWidget(), &opener);
        EXPECT_TRUE(ed.isWindow());
        EXPECT_EQ(ed.windowType(), c.type);
        EXPECT_FALSE(ed.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        ed.show();
        // A widget has a window handle only once its native window is created, so this check has
        // to follow show(). The handle's type is what the window system is given.
        ASSERT_NE(ed.windowHandle(), nullptr);
        EXPECT_EQ(ed.windowHandle()->type(), c.type);
        ed.hide();
    }
}

using EditorSaveKeysTest = testenv::LoggedInTest;

TEST_F(EditorSaveKeysTest, EnterOnTheOkButtonSavesAndEscapeDoesNotClose) {
    SimpleEditor ed(masterKind(MasterKind::Unit), "NewAdd");
    ed.show();
    QApplication::setActiveWindow(&ed);
    ed.findChild<QLineEdit*>("txtdwmc")->setText("箱");
    // QDialog closes on Escape by default; the editor has to stay open.
    QTest::keyClick(&ed, Qt::Key_Escape);
    EXPECT_TRUE(ed.isVisible());
    auto* ok = ed.findChild<QPushButton*>("cmdqd");
    // The button is not a default button, so Return presses it only when it has the focus itself.
    ok->setFocus();
    messages.answer(ui::Answer::No);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{kAskAnotherText});
    EXPECT_EQ(ed.result(), int(QDialog::Accepted));
}

TEST_F(EditorSaveKeysTest, EmployeeDepartmentComesOnlyFromThePicker) {
    const auto& employee = masterKind(MasterKind::Employee);
    QString pick = "生产部";
    int shown = 0;
    // Stands in for the picker window and passes its choice through session::XzBmmc. It refers to
    // local variables of this test, so it must not outlive it.
    setDepartmentPicker([&](QWidget*) {
        ++shown;
        session::XzBmmc = pick;
    });
    SimpleEditor ed(employee, "Add");
    // The box is named txtbmmc although its column in ygxxb is ssbm, as the query at the end
    // shows.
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
    EXPECT_EQ(db::ExecSql(session::yearDbPath(), "SELECT ssbm FROM ygxxb")->text("ssbm"), QString("生产部"));
    // Removes the callback before pick and shown go out of scope.
    setDepartmentPicker({});
}

}  // namespace
