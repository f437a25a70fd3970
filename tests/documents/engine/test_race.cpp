// Two running copies saving, editing and deleting documents at the same time on one year
// database, first purchase receipts only, then documents of every row of the kind table: no
// number is stored twice in a header table, no document is lost or half-posted, no failure is
// reported as a success and every goods item's total stays the sum of its stock rows.
//
// Each race lasts CKGL_RACE_SECONDS seconds (3 when unset); run them for a minute by hand:
//   CKGL_RACE_SECONDS=60 build/tests/ckgl_tests --gtest_filter='DocumentRace*'
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/Invariants.h"

namespace {

using namespace documents;

// These variables carry the race from the parent to the child process. startCopy sets all four in
// the child's environment only, and a role of "copy" is what keeps the child's test from skipping.
const char* const kRoleVar = "CKGL_RACE_ROLE";
const char* const kDbVar = "CKGL_RACE_DB";
const char* const kOutVar = "CKGL_RACE_OUT";
const char* const kSecondsVar = "CKGL_RACE_SECONDS";
// The child prints this on a line of its own and startCopy looks for it as a whole line, so other
// test output before or after it does no harm.
const QByteArray kReady = "@@race-ready@@";

// Unset, not a number, zero or negative gives 3. The child gets the parent's result through its
// environment, so both copies race for the same time.
int raceSeconds() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue(kSecondsVar, &ok);
    return ok && s > 0 ? s : 3;
}

// What one copy was told about one of its documents, as the stored rows must show it.
struct Expected {
    // Identifies a document only together with its header table, because ids of different tables
    // can be equal.
    qint64 id = 0;
    QString djh;
    // The remark as last reported stored: the tag itself after the first save, such as "A-12", and
    // "A-12/e14" after an edit in turn 14. The part before the slash stays the tag.
    QString bz;
    // Lines of all line sets together, which is how the checks count them in the database.
    int lines = 0;
    // Turns false on a reported delete. The entry stays in the log so that the checks can also
    // prove the document is gone.
    bool live = true;
    int kind = 0;  // index of its row in allKinds()
};

// One copy's record of the race.
struct RaceLog {
    QMap<QString, Expected> documents;  // by tag: saves reported as saved
    QStringList notSaved;               // tags of saves reported as not saved
    QMap<QString, int> counts;          // saved, duplicate, failed, edited, ...

    // One record per line with tab-separated fields; the order and number of fields must match
    // read(). If the file can't be opened nothing is written, and a parent that finds no file gets
    // an empty log and fails its check for at least one saved document.
    void write(const QString& path) const {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        QTextStream out(&f);
        for (auto it = documents.begin(); it != documents.end(); ++it)
            out << "doc\t" << it.key() << '\t' << it->id << '\t' << it->djh << '\t' << it->bz << '\t'
                << it->lines << '\t' << int(it->live) << '\t' << it->kind << '\n';
        for (const QString& t : notSaved) out << "lost\t" << t << '\n';
        for (auto it = counts.begin(); it != counts.end(); ++it) out << "count\t" << it.key() << '\t' << it.value() << '\n';
    }
    static RaceLog read(const QString& path) {
        RaceLog log;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return log;
        // Only the empty piece after the last newline is skipped here. The split at tabs below
        // keeps empty fields, so a document with an empty number still has its 8 fields.
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList c = line.split('\t');
            if (c[0] == "doc" && c.size() == 8)
                log.documents.insert(c[1], {c[2].toLongLong(), c[3], c[4], c[5].toInt(), c[6] == "1", c[7].toInt()});
            else if (c[0] == "lost" && c.size() == 2)
                log.notSaved << c[1];
            else if (c[0] == "count" && c.size() == 3)
                log.counts.insert(c[1], c[2].toInt());
        }
        return log;
    }
};

// A copy races for its time, and on (for at most half a minute) until it has saved a document
// of its own: on a loaded machine the other copy can take every number of the first seconds.
bool raceGoesOn(const QElapsedTimer& clock, int seconds, const RaceLog& log) {
    // The clock counts milliseconds. With 3 seconds a copy goes on until 3000 in any case, and
    // from there until 33000 only while it has saved nothing.
    if (clock.elapsed() < seconds * 1000) return true;
    return log.counts.value("saved") == 0 && clock.elapsed() < (seconds + 30) * 1000;
}

