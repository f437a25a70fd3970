/*
 * Drives line edits in a real dialog with synthetic key events to fix how Enter, arrows, Escape,
 * focus colour, numeric filtering and length limits act together. The fixture builds the dialog, a
 * test then sets what it needs on single widgets, and open() installs the behaviour, shows the
 * window and puts focus in the first box. From there each key goes to a widget, and the test reads
 * back the focus, the text or the dialog's result. The filter and the counting functions are also
 * called directly, without a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "support/QtPrint.h"
#include "ui/TextBoxBehaviour.h"

namespace {

// The filter gets the key code, the caret and the text as it stands before the key, and returns
// the key to let it through or 0 to swallow it. A minus needs caret 0 and a text without one: at 0
// it passes in "12" but not in "-12". A point needs a text without a point, wherever the caret is.
// Control codes such as 8, 13 and 27 pass.
TEST(NumKeyFilter, KeepsDigitsOnePointAndALeadingMinus) {
    struct {
        int key;
        int caret;
        const char* text;
        bool passes;
    } cases[] = {
        {'5', 0, "", true},     {'0', 3, "12.", true},   {8, 2, "12", true},     {13, 0, "", true},
        {27, 1, "1", true},     {'a', 0, "", false},     {' ', 0, "1", false},   {',', 1, "1", false},
        {'+', 0, "", false},    {'-', 0, "12", true},    {'-', 1, "12", false},  {'-', 0, "-12", false},
        {'-', 2, "-12", false}, {'.', 2, "12", true},    {'.', 1, "1.5", false}, {'.', 0, " 1.5 ", false},
        {'.', 0, "", true},     {'9', 0, "-", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(1, char(k.key)) + " in '" + k.text + "' at " + std::to_string(k.caret));
        EXPECT_EQ(ui::NumKeyFilter(k.key, k.caret, k.text), k.passes ? k.key : 0);
    }
}

// The key code is changed in place: 13 becomes 0, which marks it as used up, and any other code
// tested stays as it was.
TEST(EnterToTab, ChangesOnlyEnter) {
    int key = 13;
    ui::EnterToTab(key, nullptr);
    EXPECT_EQ(key, 0);
    key = 'a';
    ui::EnterToTab(key, nullptr);
    EXPECT_EQ(key, 'a');
}

// An editor with a text box, a numeric box, a combo box, another text box and OK.
class TextBoxBehaviourTest : public ::testing::Test {
protected:
    // Qt chains widgets for Tab in the order they are created, so txtbz is made after the combo
    // box to follow it. The tests that move by Enter or arrows depend on this order.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&dialog);
        for (const char* n : {"txta", "txtsl"}) {
            auto* e = new QLineEdit(&dialog);
            e->setObjectName(n);
            layout->addWidget(e);
        }
        auto* combo = new QComboBox(&dialog);
        combo->setObjectName("cbock");
        combo->addItems({"一号库", "二号库"});
        layout->addWidget(combo);
        auto* c = new QLineEdit(&dialog);
        c->setObjectName("txtbz");
        layout->addWidget(c);
        ok = new QPushButton("确定(&O)", &dialog);
        ok->setObjectName("cmdqd");
        layout->addWidget(ok);
        // Accepting the dialog makes a press of OK visible to the tests, through the result and
        // the closed window.
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        a = edit("txta");
        num = edit("txtsl");
        bz = edit("txtbz");
        ui::setNumericField(num);
    }
    // Per-widget settings may be made before this call. The window must be active before the focus
    // is set, because QApplication::focusWidget() reports nothing for an inactive one.
    void open(const ui::TextBoxOptions& o = {}) {
        ui::installTextBoxBehaviour(&dialog, o);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        a->setFocus();
    }
    QLineEdit* edit(const char* n) { return dialog.findChild<QLineEdit*>(n); }
    QWidget* focus() { return QApplication::focusWidget(); }

    QDialog dialog;
    QPushButton* ok = nullptr;
    QLineEdit *a = nullptr, *num = nullptr, *bz = nullptr;
};

TEST_F(TextBoxBehaviourTest, EnterMovesToTheNextFieldAndNeverPressesOk) {
    open();
    // A push button in a QDialog starts as auto-default, and Enter in a line edit would then click
    // it.
    EXPECT_FALSE(ok->autoDefault());
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(focus(), num);
    QTest::keyClick(num, Qt::Key_Enter);
    EXPECT_EQ(focus(), dialog.findChild<QComboBox*>("cbock"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), bz);
    EXPECT_TRUE(a->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    QTest::keyClick(bz, Qt::Key_Return);
    EXPECT_EQ(focus(), ok);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(ok, Qt::Key_Return);  // Enter on the focused button clicks it
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(TextBoxBehaviourTest, FocusedBoxIsCyanWithItsTextSelected) {
    bz->setText("备注文字");
    open();
    // The normal colour comes from the application's palette, since the first box already has
    // focus here and its own palette is cyan.
    const QColor normal = QApplication::palette(a).color(QPalette::Base);
    EXPECT_EQ(a->palette().color(QPalette::Base), QColor(0, 255, 255));
    bz->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(a->palette().color(QPalette::Base), normal);
    EXPECT_EQ(bz->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(bz->selectedText(), QString("备注文字"));
    // The key replaces the selection, so "x" alone remains.
    QTest::keyClicks(bz, "x");
    EXPECT_EQ(bz->text(), QString("x"));
}

TEST_F(TextBoxBehaviourTest, NumericBoxFiltersTypedKeysButNotPastedText) {
    open();
    num->setFocus();
    // The letter, the comma, the second point and the space are dropped, leaving 1, 2, ".", 3 and
    // 4.
    QTest::keyClicks(num, "1a2,.3.4 ");
    EXPECT_EQ(num->text(), QString("12.34"));
    num->setCursorPosition(2);
    QTest::keyClicks(num, "-");
    EXPECT_EQ(num->text(), QString("12.34"));
    num->setCursorPosition(0);
    QTest::keyClicks(num, "-");
    EXPECT_EQ(num->text(), QString("-12.34"));
    num->setCursorPosition(0);
    QTest::keyClicks(num, "-");
    EXPECT_EQ(num->text(), QString("-12.34"));
    // Whole text selected (as on entering the box): the point is still refused.
    num->selectAll();
    // The filter looks at the whole text, not at what would remain once the selection is replaced,
    // so the point in "-12.34" still counts.
    QTest::keyClicks(num, ".");
    EXPECT_EQ(num->text(), QString("-12.34"));
    QTest::keyClick(num, Qt::Key_Backspace);
    EXPECT_TRUE(num->text().isEmpty());

    // Only key presses are filtered, so code that reads a numeric box must be ready for text that
    // is not a number.
    QApplication::clipboard()->setText("ab");
    QTest::keyClick(num, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(num->text(), QString("ab"));
    // A plain text box takes anything.
    a->setFocus();
    QTest::keyClicks(a, "a-.");
    EXPECT_EQ(a->text(), QString("a-."));
}

TEST_F(TextBoxBehaviourTest, ArrowKeysMoveBetweenFieldsWhereAsked) {
    ui::TextBoxOptions o;
    o.arrowKeys = true;
    open(o);
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_EQ(focus(), num);
    QTest::keyClick(num, Qt::Key_Up);
    EXPECT_EQ(focus(), a);
}

TEST_F(TextBoxBehaviourTest, ArrowKeysStayInTheBoxByDefault) {
    open();
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_EQ(focus(), a);
}

TEST_F(TextBoxBehaviourTest, OwnEnterActionAndEscape) {
    ui::TextBoxOptions o;
    o.escapeCloses = false;
    int runs = 0;
    // The action takes the place of the move to the next field. It holds a reference to the local
    // counter, and is removed below while the counter still exists.
    ui::setEnterAction(num, [&] { ++runs; });
    open(o);
    num->setFocus();
    QTest::keyClick(num, Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(focus(), num);
    QTest::keyClick(num, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    // A null action brings back the ordinary move on Enter.
    ui::setEnterAction(num, nullptr);
    QTest::keyClick(num, Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(focus(), dialog.findChild<QComboBox*>("cbock"));
}

// ---- length limits in characters

const QString kExtB = QString::fromUtf8("\xF0\xA0\x80\x80");    // 𠀀, U+20000
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // 😀, U+1F600

TEST(CharLimit, CountsAndCutsWholeCharacters) {
    // Four characters but six UTF-16 units (1 + 2 + 1 + 2), so QString::size() would give a
    // different count. Keeping two characters keeps three units.
    const QString mixed = "a" + kExtB + "中" + kEmoji;
    EXPECT_EQ(ui::charCount(mixed), 4);
    EXPECT_EQ(ui::charCount(QString()), 0);
    struct Case { int chars; QString kept; };
    const Case cases[] = {{0, ""}, {1, "a"}, {2, "a" + kExtB}, {3, "a" + kExtB + "中"},
                          {4, mixed}, {9, mixed}, {-1, ""}};
    for (const Case& c : cases) EXPECT_EQ(ui::leftChars(mixed, c.chars), c.kept) << c.chars;
}

// A box of 3 characters, and where a text typed, pasted or set into it ends up.
TEST(CharLimit, ABoxTakesItsLimitInCharactersAndNeverHalfOfOne) {
    struct Case {
        const char* what;
        QString before;
        int cursor;
        QString inserted;
        QString after;
    };
    // Cursor positions are in UTF-16 units, so 4 is the end of "ab" plus one wide character. A
    // full box loses the end of the insertion, never its old text: "ab" has room for one more, so
    // only the "x" of the three inserted characters goes in.
    const Case cases[] = {
        {"typed to the limit", "ab", 2, kExtB, "ab" + kExtB},
        {"typed past the limit", "ab" + kExtB, 4, "c", "ab" + kExtB},
        {"emoji past the limit", "abc", 3, kEmoji, "abc"},
        {"pasted, cut to fit", "", 0, kEmoji + kExtB + kEmoji + "x", kEmoji + kExtB + kEmoji},
        {"pasted between, the rest kept", "ab", 1, "x" + kExtB + "y", "axb"},
        {"pasted between, wide characters", "a" + kEmoji, 1, kExtB + kExtB, "a" + kExtB + kEmoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        ui::setMaxChars(&box, 3);
        box.setText(c.before);
        box.setCursorPosition(c.cursor);
        box.insert(c.inserted);
        EXPECT_EQ(box.text(), c.after);
        EXPECT_LE(ui::charCount(box.text()), 3);
    }

    QLineEdit box;
    ui::setMaxChars(&box, 2);
    EXPECT_EQ(ui::maxChars(&box), 2);
    EXPECT_EQ(box.maxLength(), 4) << "room for two characters of two UTF-16 units";
    box.setText(kEmoji + kExtB + "z");  // set from code
    EXPECT_EQ(box.text(), kEmoji + kExtB);
    // Lowering the limit cuts the text already in the box at once.
    ui::setMaxChars(&box, 1);
    EXPECT_EQ(box.text(), kEmoji);
    QLineEdit plain;
    // -1 means that no character limit was set.
    EXPECT_EQ(ui::maxChars(&plain), -1);
}

TEST_F(TextBoxBehaviourTest, TypedCharactersCountOneAndStayWhole) {
    ui::setMaxChars(bz, 2);
    open();
    bz->setFocus();
    // Both UTF-16 units must arrive in one key event, so the event is built by hand with the
    // character as its text. The third event finds two characters in the box and adds nothing.
    QKeyEvent extB(QEvent::KeyPress, 0, Qt::NoModifier, kExtB);
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, kEmoji);
    QCoreApplication::sendEvent(bz, &extB);
    QCoreApplication::sendEvent(bz, &emoji);
    QCoreApplication::sendEvent(bz, &extB);
    EXPECT_EQ(bz->text(), kExtB + kEmoji);
}

TEST_F(TextBoxBehaviourTest, QtsOwnLengthLimitNeverLeavesHalfACharacter) {
    // No character limit is set here, so this stays a limit in units. "xy" plus a wide character
    // needs four units; cutting at three would split the pair, so the whole character is dropped.
    // "1" plus an emoji is exactly three and fits.
    a->setMaxLength(3);  // in UTF-16 units, as a window may set it
    open();
    QTest::keyClicks(a, "xy");
    QKeyEvent extB(QEvent::KeyPress, 0, Qt::NoModifier, kExtB);
    QCoreApplication::sendEvent(a, &extB);
    EXPECT_EQ(a->text(), QString("xy"));
    a->setText("12" + kEmoji);
    EXPECT_EQ(a->text(), QString("12"));
    a->setText("1" + kEmoji);
    EXPECT_EQ(a->text(), "1" + kEmoji);
    EXPECT_EQ(a->maxLength(), 3);
}

}  // namespace
