// A date typed into a picker as it is shown, whichever way the picker took the focus; the picker
// stays one stop of the Tab order and keeps its arrow keys and calendar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <initializer_list>

#include "ui/DatePicker.h"
#include "ui/TextBoxBehaviour.h"

namespace {

using ui::DateTyping;

QDate typedDate(const char* keys, const QDate& from, const QDate& min, const QDate& max,
                DateTyping::Part* part = nullptr) {
    DateTyping t(from, min, max);
    for (const QChar c : QString::fromUtf8(keys)) t.type(c);
    if (part) *part = t.part();
    return t.date();
}

TEST(DateTyping, FillsYearMonthAndDayInTurnAndKeepsWhatIsNotTyped) {
    const QDate from(2025, 3, 20), min(1753, 1, 1), max(9998, 12, 31);
    struct {
        const char* keys;
        QDate date;  // invalid: no date yet
        DateTyping::Part part;
    } cases[] = {
        {"2024-12-31", {2024, 12, 31}, DateTyping::Done},
        {"2024-1-5", {2024, 1, 5}, DateTyping::Done},
        {"20241231", {2024, 12, 31}, DateTyping::Done},
        {"2024/1/5", {2024, 1, 5}, DateTyping::Done},
        {"2024.12.31", {2024, 12, 31}, DateTyping::Done},
        // The parts not typed keep those of the start; a one-digit month or day may get a second.
        {"2024", {2024, 3, 20}, DateTyping::Month},
        {"2024-1", {2024, 1, 20}, DateTyping::Month},
        {"2024-1-", {2024, 1, 20}, DateTyping::Day},
        {"2024-12-3", {2024, 12, 3}, DateTyping::Day},
        // A month from 2 and a day from 4 take one digit.
        {"202449", {2024, 4, 9}, DateTyping::Done},
        // Out of the calendar: the nearest day of it.
        {"20240230", {2024, 2, 29}, DateTyping::Done},
        {"20230229", {2023, 2, 28}, DateTyping::Done},
        {"20241305", {2024, 12, 5}, DateTyping::Done},
        {"20240000", {2024, 1, 1}, DateTyping::Done},
        // Separators with no digit before them, keys after the day and other characters change nothing.
        {"-/.2024--12..31", {2024, 12, 31}, DateTyping::Done},
        {"2024123199-5", {2024, 12, 31}, DateTyping::Done},
        {"a 2024x", {2024, 3, 20}, DateTyping::Month},
        // A year short of four digits: none while typed, the start's once ended.
        {"202", {}, DateTyping::Year},
        {"24-6-7", {2025, 6, 7}, DateTyping::Done},
        // No year of the range starts with 12: the 2, 3 and 4 are refused.
        {"1234", {}, DateTyping::Year},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        DateTyping::Part part;
        EXPECT_EQ(typedDate(c.keys, from, min, max, &part), c.date);
        EXPECT_EQ(part, c.part);
    }
}

TEST(DateTyping, StaysInsideTheRange) {
    const QDate min(2024, 3, 1), max(2024, 12, 31), from(2024, 6, 15);
    EXPECT_EQ(typedDate("20240115", from, min, max), min);
    EXPECT_EQ(typedDate("2024-12-31", from, min, max), max);
    EXPECT_EQ(typedDate("2025", from, min, max), QDate()) << "the year's last digit is refused";
    EXPECT_EQ(typedDate("2025-7-1", from, min, max), QDate(2024, 7, 1)) << "the short year ended keeps the start's";
}

// A window with a box before the picker and one after it, as the program's windows have them.
class DatePickerTest : public ::testing::Test {
protected:
    enum class Entry { Tab, Backtab, Enter, Click };

    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        before->setObjectName("txtbefore");
        picker = new ui::DatePicker(&window);
        picker->setObjectName("dtpdate");
        picker->setDateRange(QDate(1753, 1, 1), QDate(9998, 12, 31));
        after = new QLineEdit(&window);
        after->setObjectName("txtafter");
        for (QWidget* w : std::initializer_list<QWidget*>{before, picker, after}) layout->addWidget(w);
        ui::installTextBoxBehaviour(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QLineEdit* edit() const { return picker->findChild<QLineEdit*>(); }

    // Moves the focus into the picker as a user does; a click lands on the day.
    void enter(Entry how) {
        picker->setDate(QDate(2025, 3, 20));
        switch (how) {
        case Entry::Tab:
        case Entry::Enter:
            before->setFocus();
            QTest::keyClick(QApplication::focusWidget(), how == Entry::Tab ? Qt::Key_Tab : Qt::Key_Return);
            break;
        case Entry::Backtab:
            after->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            break;
        case Entry::Click: {
            before->setFocus();
            const QRect r = edit()->rect();
            QTest::mouseClick(edit(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
            QApplication::processEvents();
            break;
        }
        }
        ASSERT_EQ(QApplication::focusWidget(), picker);
    }

    static void type(const char* keys) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(keys)); }

    QWidget window;
    QLineEdit* before = nullptr;
    ui::DatePicker* picker = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(DatePickerTest, ADateTypedFromItsStartFillsThePickerHoweverItTookTheFocus) {
    const std::pair<Entry, const char*> entries[] = {
        {Entry::Tab, "Tab"}, {Entry::Backtab, "Shift+Tab"}, {Entry::Enter, "Enter"}, {Entry::Click, "click"}};
    const std::pair<const char*, QDate> forms[] = {
        {"2024-12-31", {2024, 12, 31}}, {"2024-1-5", {2024, 1, 5}}, {"20241231", {2024, 12, 31}},
        {"20240101", {2024, 1, 1}},     {"2024-12-31-9", {2024, 12, 31}}};
    for (const auto& [how, entryName] : entries) {
        for (const auto& [keys, date] : forms) {
            SCOPED_TRACE(std::string(entryName) + ": " + keys);
            enter(how);
            type(keys);
            EXPECT_EQ(picker->date(), date);
            EXPECT_EQ(QApplication::focusWidget(), picker) << "no typed key leaves the picker";
            EXPECT_EQ(before->text() + after->text(), QString());
            EXPECT_EQ(edit()->text(), date.toString("yyyy-MM-dd"));
            // Enter and Tab leave it, the date kept.
            QTest::keyClick(QApplication::focusWidget(), how == Entry::Enter ? Qt::Key_Return : Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), after);
            EXPECT_EQ(picker->date(), date);
        }
    }
}

TEST_F(DatePickerTest, APartTypedYearLeavesTheDateAsItWas) {
    enter(Entry::Tab);
    type("202");
    EXPECT_EQ(edit()->text(), QString("202-03-20")) << "the digits typed are shown";
    EXPECT_EQ(picker->date(), QDate(2025, 3, 20));
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(picker->date(), QDate(2025, 3, 20));
    EXPECT_EQ(edit()->text(), QString("2025-03-20"));
}

TEST_F(DatePickerTest, ArrowKeysStillWorkAndTypingGoesOnAtThePartTheyLeave) {
    enter(Entry::Tab);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(2026, 3, 20)) << "Up steps the year";
    type("2024");
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(2024, 4, 20)) << "after the year the month is the part";
    type("5");
    EXPECT_EQ(picker->date(), QDate(2024, 5, 20));
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->date(), QDate(2024, 5, 19));
    // Right walks from the year into the month; typed digits go there.
    enter(Entry::Tab);
    for (int i = 0; i < 5; ++i) QTest::keyClick(picker, Qt::Key_Right);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::MonthSection);
    type("7");
    EXPECT_EQ(picker->date(), QDate(2025, 7, 20));
    for (int i = 0; i < 5; ++i) QTest::keyClick(picker, Qt::Key_Left);
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::YearSection);
    type("2023");
    EXPECT_EQ(picker->date(), QDate(2023, 7, 20));
    EXPECT_EQ(QApplication::focusWidget(), picker);
}

TEST_F(DatePickerTest, TheCalendarStillChoosesADateAndTypingStartsAtTheYearAfterIt) {
    enter(Entry::Tab);
    const QRect r = picker->rect();
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->isVisible(); }));
    EXPECT_EQ(picker->date(), QDate(2025, 3, 21));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == picker; }));
    type("2024-1-5");
    EXPECT_EQ(picker->date(), QDate(2024, 1, 5));
}

}  // namespace
