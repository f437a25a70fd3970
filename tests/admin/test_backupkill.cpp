// A backup killed at every step and at random moments while it overwrites an earlier pair made
// before a year-end close: a restore of what the kill left gives a pair of one backup or refuses
// it; the next start leaves the earlier pair or the new one, whole, and no temporary file; no
// restore loses the closed year's documents. The backup runs in a probe process, this test
// program started again for the probe test alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "admin/AdminTestSupport.h"
#include "admin/Backup.h"
#include "admin/Restore.h"
#include "app/Startup.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "support/KillProbe.h"

namespace {

constexpr const char* kProbeOp = "CKGL_BACKUP_PROBE";         // backup or start
constexpr const char* kProbeDir = "CKGL_BACKUP_PROBE_DIR";    // the data folder
constexpr const char* kProbeFile = "CKGL_BACKUP_PROBE_FILE";  // the backup file
constexpr const char* kProbeKill = "CKGL_BACKUP_PROBE_KILL";  // "<step>" or "<step>#<n>"

constexpr int kDocuments = 12;

// The probe: one backup (or start), announced with "ready" and "done <µs>"; with a kill step it
// kills itself at the nth call of that step.
TEST(BackupKillProbe, RunsOneBackup) {
    const QString op = qEnvironmentVariable(kProbeOp);
    if (op.isEmpty()) { GTEST_SKIP() << "the probe process of the kill series"; }
    const QString dir = qEnvironmentVariable(kProbeDir);
    killprobe::ProbeRun run(qEnvironmentVariable(kProbeKill));
    admin::setBackupStepHook([&](const QString& s) { run.step(s); });
    run.ready();
    bool ok = true;
    if (op == "backup") ok = admin::Backup(dir).run(qEnvironmentVariable(kProbeFile)).ok;
    else admin::removeLeftovers(dir);
    run.done();
    admin::setBackupStepHook({});
    EXPECT_TRUE(ok);
}

class Probe : public killprobe::Probe {
public:
    Probe(const QString& data, const QString& backup, const QString& op, const QString& killStep = {})
        : killprobe::Probe("BackupKillProbe.RunsOneBackup",
                           {{kProbeOp, op}, {kProbeDir, data}, {kProbeFile, backup}, {kProbeKill, killStep}}) {}
};

qint64 stampOf(const QString& file) {
    return db::Connection::open(file).scalar("PRAGMA user_version").toLongLong();
}

class BackupKillSeries : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The notes of running backups are the test's own.
        m_state = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(programDir() + "/state"));
    }
    void TearDown() override {
        qputenv("XDG_STATE_HOME", m_state);
        DataFolderTest::TearDown();
    }

    QString backupFolder(int i) const { return programDir() + QString("/bak%1").arg(i); }
    QString target(int i) const { return backupFolder(i) + "/qh_ckgl20250105090307.BAK"; }

    // A started year 2024 with documents, the earlier pair (written by an earlier version of the
    // program when `legacy`), then the year closed: the backups overwrite a pair of the open year
    // with the files of the closed one.
    void prepare(bool legacy) {
        ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
        for (int i = 1; i <= kDocuments; ++i) admintest::addGoodsWithDocument(yearDb(), i, QString("货品%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(backupFolder(0)));
        ASSERT_TRUE(admin::Backup(dataDir()).run(target(0)).ok);
        if (legacy)
            for (const QString& f : {target(0), target(0) + "L"}) db::Connection::open(f).exec("PRAGMA user_version = 0");
        earlier = admintest::bytesOf(backupFolder(0));
        ASSERT_EQ(earlier.names.size(), 2);
        ASSERT_TRUE(admin::YearClose(dataDir()).run(QDate(2025, 1, 5), 2024, true).done());
        live = admintest::bytesOf(dataDir());
        ASSERT_EQ(live.names, (QStringList{"Account.mdb", "bak2024.mdb", "qh_ckgl.mdb"}));
        liveYear = admintest::contentOf(yearDb());
        liveAccount = admintest::contentOf(accountDb());
    }

    void putEarlier(int i) { killprobe::writeFolder(earlier.bytes, backupFolder(i)); }

    // A restore of the pair into the data folder as it was at the kill: the pair of one backup,
    // with the closed year's documents where the restored files say they are, or the refusal of
    // a mixed pair with nothing changed. True when it restored.
    bool expectRestoreSound(const QString& backup, const std::string& what) {
        SCOPED_TRACE(what);
        const QString folder = programDir() + "/restored";
        killprobe::writeFolder(live.bytes, folder);
        const admintest::FolderBytes pair = admintest::bytesOf(QFileInfo(backup).absolutePath());
        const admin::RestoreResult r = admin::Restore(folder).run(backup);
        db::Connection::closeAllPools();
        const admintest::FolderBytes now = admintest::bytesOf(folder);
        if (!r.done()) {
            EXPECT_EQ(r.message, admin::texts::kRestoreMixedPair);
            EXPECT_TRUE(now == live);
            return false;
        }
        const QString name = QFileInfo(backup).fileName();
        EXPECT_TRUE(now.bytes.value("qh_ckgl.mdb") == pair.bytes.value(name));
        EXPECT_TRUE(now.bytes.value("Account.mdb") == pair.bytes.value(name + "L"));
        EXPECT_TRUE(now.bytes.value("bak2024.mdb") == live.bytes.value("bak2024.mdb"));
        // The login into 2024 opens the file CountInfo names for it: it holds the documents.
        const QStringList row =
            admintest::rowsOf(folder + "/Account.mdb", "SELECT bz, BakDataName FROM CountInfo WHERE year = 2024");
        EXPECT_EQ(row.size(), 1);
        const QString file = row.value(0).startsWith("1|") ? row.value(0).section('|', 1) : QString("qh_ckgl.mdb");
        EXPECT_EQ(admintest::rowsOf(folder + "/" + file, "SELECT count(*) FROM cgb"),
                  QStringList{QString::number(kDocuments)})
            << file;
        db::Connection::closeAllPools();
        return true;
    }

    // What the kill left: a restore of the pair taken away without its record, then the next
    // start, after which the folder holds the whole earlier pair or the whole new one and
    // nothing else, and a restore of it. True for the new pair.
    bool expectWhole(int i, const std::string& what) {
        SCOPED_TRACE(what);
        const QString taken = programDir() + "/taken";
        QMap<QString, QByteArray> pairOnly;
        const admintest::FolderBytes left = admintest::bytesOf(backupFolder(i));
        for (const QString& n : {target(i).section('/', -1), target(i).section('/', -1) + "L"})
            if (left.bytes.contains(n)) pairOnly[n] = left.bytes.value(n);
        killprobe::writeFolder(pairOnly, taken);
        expectRestoreSound(taken + "/" + target(i).section('/', -1), what + ", the pair taken away");

        EXPECT_TRUE(app::openDataFolder(dataDir()));
        const admintest::FolderBytes now = admintest::bytesOf(backupFolder(i));
        EXPECT_TRUE(admintest::bytesOf(dataDir()) == live);
        EXPECT_TRUE(QDir(admin::backupNotesFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        bool isNew = !(now == earlier);
        if (isNew) {
            EXPECT_EQ(now.names, earlier.names);  // no temporary file, record or journal
            const qint64 stamp = stampOf(target(i));
            EXPECT_NE(stamp, 0);
            EXPECT_EQ(stampOf(target(i) + "L"), stamp);
            EXPECT_EQ(admintest::contentOf(target(i)), liveYear);
            EXPECT_EQ(admintest::contentOf(target(i) + "L"), liveAccount);
            db::Connection::closeAllPools();
        }
        EXPECT_TRUE(expectRestoreSound(target(i), what + ", after the start"));
        return isNew;
    }

    // Kills at random moments of a backup, as an unkilled run measures it.
    void timedKills(int count, unsigned seed) {
        int kills = 0;
        int reachedNew = 0;
        putEarlier(0);
        Probe calibration(dataDir(), target(0), "backup");
        ASSERT_FALSE(calibration.finish());
        ASSERT_GE(calibration.firstStepUs(), 0);
        ASSERT_GT(calibration.doneUs(), calibration.firstStepUs());
        EXPECT_TRUE(expectWhole(0, "not killed"));
        std::mt19937 random(seed);
        qint64 earliest = calibration.firstStepUs() * 9 / 10;
        qint64 latest = calibration.doneUs() + 300;
        // On until `count` of them landed. A loaded machine can run the backup faster than the
        // calibration did: a run that ends before its moment brings the moments down to its own.
        for (int i = 0; i < 4 * count && kills < count; ++i) {
            putEarlier(0);
            const qint64 us = std::uniform_int_distribution<qint64>(earliest, std::max(earliest, latest))(random);
            Probe probe(dataDir(), target(0), "backup");
            const bool killed = probe.finish(us);
            kills += killed;
            if (!killed && probe.doneUs() > 0) {
                earliest = std::min(earliest, probe.firstStepUs() * 9 / 10);
                latest = std::min(latest, probe.doneUs());
            }
            reachedNew += expectWhole(0, "killed after " + std::to_string(us) + " µs");
        }
        std::printf("  %d timed kills, %d ended in the new pair\n", kills, reachedNew);
        EXPECT_GE(kills, count);
    }

    QByteArray m_state;
    admintest::FolderBytes earlier;  // the backup folder with the earlier pair
    admintest::FolderBytes live;     // the data folder after the close
    QStringList liveYear, liveAccount;
};

TEST_F(BackupKillSeries, EveryKillAtAStepLeavesTheEarlierOrTheNewPairAndNoRestoreLosesAYear) {
    prepare(false);
    const QStringList steps = {"export#1", "export#2", "rename#1", "rename#2", "renamed"};
    int kills = 0;
    int reachedNew = 0;
    {
        std::vector<std::unique_ptr<Probe>> probes;
        for (int i = 0; i < steps.size(); ++i) {
            putEarlier(i);
            probes.push_back(std::make_unique<Probe>(dataDir(), target(i), "backup", steps[i]));
        }
        for (int i = 0; i < steps.size(); ++i) {
            const bool killed = probes[i]->finish();
            EXPECT_TRUE(killed) << ("backup never reached " + steps[i]).toStdString();
            kills += killed;
        }
    }
    // Between the renames the folder holds the new backup file beside the earlier companion:
    // a restore of it refuses.
    {
        const admintest::FolderBytes mixed = admintest::bytesOf(backupFolder(3));
        const QString name = target(3).section('/', -1);
        EXPECT_FALSE(mixed.bytes.value(name) == earlier.bytes.value(name));
        EXPECT_TRUE(mixed.bytes.value(name + "L") == earlier.bytes.value(name + "L"));
        const QString copy = programDir() + "/mixed";
        killprobe::writeFolder({{name, mixed.bytes.value(name)}, {name + "L", mixed.bytes.value(name + "L")}}, copy);
        EXPECT_FALSE(expectRestoreSound(copy + "/" + name, "the mixed pair"));
    }
    for (int i = 0; i < steps.size(); ++i)
        reachedNew += expectWhole(i, ("killed at " + steps[i]).toStdString());
    EXPECT_EQ(reachedNew, 1);  // only the kill after both renames keeps the new pair

    // A start killed while it settles a pair: the next one finishes.
    const struct {
        const char* backupKilledAt;
        const char* startKilledAt;
        bool isNew;
    } starts[] = {{"rename#2", "recover#2", false}, {"rename#2", "recover#3", false}, {"renamed", "recover#6", true}};
    for (const auto& s : starts) {
        putEarlier(0);
        ASSERT_TRUE(Probe(dataDir(), target(0), "backup", s.backupKilledAt).finish());
        const bool killed = Probe(dataDir(), target(0), "start", s.startKilledAt).finish();
        EXPECT_TRUE(killed) << s.startKilledAt;
        kills += killed;
        EXPECT_EQ(expectWhole(0, std::string("start killed at ") + s.startKilledAt), s.isNew);
    }
    // A backup killed midway is settled by the next backup of that pair too.
    putEarlier(0);
    ASSERT_TRUE(Probe(dataDir(), target(0), "backup", "rename#2").finish());
    ASSERT_TRUE(admin::Backup(dataDir()).run(target(0)).ok);
    EXPECT_TRUE(expectWhole(0, "backed up again"));
    EXPECT_GE(kills, 8);
}

TEST_F(BackupKillSeries, TimedKillsOverAPairOfThisVersion) {
    prepare(false);
    timedKills(15, 20250105);
}

TEST_F(BackupKillSeries, TimedKillsOverAPairOfAnEarlierVersion) {
    prepare(true);
    timedKills(15, 20240105);
}

}  // namespace
