/*
 * Checks the stored record of a year operation and the recovery that acts on it. closeIntent()
 * builds one valid record; the intent tests pass it through toJson() and fromJson() whole, cut
 * short or with one field changed, and the last test writes such bytes into a data folder before
 * calling recoverYearOperation(). Two failures are kept apart throughout: a truncated record makes
 * fromJson() return false, while a complete one with unacceptable content throws DbError.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/YearOpsSupport.h"
#include "admin/YearRecovery.h"
#include "db/DbError.h"
#include "db/FolderUse.h"
#include "support/TestEnv.h"

namespace {

using admin::yearops::Intent;

Intent closeIntent() {
    Intent i;
    i.operation = "close";
    i.countInfoRow = 3;
    i.committedBz = 1;
    i.committedArchive = "bak2024.mdb";
    // The first entry leaves its kept name empty and the second fills it, so both forms go through
    // the round trip.
    i.replaces = {{"bak2024.mdb", "~bak-1.tmp", "", "~keep-1.tmp"},
                  {"qh_ckgl.mdb", "~next-2.tmp", "~keep-2.tmp", "~keep-3.tmp"}};
    i.temps = {"~next-2.tmp-journal"};
    return i;
}

TEST(YearIntentTest, ReadsBackWhatWasWrittenAndNothingFromARecordCutShort) {
    const QByteArray json = closeIntent().toJson();
    Intent back;
    ASSERT_TRUE(back.fromJson(json));
    // Equal text alone would miss a field that toJson() leaves out, hence the direct checks of
    // single values below.
    EXPECT_EQ(back.toJson(), json);
    EXPECT_EQ(back.replaces.size(), 2);
    EXPECT_EQ(back.replaces[1].kept, QString("~keep-2.tmp"));
    EXPECT_EQ(back.countInfoRow, 3);
    // Cut anywhere before its end (a process killed while writing it), it is not a record.
    for (qsizetype n = 0; n < json.size() - 1; ++n) {
        // A new Intent for each prefix, so nothing parsed at one length carries over to the next.
        Intent cut;
        EXPECT_FALSE(cut.fromJson(json.left(n))) << n;
    }
}

TEST(YearIntentTest, ARecordNamingOtherFilesIsRefused) {
    const struct { const char* name; void (*change)(Intent&); } cases[] = {
        {"path outside the folder", [](Intent& i) { i.replaces[0].file = "../bak2024.mdb"; }},
        {"the account database", [](Intent& i) { i.replaces[1].file = "Account.mdb"; }},
        {"absolute temporary", [](Intent& i) { i.replaces[1].incoming = "/tmp/~x.tmp"; }},
        {"temporary not marked", [](Intent& i) { i.replaces[1].kept = "qh_ckgl.mdb"; }},
        {"temporary climbing", [](Intent& i) { i.temps = {"~..tmp"}; }},
        {"unknown operation", [](Intent& i) { i.operation = "restore"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Intent i = closeIntent();
        c.change(i);
        Intent back;
        EXPECT_THROW(back.fromJson(i.toJson()), db::DbError);
    }
}

TEST(YearRecoveryTest, WithoutARecordNoDatabaseIsOpened) {
    QTemporaryDir dir;  // no databases at all
    EXPECT_EQ(admin::recoverYearOperation(dir.path()), admin::YearRecovery::Nothing);
}

using YearRecordTest = testenv::DataFolderTest;

TEST_F(YearRecordTest, ARecordCutShortIsDroppedAndOneNamingOtherFilesStopsTheStart) {
    const QString record = QDir(dataDir()).filePath(admin::yearops::intentFileName());
    const auto write = [&](const QByteArray& bytes) {
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Listed before the record is written, so equality below means that the record is gone and
    // nothing was left behind, hidden files included.
    const QStringList files = QDir(dataDir()).entryList(QDir::Files);
    write(closeIntent().toJson().left(40));
    EXPECT_EQ(admin::recoverYearOperation(dataDir()), admin::YearRecovery::RolledBack);
    QStringList now = QDir(dataDir()).entryList(QDir::Files | QDir::Hidden);
    now.removeAll(db::FolderLock::fileName());  // the lock file of the running copies stays
    EXPECT_EQ(now, files);

    Intent outside = closeIntent();
    outside.replaces[0].file = "../bak2024.mdb";
    write(outside.toJson());
    EXPECT_THROW(admin::recoverYearOperation(dataDir()), db::DbError);
    // Refusal leaves the record in place, so a later call finds it again.
    EXPECT_TRUE(QFile::exists(record));
}

}  // namespace
