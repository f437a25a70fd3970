// A backup pair is whole or refused: both files carry one backup's stamp, a record beside the
// pair settles a backup that ended midway, and nothing a backup or a killed commit leaves stays
// after the next start.
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "admin/AdminTestSupport.h"
#include "admin/Backup.h"
#include "admin/Restore.h"
#include "app/Startup.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "db/DbError.h"
#include "support/KillProbe.h"

namespace {

using admin::Backup;
using admin::Restore;

// Hidden and system entries count too, so a leftover cannot go unseen. The names come sorted,
// which the literal lists compared with them rely on.
QStringList namesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

// A fixture with a logged-in data folder and an empty backup folder. Pairs are made there with
// Backup, or put together from files of earlier backups.
class BackupPairTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAsSystem(QDate(2024, 3, 15));
        bak = programDir() + "/sybak";
        ASSERT_TRUE(QDir().mkpath(bak));
    }
    QString pair(const QString& name) const { return bak + "/" + name + ".BAK"; }
    // Two files of earlier backups put together as the pair `name`.
    QString combine(const QString& name, const QString& yearFrom, const QString& accountFrom) {
        // QFile::copy does not overwrite, so a name already used in the folder fails here. That is
        // why the cases below number their mixed pairs, mix1 to mix7.
        EXPECT_TRUE(QFile::copy(yearFrom, pair(name)));
        EXPECT_TRUE(QFile::copy(accountFrom + "L", pair(name) + "L"));
        return pair(name);
    }
    // The pair without its stamps, as earlier versions of the program wrote it.
    QString legacyCopy(const QString& name, const QString& from) {
        combine(name, from, from);
        // The stamp lives in user_version, and 0 counts as no stamp. Only the copies are changed,
        // so the pair they came from keeps its stamps.
        for (const QString& f : {pair(name), pair(name) + "L"}) db::Connection::open(f).exec("PRAGMA user_version = 0");
        db::Connection::closeAllPools();
        return pair(name);
    }

    QString bak;
};

// Three stamped backups are made, of the open year, of the same year with one operator more, and
// of the closed year, then a copy of each without stamps. The table crosses their files: stamps
// must be equal, and where both are missing the state of the years decides.
TEST_F(BackupPairTest, APairOfOneBackupIsRestoredAndFilesOfTwoBackupsAreRefused) {
    ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
    admintest::addGoodsWithDocument(yearDb(), 1, "螺丝");
    const QString open = pair("open");
    ASSERT_TRUE(Backup(dataDir()).run(open).ok);
    // Changes only Account.mdb and leaves the years as they were. So later and open differ by
    // stamp, yet their unstamped copies may be mixed, as the last case expects.
    db::Connection::open(accountDb()).exec("INSERT INTO czyb (user, password) VALUES ('zhang', 'x')");
    const QString later = pair("later");  // the same open year, an operator more
    ASSERT_TRUE(Backup(dataDir()).run(later).ok);
    ASSERT_TRUE(admin::YearClose(dataDir()).run(QDate(2025, 1, 5), 2024, true).done());
    const QString closed = pair("closed");
    ASSERT_TRUE(Backup(dataDir()).run(closed).ok);
    const QString oldOpen = legacyCopy("oldopen", open);
    const QString oldLater = legacyCopy("oldlater", later);
    const QString oldClosed = legacyCopy("oldclosed", closed);
    const admintest::FolderBytes live = admintest::bytesOf(dataDir());
    const QString mixed = admin::texts::kRestoreMixedPair;

    const struct {
        const char* name;
        QString year, account;
        QString refusal;  // empty: restored
    } cases[] = {
        {"one backup of the open year", open, open, {}},
        {"one backup of the closed year", closed, closed, {}},
        {"a later backup's file beside an earlier companion", later, open, mixed},
        {"the closed year beside the open year's companion", closed, open, mixed},
        {"the open year beside the closed year's companion", open, closed, mixed},
        {"a stamped file beside one of an earlier version", open, oldOpen, mixed},
        {"an earlier version's pair of the open year", oldOpen, oldOpen, {}},
        {"an earlier version's pair of the closed year", oldClosed, oldClosed, {}},
        // Without stamps only files of one state of the years pass.
        {"earlier versions' files across a close", oldClosed, oldOpen, mixed},
        {"earlier versions' files across a close, the other way", oldOpen, oldClosed, mixed},
        {"earlier versions' files of one open year", oldLater, oldOpen, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup = c.year == c.account ? c.year : combine(QString("mix%1").arg(++n), c.year, c.account);
        const QString folder = programDir() + "/restored";
        killprobe::writeFolder(live.bytes, folder);
        const admin::RestoreResult r = Restore(folder).run(backup);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(r.done()) << r.message;
            // Account.mdb must be the companion of this very pair, byte for byte. For mix7 that is
            // a copy of oldopen.BAKL, without the operator zhang.
            EXPECT_TRUE(admintest::bytesOf(folder).bytes.value("Account.mdb") ==
                        admintest::bytesOf(bak).bytes.value(QFileInfo(backup).fileName() + "L"));
        } else {
            EXPECT_EQ(r.status, admin::RestoreResult::Status::Refused);
            EXPECT_EQ(r.message, c.refusal);
            EXPECT_TRUE(admintest::bytesOf(folder) == live);
        }
    }
    EXPECT_EQ(mixed, QString("备份文件不完整或不属于同一次备份，无法恢复！"));
}

