// A restore killed at every step and at random moments: after the next start's recovery the
// data folder holds the whole previous pair or the whole restored one, and nothing else. The
// restore runs in a probe process, this test program started again for the probe test alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "admin/AdminTestSupport.h"
#include "admin/Backup.h"
#include "admin/Restore.h"
#include "support/KillProbe.h"

namespace {

constexpr const char* kProbeOp = "CKGL_RESTORE_PROBE";         // restore or recover
constexpr const char* kProbeDir = "CKGL_RESTORE_PROBE_DIR";    // the data folder
constexpr const char* kProbeFile = "CKGL_RESTORE_PROBE_FILE";  // the backup file
constexpr const char* kProbeKill = "CKGL_RESTORE_PROBE_KILL";  // "<step>" or "<step>#<n>"

// The probe: one restore (or recovery), announced with "ready" and "done <µs>"; with a kill
// step it kills itself at the nth call of that step.
TEST(RestoreKillProbe, RunsOneRestore) {
    const QString op = qEnvironmentVariable(kProbeOp);
    if (op.isEmpty()) { GTEST_SKIP() << "the probe process of the kill series"; }
    const QString dir = qEnvironmentVariable(kProbeDir);
    killprobe::ProbeRun run(qEnvironmentVariable(kProbeKill));
    admin::setRestoreStepHook([&](const QString& s) { run.step(s); });
    run.ready();
    bool ok = true;
    if (op == "restore") ok = admin::Restore(dir).run(qEnvironmentVariable(kProbeFile)).done();
    else admin::recoverRestore(dir);
    run.done();
    admin::setRestoreStepHook({});
    EXPECT_TRUE(ok);
}

// A probe process running a restore (or a recovery) of the folder.
class Probe : public killprobe::Probe {
public:
    Probe(const QString& folder, const QString& backup, const QString& op, const QString& killStep = {})
        : killprobe::Probe("RestoreKillProbe.RunsOneRestore",
                           {{kProbeOp, op}, {kProbeDir, folder}, {kProbeFile, backup}, {kProbeKill, killStep}}) {}
};

void put(const admintest::FolderBytes& s, const QString& folder) { killprobe::writeFolder(s.bytes, folder); }

class RestoreKillSeries : public testenv::DataFolderTest {
protected:
    QString folder(int i) const { return programDir() + QString("/kill%1").arg(i); }

    // The next start: the recovery, then both files read. True for the restored pair.
    bool expectWhole(const QString& f, const std::string& what) {
        SCOPED_TRACE(what);
        db::Connection::closeAllPools();
        EXPECT_NE(admin::recoverRestore(f), admin::RestoreRecovery::Busy);
        const admintest::FolderBytes now = admintest::bytesOf(f);
        const bool isNew = now.bytes.value("qh_ckgl.mdb") == after.bytes.value("qh_ckgl.mdb");
        EXPECT_TRUE(now == (isNew ? after : before)) << now.names.join(' ').toStdString();
        EXPECT_EQ(admintest::contentOf(QDir(f).filePath("Account.mdb")),
                  isNew ? afterAccount : beforeAccount);
        db::Connection::closeAllPools();
        return isNew;
    }

    admintest::FolderBytes before, after;
    QStringList beforeAccount, afterAccount;
};

TEST_F(RestoreKillSeries, EveryKillOfARestoreLeavesTheWholePreviousOrTheWholeRestoredPair) {
    admintest::addGoodsWithDocument(yearDb(), 1, "螺丝");
    const QString backup = programDir() + "/qh_ckgl20240105090307.BAK";
    ASSERT_TRUE(admin::Backup(dataDir()).run(backup).ok);
    admintest::addGoodsWithDocument(yearDb(), 2, "螺母");
    db::Connection::open(accountDb()).exec("INSERT INTO czyb (user, password) VALUES ('zhang', 'x')");
    before = admintest::bytesOf(dataDir());
    beforeAccount = admintest::contentOf(accountDb());
    ASSERT_TRUE(admin::Restore(dataDir()).run(backup).done());
    after = admintest::bytesOf(dataDir());
    afterAccount = admintest::contentOf(accountDb());
    ASSERT_NE(beforeAccount, afterAccount);
    ASSERT_EQ(after.names, before.names);

    int kills = 0;
    int reachedNew = 0;
    const QStringList steps = {"copy", "check", "replace#1", "replace#2", "commit", "committed", "recover#1",
                               "recover#3"};
    {
        std::vector<std::unique_ptr<Probe>> probes;
        for (int i = 0; i < steps.size(); ++i) {
            put(before, folder(i));
            probes.push_back(std::make_unique<Probe>(folder(i), backup, "restore", steps[i]));
        }
        for (int i = 0; i < steps.size(); ++i) {
            const bool killed = probes[i]->finish();
            EXPECT_TRUE(killed) << ("restore never reached " + steps[i]).toStdString();
            kills += killed;
        }
    }
    for (int i = 0; i < steps.size(); ++i)
        reachedNew += expectWhole(folder(i), ("killed at " + steps[i]).toStdString());

    // A start killed while it recovers: the next one finishes the recovery.
    const struct {
        const char* restoreKilledAt;
        const char* recoveryKilledAt;
        bool restored;
    } recoveries[] = {{"replace#2", "recover#1", false}, {"replace#2", "recover#2", false},
                      {"committed", "recover#2", true}};
    for (int i = 0; i < 3; ++i) {
        put(before, folder(i));
        ASSERT_TRUE(Probe(folder(i), backup, "restore", recoveries[i].restoreKilledAt).finish());
        const bool killed = Probe(folder(i), backup, "recover", recoveries[i].recoveryKilledAt).finish();
        EXPECT_TRUE(killed) << recoveries[i].recoveryKilledAt;
        kills += killed;
        EXPECT_EQ(expectWhole(folder(i), std::string("recovery killed at ") + recoveries[i].recoveryKilledAt),
                  recoveries[i].restored);
    }

    // Kills at random moments of a run, as an unkilled run measures it.
    put(before, folder(0));
    Probe calibration(folder(0), backup, "restore");
    ASSERT_FALSE(calibration.finish());
    ASSERT_GE(calibration.firstStepUs(), 0);
    ASSERT_GT(calibration.doneUs(), calibration.firstStepUs());
    EXPECT_TRUE(expectWhole(folder(0), "not killed"));
    std::mt19937 random(20240105);
    const qint64 first = calibration.firstStepUs() * 9 / 10, done = calibration.doneUs() + 300;
    // At least eight, and on until one of them lands: a loaded machine can run the restore
    // faster than the calibration did, so that a few late moments find it ended. Past the
    // eighth, the latest moment halves its distance from the first step each time.
    int timedKills = 0;
    for (int i = 0; i < 40 && (i < 8 || timedKills == 0); ++i) {
        put(before, folder(0));
        const qint64 last = i < 8 ? done : first + ((done - first) >> std::min(i - 7, 30));
        const qint64 us = std::uniform_int_distribution<qint64>(first, std::max(first, last))(random);
        timedKills += Probe(folder(0), backup, "restore").finish(us);
        reachedNew += expectWhole(folder(0), "killed after " + std::to_string(us) + " µs");
    }
    kills += timedKills;
    std::printf("  restore: %d kills, %d ended in the restored pair\n", kills, reachedNew);
    EXPECT_GE(kills, 12);
}

}  // namespace
