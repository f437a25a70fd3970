#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "support/TestEnv.h"

namespace {

using FileOpsTest = testenv::DataFolderTest;

TEST_F(FileOpsTest, CompactKeepsEveryRowAndTheKey) {
    {
        db::Connection c = db::Connection::open(yearDb());
        db::Transaction t(c, db::TxMode::Write);
        for (int i = 0; i < 2000; ++i) c.exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {QString("U%1").arg(i)});
        t.commit();
        c.exec("DELETE FROM fz_dwb WHERE id % 2 = 0");
    }
    const qint64 before = QFileInfo(yearDb()).size();
    db::files::compact(yearDb());
    EXPECT_LT(QFileInfo(yearDb()).size(), before);
    db::Connection c = db::Connection::open(yearDb());
    EXPECT_EQ(c.scalar("SELECT count(*) FROM fz_dwb").toInt(), 1000);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM xtglb").toInt(), 1);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files).size(), 2);
}

TEST_F(FileOpsTest, ExportCopyRefusesAnExistingTargetAndCleansUpAFailure) {
    EXPECT_THROW(db::files::exportCopy(yearDb(), accountDb()), db::DbError);
    EXPECT_THROW(db::files::exportCopy(dataDir() + "/missing.mdb", dataDir() + "/x.mdb"), db::DbError);
    EXPECT_FALSE(QFile::exists(dataDir() + "/x.mdb"));
    db::files::exportCopy(accountDb(), dataDir() + "/copy.mdb");
    EXPECT_EQ(db::Connection::open(dataDir() + "/copy.mdb").scalar("SELECT user FROM czyb").toString(),
              QString("system"));
}

TEST_F(FileOpsTest, CopyAndReplace) {
    const QString aside = dataDir() + "/aside.mdb";
    db::files::copy(yearDb(), aside);
    EXPECT_THROW(db::files::copy(yearDb(), aside), db::DbError);
    db::Connection::open(yearDb()).exec("DELETE FROM xtglb");
    db::files::replace(aside, yearDb());
    EXPECT_FALSE(QFile::exists(aside));
    EXPECT_EQ(db::Connection::open(yearDb()).scalar("SELECT count(*) FROM xtglb").toInt(), 1);
}

}  // namespace