TEST_F(BackupPairTest, ABackupCreatesNoFileInTheDataFolder) {
    // A commit spanning the live file and the copy would create (and on a kill leave) a master
    // journal beside the live file.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The watch is set before the backup and records names that are gone again by its end, which a
    // listing afterwards would miss. It covers files made in the folder and files renamed into it.
    ASSERT_GE(inotify_add_watch(fd, QFile::encodeName(dataDir()).constData(), IN_CREATE | IN_MOVED_TO), 0);
    ASSERT_TRUE(Backup(dataDir()).run(pair("b")).ok);
    QStringList created;
    alignas(inotify_event) char buffer[8192];
    // The descriptor does not block: once the queued events are read, or if there are none, read
    // returns -1 and the loop ends.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            created << QString::fromUtf8(e->name);
            // An event is a 16-byte header and a name padded with zero bytes, whose padded length
            // is len. With len 32 the next event begins 48 bytes on.
            p += sizeof(inotify_event) + e->len;
        }
    ::close(fd);
    EXPECT_TRUE(created.isEmpty()) << created.join(' ');
    EXPECT_EQ(namesIn(bak), QStringList({"b.BAK", "b.BAKL"}));
    EXPECT_TRUE(namesIn(admin::backupNotesFolder()).isEmpty());
}