// The master rows both copies use, found by code.
struct RaceMaster {
    qint64 supplier = 0, handler = 0, customer = 0, department = 0;
    qint64 warehouses[2] = {0, 0};
    qint64 goods[3] = {0, 0, 0};
};

RaceMaster readMaster(db::Connection& c) {
    RaceMaster m;
    const auto id = [&](const char* sql, const QString& code) { return c.scalar(sql, {code}).toLongLong(); };
    m.supplier = id("SELECT id FROM wldwb WHERE dwlx = 1 AND dwbh = ?", "GYS0001");
    m.handler = id("SELECT id FROM ygxxb WHERE ygbh = ?", "YG0001");
    m.customer = id("SELECT id FROM wldwb WHERE dwlx = 2 AND dwbh = ?", "KH0001");
    m.department = id("SELECT id FROM bmxxb WHERE bmbh = ?", "BM0001");
    m.warehouses[0] = id("SELECT id FROM ckglb WHERE ckbh = ?", "CK0001");
    m.warehouses[1] = id("SELECT id FROM ckglb WHERE ckbh = ?", "CK0002");
    // i = 0, 1, 2 gives the codes SP0001, SP0002 and SP0003.
    for (int i = 0; i < 3; ++i) m.goods[i] = id("SELECT id FROM spxxb WHERE spbh = ?", QString("SP000%1").arg(i + 1));
    return m;
}

