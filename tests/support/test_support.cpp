/*
 * Takes a new installation through login, year start and master data, where the order matters. The
 * first login succeeds before any year is started and leaves QybzFlag at 0; the flag is expected
 * to be 1 after startYear and another login.
 */
#include <gtest/gtest.h>

#include "core/Session.h"
#include "db/ExecSql.h"
#include "support/TestEnv.h"

namespace {

using SupportTest = testenv::DataFolderTest;

// The fixtures reach the program's own login, system start and master-data store.
TEST_F(SupportTest, LogsInStartsAYearAndAddsMasterDataThroughTheProgram) {
    ASSERT_TRUE(testenv::login("system", "", QDate(2024, 3, 15)));
    EXPECT_EQ(session::QybzFlag, 0);
    EXPECT_FALSE(testenv::login("system", "wrong", QDate(2024, 3, 15)));
    ASSERT_TRUE(testenv::startYear(QDate(2024, 3, 15)));
    ASSERT_TRUE(testenv::login("system", "", QDate(2024, 3, 15)));
    EXPECT_EQ(session::QybzFlag, 1);
    EXPECT_EQ(session::CountYear, 2024);

    EXPECT_GT(testenv::addWarehouse("CK0001", "主库"), 0);
    EXPECT_EQ(testenv::addWarehouse("CK0001", "另一库"), 0);  // duplicate code refused
    EXPECT_GT(testenv::addDepartment("BM0001", "生产部"), 0);
    EXPECT_GT(testenv::addEmployee("YG00001", "张三", "生产部"), 0);
    EXPECT_GT(testenv::addUnit("箱"), 0);
    // Reading the row back shows that the employee keeps the department's name as given, not its
    // code.
    auto rs = db::ExecSql(session::yearDbPath(), "SELECT ssbm FROM ygxxb");
    ASSERT_TRUE(rs && rs->recordCount() == 1);
    EXPECT_EQ(rs->text("ssbm"), QString("生产部"));
}

}  // namespace
