/*
 * Checks how a login date selects the database file, the accounting year and the open-year flag
 * from the CountInfo rows of the account database. Each test records its rows, if it needs some,
 * and then compares the choice for a list of dates, mostly at the edges of the recorded periods.
 * An accepted date leads either to an archive with flag 0 or to the current year database with
 * flag 1.
 */
#include <gtest/gtest.h>

#include "app/YearChoice.h"
#include "db/Connection.h"
#include "support/TestEnv.h"

namespace {

// In these tests a closed year has bz 1 and an archive name, the open one bz 0 and the end date
// 2199-01-01.
struct YearRow {
    int year;
    const char* begin;
    const char* end;
    int bz;
    const char* bak;  // nullptr: never closed
};

// For a refused date only ok and the message are compared; the other fields are placeholders.
struct Case {
    const char* date;
    bool ok;
    const char* file;
    int countYear;
    int openYearFlag;
};

class YearChoiceTest : public testenv::DataFolderTest {
protected:
    // Inserts in the order given, which matters where periods overlap. A null bak is stored as SQL
    // NULL, not as an empty string.
    void record(std::initializer_list<YearRow> rows) {
        db::Connection c = db::Connection::open(accountDb());
        for (const YearRow& r : rows)
            c.exec("INSERT INTO CountInfo (year, BeginDate, EndDate, bz, BakDataName) VALUES (?, ?, ?, ?, ?)",
                   {r.year, QString(r.begin), QString(r.end), r.bz, r.bak ? QVariant(QString(r.bak)) : QVariant()});
    }
    void check(std::initializer_list<Case> cases) {
        for (const Case& k : cases) {
            const QDate d = QDate::fromString(k.date, "yyyy-MM-dd");
            const app::YearChoice c = app::chooseYear(accountDb(), d);
            SCOPED_TRACE(k.date);
            EXPECT_EQ(c.ok, k.ok);
            if (!k.ok) {
                EXPECT_EQ(c.message, QString("该登录日期无效，无法登录！"));
                continue;
            }
            EXPECT_EQ(c.dbFileName, QString(k.file));
            EXPECT_EQ(c.countYear, k.countYear);
            EXPECT_EQ(c.openYearFlag, k.openYearFlag);
        }
    }
};

// Without rows there is no period to violate, so even dates from 2199 on are accepted, with year
// 0.
TEST_F(YearChoiceTest, NoYearRecordedOpensTheYearDatabaseForEveryDate) {
    check({{"2024-03-01", true, "qh_ckgl.mdb", 0, 1},
           {"1900-01-01", true, "qh_ckgl.mdb", 0, 1},
           {"2199-01-01", true, "qh_ckgl.mdb", 0, 1},
           {"2300-06-30", true, "qh_ckgl.mdb", 0, 1}});
}

TEST_F(YearChoiceTest, ClosedYearGapsAndTheOpenYear) {
    // A closed period includes both its ends, while the open one includes its first day but not
    // its end date. In the gap between them the date's own year decides: 2024-01-01 gives
    // bak2024.mdb, although no row stores that name.
    record({{2023, "2023-01-03", "2023-12-30", 1, "bak2023.mdb"},
            {2024, "2024-01-02", "2199-01-01", 0, nullptr}});
    check({{"2023-06-01", true, "bak2023.mdb", 2023, 0},   // inside the closed year
           {"2023-01-03", true, "bak2023.mdb", 2023, 0},   // its first day
           {"2023-12-30", true, "bak2023.mdb", 2023, 0},   // its last day
           {"2023-12-31", true, "bak2023.mdb", 2023, 0},   // gap after it
           {"2024-01-01", true, "bak2024.mdb", 2024, 0},   // gap: a year never closed
           {"2024-01-02", true, "qh_ckgl.mdb", 2024, 1},
           {"2024-03-01", true, "qh_ckgl.mdb", 2024, 1},
           {"2198-12-31", true, "qh_ckgl.mdb", 2024, 1},
           {"2199-01-01", false, "", 0, 0},                // the open year's end is refused
           {"2250-01-01", false, "", 0, 0},
           {"2023-01-02", false, "", 0, 0},                // before the first year
           {"2022-12-31", false, "", 0, 0}});
}

TEST_F(YearChoiceTest, AfterTheLastClosedYearOpensTheYearDatabaseUnderThatYear) {
    record({{2023, "2023-01-03", "2023-12-30", 1, "bak2023.mdb"}});
    // 2024-01-05 lies past the only row, so the current file opens, but countYear stays 2023 and
    // does not follow the date.
    check({{"2024-01-05", true, "qh_ckgl.mdb", 2023, 1},
           {"2023-07-01", true, "bak2023.mdb", 2023, 0}});
}

TEST_F(YearChoiceTest, ArchiveNameIsTakenAsStoredAndTheFirstMatchingRowWins) {
    // The periods overlap from 2022-06-01 to 2022-12-31. 2022-08-01 fits both and takes the row
    // inserted first, with its upper-case file name unchanged; 2023-02-01 fits only the second.
    record({{2022, "2022-01-01", "2022-12-31", 1, "BAK2022.MDB"},
            {2023, "2022-06-01", "2199-01-01", 0, nullptr}});
    check({{"2022-08-01", true, "BAK2022.MDB", 2022, 0},
           {"2023-02-01", true, "qh_ckgl.mdb", 2023, 1}});
}

TEST_F(YearChoiceTest, UnreadableCountInfoCountsAsTheOpenYear) {
    {
        db::Connection c = db::Connection::open(accountDb());
        c.exec("DROP TABLE CountInfo");
    }
    check({{"2024-03-01", true, "qh_ckgl.mdb", 0, 1}});
    db::Connection::closeAllPools();
    // An account database that does not exist gives the same result as a missing table: the login
    // date is accepted and the current year database chosen.
    const app::YearChoice missing = app::chooseYear(dataDir() + "/none.mdb", QDate(2024, 1, 1));
    EXPECT_TRUE(missing.ok);
    EXPECT_EQ(missing.dbFileName, QString("qh_ckgl.mdb"));
    EXPECT_EQ(missing.openYearFlag, 1);
}

}  // namespace