// One copy's part: for `seconds`, saves new receipts under the proposed number (a number taken
// meanwhile by the other copy is refused and the next one proposed), and now and then edits or
// deletes one of its own documents. Every outcome is recorded as it was reported.
RaceLog race(const QString& path, const QString& copy, int seconds) {
    RaceLog log;
    const DjKind& cgrk = djKind(KindCode::Cgrk);
    // The seeds are fixed but differ, so the copies don't draw the same documents. How their turns
    // interleave still depends on timing.
    QRandomGenerator rng(copy == "A" ? 17 : 29);
    RaceMaster m;
    {
        // This connection lives only for the lookup; each turn of the race below opens its own.
        db::Connection c = db::Connection::open(path);
        m = readMaster(c);
    }
    // Both copies ask for numbers of the same day, so they can be offered the same one and collide
    // on saving.
    const QDate day = enginetest::EngineTest::kBusinessDate;
    SaveOptions opt;
    const auto randomLines = [&] {
        QVector<DocLine> lines;
        const int n = 1 + int(rng.bounded(3));
        for (int i = 0; i < n; ++i) {
            DocLine l;
            l.spid = m.goods[rng.bounded(3)];
            // 1 to 1000 divided by 100 gives quantities of 0.01 to 10.00, and the price below runs
            // from 0.01 to 20.00. Each line draws its item independently, so an item can occur
            // twice in one receipt.
            l.sl = (1 + int(rng.bounded(1000))) / 100.0;
            l.dj = (1 + int(rng.bounded(2000))) / 100.0;
            lines << l;
        }
        return lines;
    };
    // Tags of this copy's documents that can still be edited or deleted. Each one is a key of
    // log.documents, so the lookups by tag below find an entry and don't insert an empty one.
    QStringList live;
    QElapsedTimer clock;
    clock.start();
    int serial = 0;
    while (raceGoesOn(clock, seconds, log)) {
        ++serial;
        opt.now = QDateTime::currentDateTime();
        db::Connection c = db::Connection::open(path);
        // Of ten turns the fourth edits, the ninth deletes and the others save. While no document
        // is live, those two turns save as well.
        const int step = serial % 10;
        if (step == 4 && !live.isEmpty()) {
            const QString tag = live[int(rng.bounded(live.size()))];
            Expected& e = log.documents[tag];
            const LoadResult loaded = DocumentStore::load(c, cgrk, e.id);
            // The expectation stays as it was, so a document that could not be loaded must still
            // be found by the final checks.
            if (loaded.status != LoadResult::Status::Loaded) {
                ++log.counts["loadFailed"];
                continue;
            }
            Document d = loaded.document;
            // The turn number makes the remark of each edit different, so the final check can tell
            // which edit is the one stored.
            d.header.bz = tag + "/e" + QString::number(serial);
            d.lineSets[0] = randomLines();
            // The warehouse is drawn anew too, so an edit may have to take stock out of one
            // warehouse and put it into the other.
            const int w = int(rng.bounded(2));
            d.header.warehouses[0] = {w ? "二号仓库" : "一号仓库", m.warehouses[w]};
            const core::OutcomeOf<DocSaved> o = DocumentSaver(c).save(cgrk, Mode::Edit, d, opt);
            // The expectation moves on only after a reported success. After a reported failure the
            // old remark and line count must still be what is stored.
            if (o.ok()) {
                e.bz = d.header.bz;
                e.lines = d.lineSets[0].size();
                ++log.counts["edited"];
            } else {
                ++log.counts["editFailed"];
            }
        } else if (step == 9 && !live.isEmpty()) {
            // Taken out of the list before the delete and put back if the delete fails, so a
            // deleted document is not picked again.
            const QString tag = live.takeAt(int(rng.bounded(live.size())));
            const core::Outcome o = DocumentDeleter(c).remove(cgrk, log.documents[tag].id);
            if (o.ok()) {
                log.documents[tag].live = false;
                ++log.counts["deleted"];
            } else {
                live << tag;
                ++log.counts["deleteFailed"];
            }
        } else {
            // The copy's letter and the turn make the tag unique across both processes, which lets
            // the checks trace each stored row to one save.
            const QString tag = copy + "-" + QString::number(serial);
            Document d;
            DocHeader& h = d.header;
            // If no number can be proposed, the save is tried with an empty one and its outcome
            // recorded like any other.
            h.djh = DocNumbering::propose(c, cgrk, day).value_or(QString());
            h.autodjh = h.djh;
            h.counterpart = {"华东供应公司", m.supplier};
            h.ywrq = day;
            h.handler = {"张三", m.handler};
            const int w = int(rng.bounded(2));
            h.warehouses = {{w ? "二号仓库" : "一号仓库", m.warehouses[w]}};
            h.zdr = "系统管理员";
            h.bz = tag;
            d.lineSets = {randomLines()};
            const core::OutcomeOf<DocSaved> o = DocumentSaver(c).save(cgrk, Mode::Add, d, opt);
            if (o.ok()) {
                // The kind is left at its default of 0, which the check of the receipts race
                // doesn't read.
                log.documents.insert(tag, {o.id, h.djh, tag, int(d.lineSets[0].size()), true});
                live << tag;
                ++log.counts["saved"];
            } else {
                // The number can't identify a refused save, since the other copy may hold the same
                // one. The tag can, and no stored row may carry it.
                log.notSaved << tag;
                // The message text separates a number taken by the other copy from other failures.
                ++log.counts[o.message == cgrk.dupNumberAdd ? "duplicate" : "failed"];
            }
        }
    }
    return log;
}

// Starts this test program again as the other copy running `test`, and waits until it is ready.
::testing::AssertionResult startCopy(QProcess& other, const char* test, const QString& db,
                                     const QString& outFile, int seconds) {
    // Starts from the parent's own environment, so the child keeps whatever else is set there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRoleVar, "copy");
    env.insert(kDbVar, db);
    env.insert(kOutVar, outFile);
    env.insert(kSecondsVar, QString::number(seconds));
    other.setProcessEnvironment(env);
    // Standard error joins standard output, so the text returned on failure holds both.
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + test});
    QByteArray output;
    const QDeadlineTimer ready(60000);
    // Ends when the marker has come, the child has stopped or a minute is over. The whole output
    // is searched each time because the marker can arrive in pieces.
    while (!output.split('\n').contains(kReady) && other.state() != QProcess::NotRunning && !ready.hasExpired()) {
        other.waitForReadyRead(200);
        output += other.readAll();
    }
    // Decides by the marker and not by how the loop ended, so a marker that came with the last
    // read still counts.
    if (output.split('\n').contains(kReady)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << output.toStdString();
}

