/*
 * Exercises whole-file operations on databases and plain files: compacting, exporting, copying,
 * replacing, creating and linking. The first suite works on the databases of a data folder and
 * reads the results back through connections; the second needs only a temporary directory and
 * compares bytes. Apart from the deliberate replacement, an existing target makes the call throw.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "support/TestEnv.h"

namespace {

using FileOpsTest = testenv::DataFolderTest;

TEST_F(FileOpsTest, CompactKeepsEveryRowAndTheKey) {
    {
        // The block gives up this connection before compact works on the same file.
        db::Connection c = db::Connection::open(yearDb());
        db::Transaction t(c, db::TxMode::Write);
        for (int i = 0; i < 2000; ++i) c.exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {QString("U%1").arg(i)});
        t.commit();
        // Removing every second id leaves 1000 of the 2000 rows and half-empty pages. SQLite does
        // not return that space by itself, so the later size check measures what compact did.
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
    // The source is missing here, so the failure must not leave a started target.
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
    // The year file now differs from the copy set aside, so the count of 1 below can only come
    // from the replacement.
    db::Connection::open(yearDb()).exec("DELETE FROM xtglb");
    db::files::replace(aside, yearDb());
    EXPECT_FALSE(QFile::exists(aside));
    EXPECT_EQ(db::Connection::open(yearDb()).scalar("SELECT count(*) FROM xtglb").toInt(), 1);
}

}  // namespace

namespace {

// Gives empty bytes for a file that cannot be opened, the same as for an empty file; absence
// therefore needs its own exists check.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies and new files need no data folder.
TEST(FileCopyTest, CopiesAreWholeAndNeverOverwriteATarget) {
    QTemporaryDir dir;
    const QString src = dir.filePath("src.mdb");
    QByteArray data;
    // The bytes repeat only every 251 positions, which fits no power-of-two block size, so a
    // skipped or misplaced block would show in the comparison.
    for (int i = 0; i < 300000; ++i) data += char(i * 7 % 251);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    db::files::writeCopy(src, dir.filePath("a.tmp"));
    EXPECT_EQ(readAll(dir.filePath("a.tmp")), data);
    EXPECT_EQ(QFileInfo(dir.filePath("a.tmp")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_THROW(db::files::writeCopy(src, dir.filePath("a.tmp")), db::DbError);
    EXPECT_EQ(readAll(dir.filePath("a.tmp")), data);
    EXPECT_THROW(db::files::writeCopy(dir.filePath("missing"), dir.filePath("b.tmp")), db::DbError);
    EXPECT_FALSE(QFile::exists(dir.filePath("b.tmp")));

    // A held file copies from its start each time, also after the name has gone.
    db::files::HeldFile held(src);
    // With the name gone, the copies can only come from the file that held opened.
    ASSERT_TRUE(QFile::remove(src));
    held.copyTo(dir.filePath("c.tmp"));
    held.copyTo(dir.filePath("d.tmp"));
    EXPECT_EQ(readAll(dir.filePath("c.tmp")), data);
    EXPECT_EQ(readAll(dir.filePath("d.tmp")), data);
    EXPECT_THROW(db::files::HeldFile(dir.filePath("missing")), db::DbError);

    db::files::writeNew(dir.filePath("n.json"), "{}\n");
    EXPECT_EQ(readAll(dir.filePath("n.json")), QByteArray("{}\n"));
    EXPECT_THROW(db::files::writeNew(dir.filePath("n.json"), "[]"), db::DbError);
    EXPECT_EQ(readAll(dir.filePath("n.json")), QByteArray("{}\n"));

    // A link is a second name of the same file; an existing name is refused.
    ASSERT_TRUE(db::files::link(dir.filePath("c.tmp"), dir.filePath("e.tmp")));
    {
        // Appending through one name and reading through the other tells a link from a copy, which
        // would lack the added bytes.
        QFile f(dir.filePath("c.tmp"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("more");
    }
    EXPECT_EQ(readAll(dir.filePath("e.tmp")), data + "more");
    EXPECT_THROW(db::files::link(dir.filePath("c.tmp"), dir.filePath("d.tmp")), db::DbError);
}

}  // namespace
