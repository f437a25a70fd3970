#include <gtest/gtest.h>

#include "app/Login.h"
#include "core/Session.h"
#include "app/YearOps.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "support/TestEnv.h"

namespace {

using YearLoginTest = testenv::DataFolderTest;

// A login on a date of a closed year works on that year's archive, in closed-year mode; a
// later date works on the year database again.
TEST_F(YearLoginTest, ClosedYearLoginOpensTheArchiveAndReopenBringsTheDocumentsBack) {
    ASSERT_TRUE(app::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
    db::Connection::open(yearDb()).exec(
        "INSERT INTO cgb (djh, autodjh, ywrq, hjje, djlx) VALUES ('CGJH-2024-0105-00001', "
        "'CGJH-2024-0105-00001', '2024-01-05', 12.5, 1)");
    ASSERT_TRUE(app::YearClose(dataDir()).run(QDate(2024, 12, 31), 2024, true).done());

    struct Case { QDate date; QString file; short open; int cgbRows; } cases[] = {
        {QDate(2024, 6, 1), "bak2024.mdb", 0, 1},
        {QDate(2025, 1, 2), "qh_ckgl.mdb", 1, 0},
    };
    for (const auto& c : cases) {
        session::reset();
        const app::LoginOutcome out = app::performLogin("system", "", c.date);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(session::DbFileName, c.file);
        EXPECT_EQ(session::OpenYearFlag, c.open);
        EXPECT_EQ(session::CountYear, 2024);
        auto rs = db::ExecSql("SELECT count(*) FROM cgb");
        ASSERT_TRUE(rs.has_value());
        EXPECT_EQ(rs->value(0).toInt(), c.cgbRows);
    }

    ASSERT_TRUE(app::YearReopen(dataDir()).run(2024, false, "qh_ckgl.mdb").done());
    session::reset();
    ASSERT_TRUE(app::performLogin("system", "", QDate(2024, 6, 1)).ok);
    EXPECT_EQ(session::DbFileName, QString("qh_ckgl.mdb"));
    EXPECT_EQ(session::OpenYearFlag, 1);
    EXPECT_EQ(session::QybzFlag, 1);
    EXPECT_EQ(db::ExecSql("SELECT count(*) FROM cgb")->value(0).toInt(), 1);
}

}  // namespace