// This test program started again as the other copy (skips in an ordinary run).
TEST(DocumentRaceCopy, Run) {
    // The role is set only in the child's environment, so the parent and ordinary runs skip here.
    if (qEnvironmentVariable(kRoleVar) != "copy") { GTEST_SKIP() << "runs only as the second copy of the race"; }
    enginetest::useTestPassword();
    {
        // Opens the database and reads the master rows once before reporting ready, so the parent
        // doesn't start racing while the child is still starting up. race() reads the rows again
        // for its own use.
        db::Connection c = db::Connection::open(qEnvironmentVariable(kDbVar));
        readMaster(c);
    }
    // The newline in front ends any unfinished output line. The flush is needed because output to
    // a pipe is buffered: without it the marker could stay in the child until the race is over.
    std::fputs(("\n" + kReady + "\n").constData(), stdout);
    std::fflush(stdout);
    const RaceLog log = race(qEnvironmentVariable(kDbVar), "B", raceSeconds());
    log.write(qEnvironmentVariable(kOutVar));
    db::Connection::closeAllPools();
}

using DocumentRaceTest = enginetest::EngineTest;

// Starts the child, races alongside it and compares both logs with the tables only after the child
// has ended. Its log file is written after its last turn, so reading it earlier would miss
// records.
TEST_F(DocumentRaceTest, TwoCopiesSavingReceiptsAtOnceKeepEveryDocumentAndTheStock) {
    const int seconds = raceSeconds();
    const QString outFile = dataDir() + "/race_B.txt";
    QProcess other;
    ASSERT_TRUE(startCopy(other, "DocumentRaceCopy.Run", yearDb(), outFile, seconds));
    const RaceLog mine = race(yearDb(), "A", seconds);
    // Leaves room for the extra half minute of raceGoesOn: with 3 seconds the child may race for
    // 33, and the wait ends after 123.
    ASSERT_TRUE(other.waitForFinished((seconds + 120) * 1000)) << "the other copy did not end";
    const QByteArray output = other.readAll();
    // Checked before the exit code, which means something only after a normal exit.
    ASSERT_EQ(other.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(other.exitCode(), 0) << output.toStdString();
    const RaceLog theirs = RaceLog::read(outFile);

    // What is stored: every header by id, with its number, remark and line count.
    struct Row {
        QString djh, bz;
        int lines = 0;
    };
    QMap<qint64, Row> rows;
    db::Recordset rs = conn().query(
        "SELECT id, djh, bz, (SELECT COUNT(*) FROM cgb_mx WHERE cgbid = cgb.id) FROM cgb");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.insert(rs.value(0).toLongLong(), {rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toInt()});
    // Leads from tag to row whether or not the document was edited: "A-12" and "A-12/e14" both end
    // up under "A-12".
    QMap<QString, qint64> storedTags;
    for (auto it = rows.begin(); it != rows.end(); ++it) storedTags.insert(it->bz.section('/', 0, 0), it.key());

    int live = 0;
    for (const RaceLog* log : {&mine, &theirs}) {
        EXPECT_GT(log->counts.value("saved"), 0);
        for (auto it = log->documents.begin(); it != log->documents.end(); ++it) {
            const Expected& e = *it;
            // A deleted document must be gone by its id and by its tag, so a copy of it left under
            // another id would show as well.
            if (!e.live) {
                EXPECT_FALSE(rows.contains(e.id)) << it.key().toStdString() << " was reported deleted";
                EXPECT_FALSE(storedTags.contains(it.key())) << it.key().toStdString();
                continue;
            }
            ++live;
            // Has to stop the test: going on, rows[e.id] would insert an empty row and falsify the
            // count compared after the loop.
            ASSERT_TRUE(rows.contains(e.id)) << it.key().toStdString() << " was reported saved but is lost";
            const Row& r = rows[e.id];
            EXPECT_EQ(r.djh, e.djh) << it.key().toStdString();
            EXPECT_EQ(r.bz, e.bz) << it.key().toStdString() << ": the last reported edit";
            EXPECT_EQ(r.lines, e.lines) << it.key().toStdString();
        }
        for (const QString& tag : log->notSaved)
            EXPECT_FALSE(storedTags.contains(tag)) << tag.toStdString() << " was reported not saved but is stored";
    }
    // Each live document was found above, so a larger number of rows means one that neither copy
    // reported. This relies on the table being empty before the race.
    EXPECT_EQ(rows.size(), live) << "documents nobody reported";
    // The inner query gives one row for each number held by more than one header, so 0 means that
    // all numbers differ.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM (SELECT djh FROM cgb GROUP BY djh HAVING COUNT(*) > 1)").toInt(), 0);
    EXPECT_EQ(Invariants::check(conn()), QStringList());

    // Text such as "A: deleted 3, duplicate 5, saved 40", in the order of the names because QMap
    // sorts its keys. It is only printed.
    QStringList figures;
    for (const auto& [name, log] : {std::pair{"A", &mine}, std::pair{"B", &theirs}}) {
        QStringList parts;
        for (auto it = log->counts.begin(); it != log->counts.end(); ++it)
            parts << it.key() + " " + QString::number(it.value());
        figures << QString(name) + ": " + parts.join(", ");
    }
    std::printf("[ race ] %d s, %d documents stored; %s\n", seconds, int(rows.size()), qPrintable(figures.join("; ")));
}

// The race over the kind table: each copy saves documents of random kinds (every row), edits
// and deletes its own. Every outcome is recorded as it was reported.
int kindIndex(const DjKind& k) {
    // Compares addresses, not contents: k must be the row of the table itself, and a copy of a row
    // gives -1.
    const auto all = allKinds();
    for (int i = 0; i < int(all.size()); ++i)
        if (&all[i] == &k) return i;
    return -1;
}

// Works like race(), but draws the step and the kind at random. Each log entry carries the index
// of its kind, by which later edits, deletes and the final checks find the right tables.
RaceLog kindsRace(const QString& path, const QString& copy, int seconds) {
    RaceLog log;
    const auto kinds = allKinds();
    QRandomGenerator rng(copy == "A" ? 41 : 53);
    RaceMaster m;
    {
        db::Connection c = db::Connection::open(path);
        m = readMaster(c);
    }
    const QDate day = enginetest::EngineTest::kBusinessDate;
    SaveOptions opt;
    // Lines of distinct goods (the damage and transfer editors refuse one item twice).
    const auto randomLines = [&] {
        QVector<DocLine> lines;
        const int n = 1 + int(rng.bounded(3));
        // Counting on from a random start keeps the items distinct: first = 2 with three lines
        // takes goods 2, 0 and 1. This holds because n is at most 3, the number of goods.
        const int first = int(rng.bounded(3));
        for (int i = 0; i < n; ++i) {
            DocLine l;
            l.spid = m.goods[(first + i) % 3];
            l.sl = (1 + int(rng.bounded(1000))) / 100.0;
            l.dj = (1 + int(rng.bounded(2000))) / 100.0;
            l.zmsl = (1 + int(rng.bounded(1000))) / 100.0;
            l.pdsl = l.sl;
            lines << l;
        }
        return lines;
    };
    const auto fill = [&](const DjKind& k, Document& d) {
        // One set of lines for each line set of the kind, each drawn separately. An item is
        // therefore unique within a set but can occur in another set of the same document.
        d.lineSets.resize(k.lineSets.size());
        for (auto& set : d.lineSets) set = randomLines();
        const int w = int(rng.bounded(2));
        d.header.warehouses.clear();
        for (int i = 0; i < k.warehouses.size(); ++i) {
            // Neighbouring positions get different warehouses: w = 1 gives 1 and then 0, so a kind
            // with two warehouses doesn't name the same one twice.
            const int x = (w + i) % 2;
            d.header.warehouses << Chosen{x ? "二号仓库" : "一号仓库", m.warehouses[x]};
        }
    };
    QStringList live;
    QElapsedTimer clock;
    clock.start();
    int serial = 0;
    while (raceGoesOn(clock, seconds, log)) {
        ++serial;
        opt.now = QDateTime::currentDateTime();
        db::Connection c = db::Connection::open(path);
        // 0 and 1 edit, 2 deletes and 3 to 9 save, so about seven turns in ten add a document. An
        // edit or delete with nothing live becomes a save.
        const int step = int(rng.bounded(10));
        if (step < 2 && !live.isEmpty()) {
            const QString tag = live[int(rng.bounded(live.size()))];
            Expected& e = log.documents[tag];
            const DjKind& k = kinds[e.kind];
            const LoadResult loaded = DocumentStore::load(c, k, e.id);
            if (loaded.status != LoadResult::Status::Loaded) {
                ++log.counts["loadFailed"];
                continue;
            }
            Document d = loaded.document;
            d.header.bz = tag + "/e" + QString::number(serial);
            // Replaces the lines and warehouses only; the number, the counterpart and the type
            // stay as loaded.
            fill(k, d);
            const core::OutcomeOf<DocSaved> o = DocumentSaver(c).save(k, Mode::Edit, d, opt);
            if (o.ok()) {
                e.bz = d.header.bz;
                // Counted afresh over all sets, because the edit replaced every line.
                e.lines = 0;
                for (const auto& set : d.lineSets) e.lines += set.size();
                ++log.counts["edited"];
            } else {
                ++log.counts["editFailed"];
            }
        } else if (step == 2 && !live.isEmpty()) {
            const QString tag = live.takeAt(int(rng.bounded(live.size())));
            Expected& e = log.documents[tag];
            const core::Outcome o = DocumentDeleter(c).remove(kinds[e.kind], e.id);
            if (o.ok()) {
                e.live = false;
                ++log.counts["deleted"];
            } else {
                live << tag;
                ++log.counts["deleteFailed"];
            }
        } else {
            const DjKind& k = kinds[int(rng.bounded(int(kinds.size())))];
            const QString tag = copy + "-" + QString::number(serial);
            Document d;
            DocHeader& h = d.header;
            h.djh = DocNumbering::propose(c, k, day).value_or(QString());
            h.autodjh = h.djh;
            // Only kinds that have a counterpart get one, and it must come from the right master
            // rows: a department for table bmxxb, a customer for partner type 2, otherwise the
            // supplier.
            if (k.counterpart) {
                if (k.counterpart->table == "bmxxb")
                    h.counterpart = {"生产部", m.department};
                else if (k.counterpart->partnerType == 2)
                    h.counterpart = {"北方客户", m.customer};
                else
                    h.counterpart = {"华东供应公司", m.supplier};
            }
            h.ywrq = day;
            h.handler = {"张三", m.handler};
            h.zdr = "系统管理员";
            h.bz = tag;
            h.type = k.type;
            fill(k, d);
            const core::OutcomeOf<DocSaved> o = DocumentSaver(c).save(k, Mode::Add, d, opt);
            if (o.ok()) {
                int lines = 0;
                for (const auto& set : d.lineSets) lines += set.size();
                log.documents.insert(tag, {o.id, h.djh, tag, lines, true, kindIndex(k)});
                live << tag;
                ++log.counts["saved"];
            } else {
                log.notSaved << tag;
                ++log.counts[o.message == k.dupNumberAdd ? "duplicate" : "failed"];
            }
        }
    }
    return log;
}

// The child's side of the race over all kinds. startCopy selects it by its full name, so a rename
// here must be repeated there; otherwise no test runs, the marker doesn't come and the parent
// fails.
TEST(DocumentRaceCopy, RunKinds) {
    if (qEnvironmentVariable(kRoleVar) != "copy") { GTEST_SKIP() << "runs only as the second copy of the race"; }
    enginetest::useTestPassword();
    {
        db::Connection c = db::Connection::open(qEnvironmentVariable(kDbVar));
        readMaster(c);
    }
    std::fputs(("\n" + kReady + "\n").constData(), stdout);
    std::fflush(stdout);
    const RaceLog log = kindsRace(qEnvironmentVariable(kDbVar), "B", raceSeconds());
    log.write(qEnvironmentVariable(kOutVar));
    db::Connection::closeAllPools();
}

// kcsl per warehouse and goods item as the stored documents post it, from their stored lines:
// every line set at its sign in the header's warehouse (a transfer out of one and into the
// other); stock counts post nothing.
QMap<QPair<qint64, qint64>, double> postedStock(db::Connection& c) {
    // Built from the document tables alone and not from the stock table, so that the two can be
    // compared. Different kinds add to the same key.
    QMap<QPair<qint64, qint64>, double> out;
    for (const DjKind& k : allKinds()) {
        if (k.shape == StockShape::Count) continue;
        // Kinds can share a header table and are then told apart by djlx. Without the condition
        // each of them would add the documents of the others too.
        const QString where = k.djlx ? QString(" WHERE h.djlx = %1").arg(*k.djlx) : QString();
        const auto add = [&](const LineSetSpec& set, const QString& column, int sign) {
            db::Recordset rs = c.query(QString("SELECT h.%1, l.spid, SUM(l.sl) FROM %2 AS h INNER JOIN %3 AS l ON "
                                               "l.%4 = h.id%5 GROUP BY h.%1, l.spid")
                                           .arg(column, k.headerTable, set.table, set.linkColumn, where));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                out[{rs.value(0).toLongLong(), rs.value(1).toLongLong()}] += sign * rs.value(2).toDouble();
        };
        // The same lines are added once per warehouse column: a transfer of 5 gives 5 with one
        // sign in the first warehouse and 5 with the other sign in the second. Other kinds have
        // one warehouse, and there the sign depends on the line set.
        if (k.shape == StockShape::Transfer) {
            for (const WarehouseSpec& w : k.warehouses) add(k.lines(), w.column, w.sign);
        } else {
            for (const LineSetSpec& set : k.lineSets) add(set, k.warehouse().column, k.signOf(set));
        }
    }
    return out;
}

// Follows the receipts race, but checks each header table on its own and then recomputes the stock
// from the stored lines, so a document whose header, lines and stock don't agree is noticed.
TEST_F(DocumentRaceTest, TwoCopiesSavingEditingAndDeletingEveryKindKeepNumbersDocumentsAndStock) {
    const int seconds = raceSeconds();
    const QString outFile = dataDir() + "/race_kinds_B.txt";
    QProcess other;
    ASSERT_TRUE(startCopy(other, "DocumentRaceCopy.RunKinds", yearDb(), outFile, seconds));
    const RaceLog mine = kindsRace(yearDb(), "A", seconds);
    ASSERT_TRUE(other.waitForFinished((seconds + 120) * 1000)) << "the other copy did not end";
    const QByteArray output = other.readAll();
    ASSERT_EQ(other.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(other.exitCode(), 0) << output.toStdString();
    const RaceLog theirs = RaceLog::read(outFile);
    const auto kinds = allKinds();

    // Every stored header by table and id, with its number, remark and line count.
    struct Row {
        QString djh, bz;
        int lines = 0;
    };
    // Keyed by table first, because the same id can occur in several header tables.
    QMap<QString, QMap<qint64, Row>> rows;
    QSet<QString> storedTags;
    for (const QString& table : headerTables()) {
        QStringList counts;
        // Kinds of one header table can also share a line table. Each line table is counted once,
        // or a document of 2 lines would show as 4.
        QStringList seen;
        for (const DjKind* k : kindsOfTable(table))
            for (const LineSetSpec& set : k->lineSets)
                if (!seen.contains(set.table)) {
                    seen << set.table;
                    counts << QString("(SELECT COUNT(*) FROM %1 WHERE %2 = h.id)").arg(set.table, set.linkColumn);
                }
        db::Recordset rs = conn().query(QString("SELECT id, djh, bz, %1 FROM %2 AS h").arg(counts.join(" + "), table));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rows[table].insert(rs.value(0).toLongLong(), {rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toInt()});
            // The table is part of the key, so a tag can be looked up in the one table its kind
            // belongs to.
            storedTags.insert(table + ":" + rs.value(2).toString().section('/', 0, 0));
        }
        // One number per header table; the kinds of jhb share one.
        EXPECT_EQ(conn().scalar(QString("SELECT COUNT(*) FROM (SELECT djh FROM %1 GROUP BY djh HAVING COUNT(*) > 1)")
                                    .arg(table)).toInt(), 0) << table;
    }

    QMap<QString, int> live;
    QSet<QString> kindsSaved;
    for (const RaceLog* log : {&mine, &theirs}) {
        EXPECT_GT(log->counts.value("saved"), 0);
        for (auto it = log->documents.begin(); it != log->documents.end(); ++it) {
            const Expected& e = *it;
            const QString table = kinds[e.kind].headerTable;
            // Entered before the check for deleted documents, so a kind counts as saved even if
            // its documents were deleted later.
            kindsSaved.insert(kinds[e.kind].codeText + QString::number(kinds[e.kind].type));
            if (!e.live) {
                EXPECT_FALSE(rows[table].contains(e.id)) << it.key() << " was reported deleted";
                EXPECT_FALSE(storedTags.contains(table + ":" + it.key())) << it.key();
                continue;
            }
            ++live[table];
            ASSERT_TRUE(rows[table].contains(e.id)) << it.key() << " was reported saved but is lost";
            const Row& r = rows[table][e.id];
            EXPECT_EQ(r.djh, e.djh) << it.key();
            EXPECT_EQ(r.bz, e.bz) << it.key() << ": the last reported edit";
            EXPECT_EQ(r.lines, e.lines) << it.key();
        }
        // The log of a refused save doesn't hold its kind, so the tag is looked for in every
        // header table.
        for (const QString& tag : log->notSaved)
            for (const QString& table : headerTables())
                EXPECT_FALSE(storedTags.contains(table + ":" + tag)) << tag << " was reported not saved but is stored";
    }
    // Goes through all header tables, including those without a reported document, where
    // live.value gives 0 and no row may exist.
    for (const QString& table : headerTables())
        EXPECT_EQ(rows[table].size(), live.value(table)) << table << ": documents nobody reported";

    // No half-posted document: the stock rows are exactly what the stored documents post.
    const auto posted = postedStock(conn());
    db::Recordset rs = conn().query("SELECT ckid, spid, COALESCE(kcsl, 0) FROM ckglb_mx");
    QSet<QPair<qint64, qint64>> stockRows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QPair<qint64, qint64> key{rs.value(0).toLongLong(), rs.value(1).toLongLong()};
        stockRows.insert(key);
        // A stock row that no document posts to is compared with 0, which value() returns for a
        // missing key. The tolerance allows for doubles summed in a different order.
        EXPECT_NEAR(rs.value(2).toDouble(), posted.value(key), 1e-6) << "ckid " << key.first << " spid " << key.second;
    }
    // The opposite direction: a warehouse and item without a stock row is accepted only if its
    // postings cancel out, such as 5 in and 5 out.
    for (auto it = posted.begin(); it != posted.end(); ++it)
        if (!stockRows.contains(it.key())) { EXPECT_NEAR(it.value(), 0, 1e-6) << "no stock row"; }
    EXPECT_EQ(Invariants::check(conn()), QStringList());

    QStringList figures;
    for (const auto& [name, log] : {std::pair{"A", &mine}, std::pair{"B", &theirs}}) {
        QStringList parts;
        for (auto it = log->counts.begin(); it != log->counts.end(); ++it)
            parts << it.key() + " " + QString::number(it.value());
        figures << QString(name) + ": " + parts.join(", ");
    }
    // Only printed. How many kinds were reached depends on the length of the race and is not
    // checked.
    int stored = 0;
    for (const auto& t : rows) stored += t.size();
    std::printf("[ race ] every kind, %d s, %d documents stored, %d of %d rows saved; %s\n", seconds, stored,
                int(kindsSaved.size()), int(kinds.size()), qPrintable(figures.join("; ")));
}

}  // namespace
