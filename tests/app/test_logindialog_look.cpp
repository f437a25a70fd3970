/*
 * Shows the login dialog and checks what the user sees in it: a star for each password character,
 * the date as year-month-day, and Chinese month names in the calendar.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/LoginDialog.h"
#include "support/TestEnv.h"

namespace {

using LoginDialogLook = testenv::DataFolderTest;

TEST_F(LoginDialogLook, PasswordShowsAStarPerCharacterAndTheCalendarIsChinese) {
    QApplication::setQuitOnLastWindowClosed(false);
    app::LoginDialog d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* password = d.findChild<QLineEdit*>("txtmm");
    ASSERT_NE(password, nullptr);
    password->setFocus();
    QTest::keyClicks(password, "secret");
    // displayText() is the masked text on the screen, where text() would return "secret" itself.
    EXPECT_EQ(password->displayText(), QString("******"));

    auto* date = d.findChild<QDateEdit*>("dtpdlrq");
    ASSERT_NE(date, nullptr);
    date->setDate(QDate(2024, 3, 15));
    EXPECT_EQ(date->text(), QString("2024-03-15"));
    QCalendarWidget* calendar = date->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->setCurrentPage(2024, 3);
    // Qt gives the calendar's month button this object name.
    EXPECT_EQ(calendar->findChild<QToolButton*>("qt_calendar_monthbutton")->text(), QString("三月"));
}

}  // namespace
