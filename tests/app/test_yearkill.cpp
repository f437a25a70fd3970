// Year-end close and reopen killed at every step and at random moments: the next start finds
// either the whole old state or the whole new one, without temporary files. The operation runs
// in a probe process, this test program started again for the probe test alone.
#include <gtest/gtest.h>


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "admin/YearReopen.h"
#include "admin/YearRecovery.h"
#include "db/Connection.h"
#include "db/FolderUse.h"
#include "support/KillProbe.h"
#include "support/TestEnv.h"

namespace {

constexpr const char* kProbeOp = "CKGL_YEAR_PROBE";          // close, reopen or recover
constexpr const char* kProbeDir = "CKGL_YEAR_PROBE_DIR";     // the data folder
constexpr const char* kProbeKill = "CKGL_YEAR_PROBE_KILL";   // "<step>" or "<step>#<n>": kill there

// The probe: one operation on the data folder, announced with "ready" and "done <µs>"; with a
// kill step it kills itself (SIGKILL) at the nth call of that step.
TEST(YearKillProbe, RunsOneOperation) {
    const QString op = qEnvironmentVariable(kProbeOp);
    if (op.isEmpty()) { GTEST_SKIP() << "the probe process of the kill series"; }
    const QString dir = qEnvironmentVariable(kProbeDir);
    killprobe::ProbeRun run(qEnvironmentVariable(kProbeKill));
    admin::setYearStepHook([&](const QString& s) { run.step(s); });
    run.ready();
    bool ok = true;
    if (op == "close") ok = admin::YearClose(dir).run(QDate(2025, 1, 5), 2024, true).done();
    else if (op == "reopen") ok = admin::YearReopen(dir).run(2024, false, "qh_ckgl.mdb").done();
    else admin::recoverYearOperation(dir);
    run.done();
    admin::setYearStepHook({});
    EXPECT_TRUE(ok);
}

// The files of a data folder; the rows of the CountInfo table and of the year database.
struct FolderState {
    QStringList names;
    QMap<QString, QByteArray> bytes;
    QStringList countInfo;
    QStringList year;  // every row of every table of qh_ckgl.mdb
};

QStringList rowsOf(const QString& path, const QString& sql) {
    db::Recordset rs = db::Connection::open(path).query(sql);
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

// What a start sees: the folder's files, the CountInfo rows and the year database's rows (both
// databases are opened).
FolderState stateOf(const QString& folder) {
    FolderState s;
    const QDir dir(folder);
    s.names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    s.names.removeAll(db::FolderLock::fileName());  // the lock file of the running copies stays
    for (const QString& n : s.names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly)) s.bytes[n] = f.readAll();
    }
    try {
        s.countInfo = rowsOf(dir.filePath("Account.mdb"), "SELECT rowid, * FROM CountInfo ORDER BY rowid");
        const QString year = dir.filePath("qh_ckgl.mdb");
        for (const QString& t : rowsOf(year, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))
            for (const QString& r : rowsOf(year, "SELECT rowid, * FROM " + t + " ORDER BY rowid")) s.year << t + ": " + r;
    } catch (const std::exception& e) {
        s.year << QString("<unreadable> ") + e.what();
    }
    db::Connection::closeAllPools();
    return s;
}

void restore(const FolderState& s, const QString& folder) { killprobe::writeFolder(s.bytes, folder); }

// The probe process on one data folder; killStep names the step (and call) at which it kills
// itself.
class Probe : public killprobe::Probe {
public:
    Probe(const QString& folder, const QString& op, const QString& killStep = {})
        : killprobe::Probe("YearKillProbe.RunsOneOperation",
                           {{kProbeOp, op}, {kProbeDir, folder}, {kProbeKill, killStep}}) {}
};

class YearKillSeries : public testenv::DataFolderTest {
protected:
    QString folder(int i) const { return programDir() + QString("/kill%1").arg(i); }

    // A start after the kill: the recovery, then both databases opened. It must find the whole
    // old state or the whole new one; true for the new one.
    static bool expectWhole(const QString& folder, const FolderState& before, const FolderState& after,
                            const std::string& what) {
        SCOPED_TRACE(what);
        db::Connection::closeAllPools();
        EXPECT_NE(admin::recoverYearOperation(folder), admin::YearRecovery::Busy);
        const FolderState now = stateOf(folder);
        const bool isNew = now.countInfo == after.countInfo;
        if (!isNew) { EXPECT_EQ(now.countInfo, before.countInfo); }
        const FolderState& expected = isNew ? after : before;
        EXPECT_EQ(now.names, expected.names);  // no temporary file, no intent, no journal
        EXPECT_EQ(now.year, expected.year);
        // The old year database comes back as it was, the archive whole.
        for (const QString& n : expected.names)
            if ((!isNew && n == "qh_ckgl.mdb") || n.startsWith("bak")) {
                EXPECT_TRUE(now.bytes.value(n) == expected.bytes.value(n)) << n.toStdString() << " differs";
            }
        return isNew;
    }