// By these cases a master journal goes only if its name is a data file's with -mj and a
// hexadecimal ending, and no journal lies in the folder. A journal of the other data file is
// enough to keep it.
TEST_F(BackupPairTest, TheStartRemovesMasterJournalsThatNoJournalStillNeeds) {
    const admintest::FolderBytes live = admintest::bytesOf(dataDir());
    const struct {
        const char* name;
        QStringList files;  // written into the data folder
        QStringList left;   // what the start leaves of them
    } cases[] = {
        {"left by a killed commit", {"qh_ckgl.mdb-mj0A1B2C9D3", "Account.mdb-mjFFFFFF900"}, {}},
        {"a journal that may still need it", {"qh_ckgl.mdb-mj0A1B2C9D3", "Account.mdb-journal"},
         {"Account.mdb-journal", "qh_ckgl.mdb-mj0A1B2C9D3"}},
        {"not a master journal", {"qh_ckgl.mdb-mjnotes", "bak2024.mdb-mj0A1B2C9D3"},
         {"bak2024.mdb-mj0A1B2C9D3", "qh_ckgl.mdb-mjnotes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QByteArray> files = live.bytes;
        // The journal is empty, so SQLite has nothing to roll back from it; its presence alone
        // must keep the master journal.
        for (const QString& f : c.files) files[f] = f.endsWith("journal") ? QByteArray() : QByteArray("qh_ckgl.mdb");
        killprobe::writeFolder(files, dataDir());
        EXPECT_TRUE(app::openDataFolder(dataDir()));
        QStringList left = namesIn(dataDir());
        for (const QString& n : live.names) left.removeOne(n);
        EXPECT_EQ(left, c.left);
        const admintest::FolderBytes now = admintest::bytesOf(dataDir());
        for (const QString& n : live.names) EXPECT_TRUE(now.bytes.value(n) == live.bytes.value(n)) << n;
    }
}

constexpr const char* kTwoFileProbeDir = "CKGL_TWOFILE_PROBE_DIR";

// The probe: a transaction across both data files (as data initialisation writes), killed after
// it has written into both files and before it commits.
TEST(TwoFileProbe, KilledBeforeItCommits) {
    const QString dir = qEnvironmentVariable(kTwoFileProbeDir);
    // In an ordinary run of the test program the variable is unset, and the probe must not go on,
    // since it would kill the whole run.
    if (dir.isEmpty()) { GTEST_SKIP() << "the probe process"; }
    db::Connection c = db::Connection::open(dir + "/qh_ckgl.mdb");
    c.attach(dir + "/Account.mdb", "acc");
    // A small cache spills the changed pages into the files, after their journals are flushed.
    c.exec("PRAGMA main.cache_size = 2");
    c.exec("PRAGMA acc.cache_size = 2");
    // Never committed: SIGKILL lets no destructor run, so nothing is rolled back here and both
    // journals stay beside the files.
    db::Transaction t(c, db::TxMode::Write);
    for (int i = 0; i < 500; ++i) {
        c.exec("INSERT INTO main.fz_dwb (dwmc) VALUES (?)", {QString("单位%1").arg(i)});
        c.exec("INSERT INTO acc.czyb (user, password) VALUES (?, 'x')", {QString("user%1").arg(i)});
    }
    ::kill(::getpid(), SIGKILL);
}

TEST_F(BackupPairTest, AfterATransactionAcrossBothFilesIsKilledTheStartLeavesBothFilesAsBefore) {
    const QStringList year = admintest::contentOf(yearDb());
    const QStringList account = admintest::contentOf(accountDb());
    const QStringList names = namesIn(dataDir());
    db::Connection::closeAllPools();
    EXPECT_TRUE(killprobe::Probe("TwoFileProbe.KilledBeforeItCommits", {{kTwoFileProbeDir, dataDir()}}).finish());
    // Killed as it committed: the master journal made, the files' journals not yet naming it.
    QFile mj(dataDir() + "/qh_ckgl.mdb-mj0A1B2C9D3");
    ASSERT_TRUE(mj.open(QIODevice::WriteOnly));
    mj.write(QFile::encodeName(accountDb()) + '\0' + QFile::encodeName(yearDb()) + '\0');
    mj.close();
    // Both journals must be there, or the kill came too early and the start would have nothing to
    // roll back.
    EXPECT_EQ(namesIn(dataDir()), QStringList({"Account.mdb", "Account.mdb-journal", "qh_ckgl.mdb",
                                               "qh_ckgl.mdb-journal", "qh_ckgl.mdb-mj0A1B2C9D3"}));
    // The order matters: the files' journals have to be rolled back first, and only then is the
    // master journal free to go, since a journal in the folder keeps it.
    EXPECT_TRUE(app::openDataFolder(dataDir()));
    EXPECT_EQ(namesIn(dataDir()), names);
    EXPECT_EQ(admintest::contentOf(yearDb()), year);
    EXPECT_EQ(admintest::contentOf(accountDb()), account);
}

// The first half works inside a running backup, through the step hook, and ends it with an error.
// The second half plants altered copies of the record caught there and asks recoverBackup to
// settle them.
TEST_F(BackupPairTest, ARunningBackupIsLeftAloneAndARecordNamingOtherFilesChangesNothing) {
    const QString target = pair("run");
    ASSERT_TRUE(Backup(dataDir()).run(target).ok);
    const admintest::FolderBytes earlier = admintest::bytesOf(bak);
    // Makes the running backup's Account.mdb differ from the earlier one, so the restore below can
    // show which of the two it took.
    db::Connection::open(accountDb()).exec("INSERT INTO czyb (user, password) VALUES ('zhang', 'x')");

    // While a backup runs, another backup of the pair refuses, a start leaves it alone, and a
    // restore takes the whole earlier pair.
    QString record;
    QByteArray json;
    int exports = 0;
    admin::setBackupStepHook([&](const QString& step) {
        // Acts at the second of the backup's two exports, when the record is there and neither
        // file is renamed yet. The count also stops a nested backup from acting here again.
        if (step != "export" || ++exports != 2) return;
        for (const QString& n : namesIn(bak))
            if (n.endsWith(".json")) record = n;
        QFile f(bak + "/" + record);
        if (f.open(QIODevice::ReadOnly)) json = f.readAll();
        const admin::BackupResult again = Backup(dataDir()).run(target);
        EXPECT_FALSE(again.ok);
        EXPECT_EQ(again.reason, admin::texts::kBackupBusy);
        EXPECT_EQ(admin::recoverBackup(target), admin::BackupRecovery::Busy);
        const QStringList before = namesIn(bak);
        const int notes = namesIn(admin::backupNotesFolder()).size();
        EXPECT_TRUE(app::openDataFolder(dataDir()));
        EXPECT_EQ(namesIn(bak), before);
        EXPECT_EQ(namesIn(admin::backupNotesFolder()).size(), notes);
        const QString folder = programDir() + "/restored";
        killprobe::writeFolder(admintest::bytesOf(dataDir()).bytes, folder);
        EXPECT_TRUE(Restore(folder).run(target).done());
        EXPECT_TRUE(admintest::bytesOf(folder).bytes.value("Account.mdb") == earlier.bytes.value("run.BAKL"));
        // Thrown out of the hook, the error ends the running backup at this step as a full disk
        // would, and its text comes back as the reason.
        throw db::DbError("磁盘已满");
    });
    const admin::BackupResult r = Backup(dataDir()).run(target);
    admin::setBackupStepHook({});
    EXPECT_EQ(r.reason, QString("磁盘已满"));
    EXPECT_TRUE(admintest::bytesOf(bak) == earlier);
    // With an empty name the writes below would go to the folder's own path.
    ASSERT_FALSE(record.isEmpty());
    ASSERT_FALSE(json.isEmpty());

    // A record cut short is dropped; one naming other files is refused and changes nothing.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(bak + "/" + record);
        // A failed ASSERT leaves only this lambda, and the test goes on. The file closes with f,
        // so the bytes are written out before recoverBackup reads them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    write(json.left(json.size() / 2));
    EXPECT_EQ(admin::recoverBackup(target), admin::BackupRecovery::RolledBack);
    EXPECT_TRUE(admintest::bytesOf(bak) == earlier);
    const QJsonObject whole = QJsonDocument::fromJson(json).object();
    const auto changed = [&](const char* key, const QJsonValue& value) {
        QJsonObject o = whole;
        // One key differs from the record of a real backup, so a refusal can only come from that
        // key.
        o[key] = value;
        return QJsonDocument(o).toJson();
    };
    QJsonArray otherFile = whole["replaces"].toArray();
    QJsonObject first = otherFile[0].toObject();
    first["file"] = "Account.mdb";
    otherFile[0] = first;
    // The temps case names the companion itself; if it were obeyed, the earlier pair could lose
    // run.BAKL as a temporary file.
    for (const QByteArray& bad : {changed("pair", "other.BAK"), changed("replaces", otherFile),
                                  changed("temps", QJsonArray{"run.BAKL"}), changed("operation", "restore")}) {
        write(bad);
        const admintest::FolderBytes before = admintest::bytesOf(bak);
        EXPECT_THROW(admin::recoverBackup(target), db::DbError) << bad.toStdString();
        EXPECT_TRUE(admintest::bytesOf(bak) == before);
    }
    // The refused record is still in the folder, so it is taken away by hand before the last
    // comparison.
    QFile::remove(bak + "/" + record);
    EXPECT_TRUE(admintest::bytesOf(bak) == earlier);
}

}  // namespace
