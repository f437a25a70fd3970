#pragma once
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include "support/QtPrint.h"
#include "ui/MessageService.h"

namespace testenv {

// A fresh program folder whose data/ holds the two files of a new installation (copies of ones
// created once per build of the tests), session values reset and the message boxes recorded.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programDir() const { return m_dir.path(); }
    QString dataDir() const;
    QString yearDb() const;
    QString accountDb() const;

    // Sets the session values as a login of "system" on the date would (open year).
    void loginAsSystem(const QDate& date = QDate(2024, 3, 15));

    QTemporaryDir m_dir;
    QByteArray m_home;
    ui::MessageRecorder messages;
};

// Logs in through the program's own login (name, password, business date); true when it
// succeeded.
bool login(const QString& name, const QString& password, const QDate& date);
// Records the year of the date as started, through the program's own system start.
bool startYear(const QDate& date);
// Adds a warehouse, employee, department or unit through the program's own master-data store;
// returns the new id (0 when the add was refused).
qint64 addWarehouse(const QString& code, const QString& name);
qint64 addEmployee(const QString& code, const QString& name, const QString& department = {});
qint64 addDepartment(const QString& code, const QString& name);
qint64 addUnit(const QString& name);

// The same with the session of "system" on an open, started year.
class LoggedInTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAsSystem();
    }
};

}  // namespace testenv