    // Kills at each step (the probes run side by side), then at random moments of the run as an
    // unkilled run measures it.
    void killSeries(const QString& op, const FolderState& before, const FolderState& after,
                    const QStringList& steps, int timedKills, std::mt19937& random, int& kills) {
        int reachedNew = 0;
        {
            std::vector<std::unique_ptr<Probe>> probes;
            for (int i = 0; i < steps.size(); ++i) {
                restore(before, folder(i));
                probes.push_back(std::make_unique<Probe>(folder(i), op, steps[i]));
            }
            for (int i = 0; i < steps.size(); ++i) {
                const bool killed = probes[i]->finish();
                EXPECT_TRUE(killed) << (op + " never reached " + steps[i]).toStdString();
                kills += killed;
            }
        }
        for (int i = 0; i < steps.size(); ++i)
            reachedNew += expectWhole(folder(i), before, after, (op + " killed at " + steps[i]).toStdString());

        restore(before, folder(0));
        Probe calibration(folder(0), op);
        ASSERT_FALSE(calibration.finish());
        ASSERT_GE(calibration.firstStepUs(), 0);
        ASSERT_GT(calibration.doneUs(), calibration.firstStepUs());
        expectWhole(folder(0), before, after, (op + " not killed").toStdString());
        std::uniform_int_distribution<qint64> delay(calibration.firstStepUs() * 9 / 10, calibration.doneUs() + 300);
        for (int i = 0; i < timedKills; ++i) {
            restore(before, folder(0));
            const qint64 us = delay(random);
            const bool killed = Probe(folder(0), op).finish(us);
            kills += killed;
            reachedNew += expectWhole(folder(0), before, after,
                                      (op + " killed after " + QString::number(us) + " µs").toStdString());
        }
        std::printf("  %s: %d step and %d timed kills, %d ended in the new state\n", qPrintable(op),
                    int(steps.size()), timedKills, reachedNew);
    }
};

TEST_F(YearKillSeries, EveryKillOfACloseOrReopenLeavesTheWholeOldOrTheWholeNewState) {
    ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
    {
        db::Connection c = db::Connection::open(yearDb());
        db::Transaction t(c, db::TxMode::Write);
        for (int g = 1; g <= 20; ++g) {
            c.exec("INSERT INTO spxxb (id, spbh, spmc, dqsl, pjjj) VALUES (?, ?, ?, ?, ?)",
                   {g, QString("SP%1").arg(g), QString("货品%1").arg(g), 5.0, 1.5});
            c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", {1, g, g % 3 ? 5.0 : 0.0});
            c.exec("INSERT INTO cgb (djh, ywrq) VALUES (?, ?)", {QString("CG%1").arg(g), "2024-05-01"});
            c.exec("INSERT INTO cgb_mx (cgbid, spid, sl) VALUES (?, ?, ?)", {g, g, 5.0});
        }
        t.commit();
    }
    const FolderState open = stateOf(dataDir());
    ASSERT_TRUE(admin::YearClose(dataDir()).run(QDate(2025, 1, 5), 2024, true).done());
    const FolderState closed = stateOf(dataDir());
    ASSERT_TRUE(admin::YearReopen(dataDir()).run(2024, false, "qh_ckgl.mdb").done());
    const FolderState reopened = stateOf(dataDir());
    ASSERT_TRUE(admin::YearClose(dataDir()).run(QDate(2025, 1, 5), 2024, true).done());
    const FolderState closedAgain = stateOf(dataDir());  // over the archive of the first close
    ASSERT_EQ(closed.names, (QStringList{"Account.mdb", "bak2024.mdb", "qh_ckgl.mdb"}));
    ASSERT_NE(closed.year, open.year);

    std::mt19937 random(20240105);
    int kills = 0;
    killSeries("close", open, closed,
               {"archive", "prepare", "compact", "yearRow", "placeArchive", "replace", "commit", "committed",
                "recover#1", "recover#4"},
               6, random, kills);
    killSeries("close", reopened, closedAgain, {"placeArchive", "replace", "commit", "recover#2"}, 3, random, kills);
    killSeries("reopen", closed, reopened,
               {"copy", "settings", "yearRow", "replace", "commit", "committed", "recover#1", "recover#3"}, 6,
               random, kills);

    // A start killed while it recovers: the next start finishes the recovery.
    const struct { const char* closeKilledAt; const char* recoveryKilledAt; bool committed; } recoveries[] = {
        {"replace", "recover#1", false}, {"replace", "recover#2", false}, {"replace", "recover#5", false},
        {"committed", "recover#2", true}};
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 4; ++i) {
        restore(open, folder(i));
        probes.push_back(std::make_unique<Probe>(folder(i), "close", recoveries[i].closeKilledAt));
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(probes[i]->finish());
        probes[i] = std::make_unique<Probe>(folder(i), "recover", recoveries[i].recoveryKilledAt);
    }
    for (int i = 0; i < 4; ++i) {
        const bool killed = probes[i]->finish();
        EXPECT_TRUE(killed) << recoveries[i].recoveryKilledAt;
        kills += killed;
        EXPECT_EQ(expectWhole(folder(i), open, closed, std::string("recovery killed at ") + recoveries[i].recoveryKilledAt),
                  recoveries[i].committed);
    }

    EXPECT_GE(kills, 30);
}

}  // namespace
