/*
 * Checks the databases a new data folder starts with and the upkeep of their schema. The fixture
 * supplies the folder, so the tests open the account and year files through db::Connection without
 * creating them first. They look at encryption and factory rows, table names, the refusal to
 * rebuild half an installation, case-blind unique columns and the repair of dropped indexes.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Password.h"
#include "db/Schema.h"
#include "support/TestEnv.h"

namespace {

using SchemaTest = testenv::DataFolderTest;

TEST_F(SchemaTest, FirstInstallationCreatesBothEncryptedFilesWithFactoryRows) {
    for (const QString& path : {accountDb(), yearDb()}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // A plain SQLite file starts with this text in its first 16 bytes, so its absence shows
        // that the header is encrypted too.
        EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    }
    db::Connection acc = db::Connection::open(accountDb());
    db::Recordset op = acc.query("SELECT * FROM czyb");
    ASSERT_EQ(op.recordCount(), 1);
    EXPECT_EQ(op.text("user"), QString("system"));
    EXPECT_TRUE(db::PwdCheck(op.text("password"), "system", ""));
    // The wrong password must fail as well, or a check that accepts everything would pass the line
    // above.
    EXPECT_FALSE(db::PwdCheck(op.text("password"), "system", "x"));
    EXPECT_EQ(acc.scalar("SELECT count(*) FROM edition").toInt(), 1);
    db::Connection year = db::Connection::open(yearDb());
    EXPECT_EQ(year.scalar("SELECT count(*) FROM xtglb").toInt(), 1);
    EXPECT_EQ(year.scalar("SELECT qybz FROM xtglb").toInt(), 0);
}

TEST_F(SchemaTest, EveryTableExists) {
    db::Connection year = db::Connection::open(yearDb());
    const char* tables[] = {"xtglb", "GridSet", "Reportset", "Report", "ckglb", "ygxxb", "bmxxb",
                            "fz_dwb", "spxxb_lb", "wldwb_lb", "spxxb", "wldwb", "cgb", "cgb_mx",
                            "ckglb_mx", "temp_mx", "xsb", "xsb_mx", "qckcb", "qcjhb", "scb",
                            "scb_mx", "lyb", "lyb_mx", "jhb", "jhb_mx", "bsbyb", "bsbyb_mx",
                            "ckdbb", "ckdbb_mx", "czb", "czqb_mx", "czhb_mx", "pdb", "pdb_mx", "qckb"};
    for (const char* t : tables)
        EXPECT_EQ(year.scalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?",
                              {QString(t)}).toInt(), 1) << t;
    db::Connection acc = db::Connection::open(accountDb());
    for (const char* t : {"czyb", "CountInfo", "edition"})
        EXPECT_EQ(acc.scalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?",
                             {QString(t)}).toInt(), 1) << t;
}

TEST_F(SchemaTest, ASingleMissingFileIsNeverRecreated) {
    // A pooled connection would keep the account file open while it is removed.
    db::Connection::closeAllPools();
    ASSERT_TRUE(QFile::remove(accountDb()));
    EXPECT_FALSE(db::ensureDatabases(dataDir()));
    EXPECT_FALSE(QFile::exists(accountDb()));
    // Opening must fail instead of creating an empty file, which is what SQLite does by default.
    EXPECT_THROW(db::Connection::open(accountDb()), db::DbError);
}

TEST_F(SchemaTest, UniqueCodesAndDocumentNumbersIgnoreCase) {
    db::Connection c = db::Connection::open(yearDb());
    c.exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')");
    try {
        c.exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('ck0001', '二号库')");
        FAIL() << "duplicate code accepted";
    } catch (const db::DbError& e) {
        // Tells a refused duplicate from other database errors, such as a misspelt column.
        EXPECT_TRUE(e.isConstraint());
    }
    c.exec("INSERT INTO cgb (djh, autodjh) VALUES ('CGJH-2024-0315-00001', 'CGJH-2024-0315-00001')");
    // Leaves out autodjh, so only djh can clash with the row above.
    EXPECT_THROW(c.exec("INSERT INTO cgb (djh) VALUES ('cgjh-2024-0315-00001')"), db::DbError);
}

// A file made before an index was added gains it (its rows kept), and only the missing ones.
TEST_F(SchemaTest, AFileOfAnEarlierBuildGainsTheIndexesAddedSince) {
    db::Connection c = db::Connection::open(yearDb());
    c.exec("INSERT INTO cgb (djh, autodjh) VALUES ('CGJH-2024-0115-00001', 'CGJH-2024-0115-00001')");
    // Lists the indexes by name in a fixed order, so two states compare as strings. Indexes that
    // SQLite makes itself for UNIQUE or PRIMARY KEY have NULL in sql and are left out.
    const auto indexes = [&] {
        return c.scalar("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'index' "
                        "AND sql IS NOT NULL ORDER BY name)").toString();
    };
    const QString all = indexes();
    ASSERT_TRUE(all.contains("ix_cgb_numberday"));
    c.exec("DROP INDEX ix_cgb_numberday");
    c.exec("DROP INDEX ix_xsb_ywrq");
    db::addMissingIndexes(c, "year");
    EXPECT_EQ(indexes(), all);
    // INDEXED BY makes the query fail if the index is missing or unusable. In the 20-character
    // number, the 16th character from the end is the dash after CGJH, and 11 characters from there
    // give "-2024-0115-".
    EXPECT_EQ(c.scalar("SELECT count(*) FROM cgb INDEXED BY ix_cgb_numberday "
                       "WHERE substr(autodjh, -16, 11) = '-2024-0115-'").toInt(), 1);
    // With none missing, the schema is not touched.
    const int version = c.scalar("PRAGMA schema_version").toInt();
    // SQLite raises schema_version with every schema change, so dropping and rebuilding an index
    // would show here even though the names stay equal.
    db::addMissingIndexes(c, "year");
    EXPECT_EQ(c.scalar("PRAGMA schema_version").toInt(), version);
}

}  // namespace
