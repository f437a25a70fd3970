/*
 * Exercises the year start, the year-end close, the reopen and the recovery of an interrupted
 * operation, mostly through the menu commands a user would run. The fixture builds a data folder
 * with known rows, and a test then compares files, table rows, CountInfo, session values, messages
 * and window closes before and after a command. Failures are forced through a global step hook or
 * through triggers and damaged data, and the folder must then equal the snapshot taken before.
 * Session values are set by hand after the data is prepared, since the commands read the session
 * as well as the files.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <stdexcept>

#include "core/Commands.h"
#include "core/Session.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "admin/YearRecovery.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/Connection.h"
#include "db/FolderUse.h"
#include "support/TestEnv.h"

namespace {

// Stands in for the main window: records how it was closed.
class FakeMainWindow : public QWidget {
public:
    int closes = 0;
    // Taken from the window property noExitQuestion at the moment of closing, so it tells whether
    // the command had set the property before it closed the window.
    bool withoutExitQuestion = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        withoutExitQuestion = property("noExitQuestion").toBool();
        e->accept();
    }
};

// Fails the year operations at one step while it lives.
class FailAt {
public:
    explicit FailAt(const QString& step) {
        // The exception leaves the operation from inside the named step, and its text turns up in
        // the message shown to the user. A name that matches no step never throws, so tests may
        // pass a case name here whose failure comes from the data instead.
        admin::setYearStepHook([step](const QString& s) {
            if (s == step) throw std::runtime_error("forced failure at " + s.toStdString());
        });
    }
    // Clearing the hook at the end of the scope lets the checks and the next run go on without the
    // forced failure.
    ~FailAt() { admin::setYearStepHook({}); }
};

// Every file of the data folder with its bytes, and the CountInfo rows.
struct Snapshot {
    // Keyed by entry name. A folder is held as the marker "<dir>", without its contents.
    QMap<QString, QByteArray> files;
    QMap<QString, QStringList> contents;  // rows of the database files
    QStringList countInfo;
};

// The positions matter: documentAfterClose<N> picks its table by index, so 0 is cgb and 7 is jhb,
// and the refusal cases pair each index with the message expected for it.
const QStringList kHeaders = {"cgb", "xsb", "scb", "lyb", "czb", "ckdbb", "bsbyb", "jhb"};
// Header and line tables that the close empties and the reopen brings back. Two line tables,
// czhb_mx and czqb_mx, go with czb. The stock count tables pdb and pdb_mx are absent on purpose,
// as their rows must survive the close.
const QStringList kDocumentTables = {"cgb",     "cgb_mx",  "xsb",     "xsb_mx",  "scb",  "scb_mx",
                                     "lyb",     "lyb_mx",  "bsbyb",   "bsbyb_mx", "czb", "czhb_mx",
                                     "czqb_mx", "ckdbb",   "ckdbb_mx", "jhb",     "jhb_mx"};

// The members are public because free functions further down, such as dump and closedYear2024, use
// them on a fixture object or by class name. The using lines at the end open up the inherited
// paths for the same reason.
class YearOpsTest : public testenv::DataFolderTest {
public:
    void TearDown() override {
        // The hook is global, so one left behind by a test that stopped early at an ASSERT would
        // fire in the next test.
        admin::setYearStepHook({});
        DataFolderTest::TearDown();
    }

    QString archive(int year) const { return dataDir() + QString("/bak%1.mdb").arg(year); }

    static int exec(const QString& path, const QString& sql, const QVariantList& params = {}) {
        return db::Connection::open(path).exec(sql, params);
    }
    static QVariant scalar(const QString& path, const QString& sql, const QVariantList& params = {}) {
        return db::Connection::open(path).scalar(sql, params);
    }
    static int count(const QString& path, const QString& table) {
        return scalar(path, "SELECT count(*) FROM " + table).toInt();
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        // The marker keeps an unreadable file apart from an empty one, which would give an empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // Rows of a query as text lines, NULL shown as "<null>".
    static QStringList rows(const QString& path, const QString& sql) {
        db::Recordset rs = db::Connection::open(path).query(sql);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // A NULL would turn into an empty string by itself. The marker tells the archive
                // name of a newly started year, which ends in "<null>", from that of a reopened
                // year, which is empty text.
                cells << (v.isValid() && !v.isNull() ? v.toString() : QString("<null>"));
            }
            out << cells.join('|');
        }
        return out;
    }
    // Every row of every table.
    static QStringList content(const QString& path) {
        QStringList out;
        // The sqlite_sequence table is left out, so the counters for new ids are not compared
        // here; dump further down includes them. Sorting by name and rowid keeps the line order
        // stable between two calls.
        for (const QString& t : rows(path, "SELECT name FROM sqlite_master WHERE type='table' "
                                           "AND name<>'sqlite_sequence' ORDER BY name"))
            for (const QString& r : rows(path, "SELECT * FROM " + t + " ORDER BY rowid")) out << t + ": " + r;
        return out;
    }
    QStringList countInfo() const {
        return rows(accountDb(), "SELECT year, BeginDate, EndDate, bz, BakDataName FROM CountInfo ORDER BY rowid");
    }
    int qybz(const QString& path) const { return scalar(path, "SELECT qybz FROM xtglb").toInt(); }

    // The data folder's entries but the lock file of the running copies, which stays.
    QStringList names() const {
        // Hidden entries are listed too, so a working file left behind by an operation shows up.
        // The default order by name lets tests compare with a literal list.
        QStringList out = QDir(dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        out.removeAll(db::FolderLock::fileName());
        return out;
    }
    Snapshot snapshot() const {
        Snapshot s;
        const QDir dir(dataDir());
        for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        {
            // The lock file may come and go with the use of the folder, so it must not count as a
            // change.
            if (fi.fileName() == db::FolderLock::fileName()) continue;
            s.files[fi.fileName()] = fi.isDir() ? QByteArray("<dir>") : bytes(fi.filePath());
            if (fi.isFile()) {
                // An entry that cannot be read as a database throws here and simply gets no rows.
                // Its bytes are already stored, so it still takes part in the comparison.
                try {
                    s.contents[fi.fileName()] = content(fi.filePath());
                } catch (...) {
                }
            }
        }
        s.countInfo = countInfo();
        return s;
    }
    // Files compare byte for byte, except those named in byContent, whose rows compare.
    void expectUnchanged(const Snapshot& before, const QStringList& byContent = {}) const {
        // The state is read anew and set against the older snapshot. The key lists are compared
        // first because the loop walks the old entries alone and would not notice an added file.
        const Snapshot now = snapshot();
        EXPECT_EQ(now.files.keys(), before.files.keys());
        for (auto it = before.files.begin(); it != before.files.end(); ++it) {
            if (byContent.contains(it.key())) {
                EXPECT_EQ(now.contents.value(it.key()), before.contents.value(it.key())) << it.key().toStdString();
            }
            else
                EXPECT_TRUE(now.files.value(it.key()) == it.value()) << it.key().toStdString() << " changed";
        }
        EXPECT_EQ(now.countInfo, before.countInfo);
    }

    // Puts the data folder back to the files of a snapshot.
    void restore(const Snapshot& s) const {
        // Open connections would keep the old files in use, or go on with pages of a file that has
        // been replaced.
        db::Connection::closeAllPools();
        QDir dir(dataDir());
        // Files made since the snapshot have to go as well, and the loop below would not touch
        // them.
        for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            fi.isDir() ? QDir(fi.filePath()).removeRecursively() : QFile::remove(fi.filePath());
        for (auto it = s.files.begin(); it != s.files.end(); ++it) {
            if (it.value() == "<dir>") {
                dir.mkdir(it.key());
                continue;
            }
            QFile f(dir.filePath(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    }

    // A started year, as the system start leaves it.
    void startYear(const QDate& begin) {
        // Runs the operation directly, without the command's question, session check or window, so
        // it serves as plain preparation.
        const admin::YearResult r = admin::YearStart(dataDir()).run(begin);
        ASSERT_TRUE(r.done()) << r.reason.toStdString();
    }
    void closeYear(int year, const QDate& on) {
        // The date passed as "on" ends up as the year's EndDate: closing 2024 on 2025-01-05
        // records 2025-01-05, although that day is in the next year.
        const admin::YearResult r = admin::YearClose(dataDir()).run(on, year, true);
        ASSERT_TRUE(r.done()) << r.reason.toStdString();
    }
    // Session values of a login into the open year database.
    void loginOpenYear(const QDate& date, int countYear, short qybzFlag) {
        loginAsSystem(date);
        // Set after the login helper so that a test can describe a session that differs from what
        // the files say, for example a year number with no CountInfo row.
        session::CountYear = countYear;
        session::QybzFlag = qybzFlag;
    }

    // Goods 1..3 with their average prices, stock rows (one of an unknown goods item, zeros
    // within the tolerance), an old opening stock, stock counts and opening borrowed goods.
    void addStock() {
        db::Connection c = db::Connection::open(yearDb());
        // The dqsl values agree with the stock rows below: goods 1 has 10 - 3 = 7, goods 2 about 0
        // and goods 3 has 7.5.
        const struct { int id; const char* code; double dqsl, pjjj; } goods[] = {
            {1, "SP0001", 7.0, 2.5}, {2, "SP0002", 0.0, 4.0}, {3, "SP0003", 7.5, 1.25}};
        for (const auto& g : goods)
            c.exec("INSERT INTO spxxb (id, spbh, spmc, dqsl, pjjj) VALUES (?, ?, ?, ?, ?)",
                   {g.id, g.code, QString("货品%1").arg(g.id), g.dqsl, g.pjjj});
        // Each row tests one rule of the close. The negative -3 must stay, 0 and 1e-12 must be
        // dropped, and goods 99 has no row in spxxb, so its stock stays but gets no opening row.
        const struct { int ckid, spid; double kcsl; } stock[] = {
            {1, 1, 10.0}, {2, 1, -3.0}, {1, 2, 0.0}, {2, 2, 1e-12}, {1, 3, 7.5}, {1, 99, 5.0}};
        for (const auto& s : stock)
            c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", {s.ckid, s.spid, s.kcsl});
        // These opening values differ from the stock above (1 against 10, price 9.9 against 2.5),
        // so a close that kept or added to them would be noticed.
        c.exec("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, ?, ?)", {1, 1, 1.0, 9.9});
        c.exec("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, ?, ?)", {1, 2, 2.0, 8.0});
        // The stock count and the opening borrowed goods must come through the close unchanged.
        c.exec("INSERT INTO pdb (djh, ywrq, ckid, hjje) VALUES (?, ?, ?, ?)", {"PD0001", "2024-06-01", 1, 12.5});
        c.exec("INSERT INTO pdb_mx (pdbid, spid, zmsl, pdsl, dj) VALUES (?, ?, ?, ?, ?)", {1, 1, 10.0, 9.0, 2.5});
        c.exec("INSERT INTO qcjhb (spid, lx, sl, dj) VALUES (?, ?, ?, ?)", {1, 0, 2.0, 3.0});
    }
    // One row in each document table of a year database.
    static void addDocuments(const QString& path) {
        db::Connection c = db::Connection::open(path);
        // Relies on the naming: a table ending in _mx takes a line with goods and quantity, and
        // the others take a header whose number is built from the table name, such as CGB0001 for
        // cgb.
        for (const QString& t : kDocumentTables) {
            if (t.endsWith("_mx"))
                c.exec("INSERT INTO " + t + " (spid, sl, bz) VALUES (?, ?, ?)", {1, 2.0, "行"});
            else
                c.exec("INSERT INTO " + t + " (djh, ywrq, bz) VALUES (?, ?, ?)", {t.toUpper() + "0001", "2024-05-01", "单"});
        }
    }

    // Its count of closes adds up over a whole test. Loops that expect one close per case
    // therefore make a window of their own.
    FakeMainWindow window;

    using DataFolderTest::yearDb;
    using DataFolderTest::accountDb;
    using DataFolderTest::dataDir;
    using DataFolderTest::programDir;
};

// --- system start -------------------------------------------------------------------------

TEST_F(YearOpsTest, StartRecordsTheCalendarYearOfTheBusinessDateAndEndsTheProgram) {
    // The first days and the last day of a year both record 2024. The text holds year, begin, end,
    // bz and archive name; a year that is still open carries 2199-01-01 as its end.
    const struct { QDate date; QString row; } cases[] = {
        {QDate(2024, 1, 3), "2024|2024-01-03|2199-01-01|0|<null>"},
        {QDate(2024, 12, 31), "2024|2024-12-31|2199-01-01|0|<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // Both cases start 2024, so the row and the flag of the first are taken back, or the
        // second would be refused as already recorded.
        exec(accountDb(), "DELETE FROM CountInfo");
        exec(yearDb(), "UPDATE xtglb SET qybz=0");
        loginOpenYear(c.date, 0, 0);
        messages.clear();
        FakeMainWindow w;
        ASSERT_TRUE(core::runCommand("xtgl_xtqy", &w));
        // One question and one success message; more would mean that the command asked or reported
        // something else.
        ASSERT_EQ(messages.messages().size(), 2);
        EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Information);
        EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(messages.last(), QString("启用成功，请重新运行系统！"));
        EXPECT_EQ(countInfo(), QStringList{c.row});
        EXPECT_EQ(qybz(yearDb()), 1);
        EXPECT_EQ(session::CountYear, 2024);
        EXPECT_EQ(session::QybzFlag, 1);
        EXPECT_EQ(w.closes, 1);
        EXPECT_TRUE(w.withoutExitQuestion);
    }
}

TEST_F(YearOpsTest, StartIsRefusedForAYearAlreadyRecordedOpenOrClosed) {
    const char* rows[] = {"INSERT INTO CountInfo (year, BeginDate, EndDate) VALUES (2023, '2023-01-02', '2199-01-01')",
                          "INSERT INTO CountInfo (year, BeginDate, EndDate, bz, BakDataName) "
                          "VALUES (2023, '2023-01-02', '2023-12-20', 1, 'bak2023.mdb')"};
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        exec(accountDb(), "DELETE FROM CountInfo");
        exec(accountDb(), row);
        // The date lies after the recorded end of 2023-12-20 in the second case and is still
        // refused, because the calendar year decides and not the period between begin and end.
        loginOpenYear(QDate(2023, 12, 28), 2023, 0);
        messages.clear();
        const Snapshot before = snapshot();
        core::runCommand("xtgl_xtqy", &window);
        EXPECT_EQ(messages.last(), QString("该年数据已经结转，无法再启用！"));
        expectUnchanged(before);
        EXPECT_EQ(session::QybzFlag, 0);
        EXPECT_EQ(window.closes, 0);
    }
    // A business date in the next year starts that year.
    loginOpenYear(QDate(2024, 1, 2), 2023, 0);
    core::runCommand("xtgl_xtqy", &window);
    EXPECT_EQ(messages.last(), QString("启用成功，请重新运行系统！"));
    // The closed 2023 row is still in the table, so the new year is looked for in the last row.
    EXPECT_EQ(countInfo().last(), QString("2024|2024-01-02|2199-01-01|0|<null>"));
}

TEST_F(YearOpsTest, StartWithoutSettingsRowWritesNothingAndKeepsTheProgramRunning) {
    exec(yearDb(), "DELETE FROM xtglb");
    loginOpenYear(QDate(2024, 3, 1), 0, 0);
    // The second attempt shows that the first left no year row behind: with one, the start would
    // answer that the year is already recorded instead of showing just the question.
    for (int attempt = 0; attempt < 2; ++attempt) {
        messages.clear();
        const Snapshot before = snapshot();
        core::runCommand("xtgl_xtqy", &window);
        EXPECT_EQ(messages.messages().size(), 1);  // the question only
        expectUnchanged(before);
        EXPECT_TRUE(countInfo().isEmpty());
        EXPECT_EQ(session::CountYear, 0);
        EXPECT_EQ(session::QybzFlag, 0);
        EXPECT_EQ(window.closes, 0);
    }
}

TEST_F(YearOpsTest, StartThatFailsMidwayUndoesTheYearRowAndTheStartedFlag) {
    loginOpenYear(QDate(2024, 3, 1), 0, 0);
    // The first three names are steps of the start. No step is called "trigger", so there the
    // database itself refuses the update of xtglb. It comes last because the trigger stays in the
    // file.
    for (const QString stepName : {"yearRow", "settings", "commit", "trigger"}) {
        SCOPED_TRACE(stepName.toStdString());
        if (stepName == "trigger")
            exec(yearDb(), "CREATE TRIGGER no_start BEFORE UPDATE ON xtglb BEGIN SELECT RAISE(ABORT, 'locked'); END");
        messages.clear();
        // Taken after the trigger has been made, so that the trigger is not counted as a change by
        // the command.
        const Snapshot before = snapshot();
        {
            FailAt fail(stepName);
            core::runCommand("xtgl_xtqy", &window);
        }
        EXPECT_TRUE(messages.last().startsWith("操作失败！")) << messages.last().toStdString();
        // qybz written and put back: the rows are as before.
        expectUnchanged(before, {"qh_ckgl.mdb"});
        EXPECT_EQ(qybz(yearDb()), 0);
        EXPECT_EQ(session::QybzFlag, 0);
        EXPECT_EQ(window.closes, 0);
    }
}

// --- rights and questions -----------------------------------------------------------------

TEST_F(YearOpsTest, OnlyTheAdministratorRunsTheYearCommandsAndNoAsksNothingMore) {
    startYear(QDate(2024, 1, 3));
    const QString questions[] = {
        "系统启用后，此软件将进入正常业务操作流程，期初数据将不再允许修改，确认要启用此软件吗？",
        "进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？",
        "进行反结转，旨在对年终结转的误操作的一种补救，恢复到结转前的状态，是否进行反结转？"};
    // The number is an index into questions, and -1 stands for the refusal for lack of rights.
    // Start and close tell "SYSTEM" from "system", while the reopen accepts both spellings and
    // goes on to its question.
    const struct { const char* command; const char* user; int question; } cases[] = {
        {"xtgl_xtqy", "zhang", -1}, {"xtgl_nzjz", "zhang", -1}, {"xtgl_fjz", "zhang", -1},
        {"xtgl_xtqy", "SYSTEM", -1}, {"xtgl_nzjz", "SYSTEM", -1}, {"xtgl_fjz", "SYSTEM", 2},
        {"xtgl_xtqy", "system", 0},  {"xtgl_nzjz", "system", 1},  {"xtgl_fjz", "system", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.user);
        loginOpenYear(QDate(2024, 6, 1), 2024, 0);
        // Has to follow loginOpenYear, which logs in as the administrator and would overwrite the
        // user.
        session::LoginUser = c.user;
        messages.clear();
        messages.answer(ui::Answer::No);
        const Snapshot before = snapshot();
        ASSERT_TRUE(core::runCommand(c.command, &window));
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.last(), c.question < 0 ? QString("无此功能权限！") : questions[c.question]);
        expectUnchanged(before);
        EXPECT_EQ(window.closes, 0);
    }
}

// --- year-end close -----------------------------------------------------------------------

TEST_F(YearOpsTest, CloseArchivesTheYearAndPreparesTheNextOne) {
    startYear(QDate(2024, 1, 3));
    addStock();
    addDocuments(yearDb());
    const QByteArray yearBefore = bytes(yearDb());
    // Every table the close does not change: master data, goods with their quantities and
    // average prices, stock counts, opening borrowed goods, layouts.
    const QStringList changed = QStringList(kDocumentTables) << "ckglb_mx" << "qckcb" << "xtglb";
    auto untouched = [&] {
        QStringList out;
        // A content line starts with the table name and a colon, so section returns "spxxb" for
        // "spxxb: 1|SP0001|...".
        for (const QString& line : content(yearDb()))
            if (!changed.contains(line.section(':', 0, 0))) out << line;
        return out;
    };
    const QStringList untouchedBefore = untouched();
    // Guards the later comparison: two empty lists would be equal and prove nothing.
    ASSERT_GT(untouchedBefore.filter(QRegularExpression("^(spxxb|pdb|pdb_mx|qcjhb|GridSet):")).size(), 5);
    loginOpenYear(QDate(2025, 1, 5), 2024, 1);

    core::runCommand("xtgl_nzjz", &window);

    ASSERT_EQ(messages.last(), QString("年终转结成功！"));
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(window.withoutExitQuestion);
    // The exact list also shows that no working or journal file of the close is left.
    EXPECT_EQ(names(),
              (QStringList{"Account.mdb", "bak2024.mdb", "qh_ckgl.mdb"}));

    // The archive is the year database as it stood before the close.
    EXPECT_TRUE(bytes(archive(2024)) == yearBefore);
    EXPECT_EQ(count(archive(2024), "cgb"), 1);
    EXPECT_EQ(qybz(archive(2024)), 1);

    EXPECT_EQ(countInfo(), QStringList{"2024|2024-01-03|2025-01-05|1|bak2024.mdb"});
    // The flag goes back to 0 because the next year has to be started by its own command.
    EXPECT_EQ(qybz(yearDb()), 0);
    for (const QString& t : kDocumentTables) EXPECT_EQ(count(yearDb(), t), 0) << t.toStdString();
    EXPECT_EQ(untouched(), untouchedBefore);
    // The two rows of goods 2, with 0 and 1e-12, are gone. The negative row and the unknown goods
    // 99 remain, in their old order.
    EXPECT_EQ(rows(yearDb(), "SELECT ckid, spid, kcsl FROM ckglb_mx ORDER BY rowid"),
              (QStringList{"1|1|10", "2|1|-3", "1|3|7.5", "1|99|5"}));
    // The quantity comes from the stock row and the price from spxxb.pjjj, so goods 1 gets 2.5 for
    // both of its rows and goods 3 gets 1.25. Goods 99 has no price row and so no opening row.
    EXPECT_EQ(rows(yearDb(), "SELECT ckid, spid, qcsl, qcdj FROM qckcb ORDER BY id"),
              (QStringList{"1|1|10|2.5", "2|1|-3|2.5", "1|3|7.5|1.25"}));
    EXPECT_EQ(scalar(yearDb(), "PRAGMA freelist_count").toInt(), 0);  // compacted
}

TEST_F(YearOpsTest, AfterTheCloseOnlyADateInTheNextYearStartsAYear) {
    startYear(QDate(2024, 1, 3));
    closeYear(2024, QDate(2024, 12, 20));
    const QByteArray archived = bytes(archive(2024));
    // 2024-12-28 is later than the close of 2024-12-20 but in the same calendar year, so the year
    // counts as used.
    EXPECT_EQ(admin::YearStart(dataDir()).run(QDate(2024, 12, 28)).message,
              QString("该年数据已经结转，无法再启用！"));
    startYear(QDate(2025, 1, 2));
    EXPECT_EQ(countInfo(), (QStringList{"2024|2024-01-03|2024-12-20|1|bak2024.mdb",
                                        "2025|2025-01-02|2199-01-01|0|<null>"}));
    EXPECT_EQ(qybz(yearDb()), 1);
    // Starting 2025 writes to the account and year databases and must leave the archive of 2024
    // alone.
    EXPECT_TRUE(bytes(archive(2024)) == archived);
}

TEST_F(YearOpsTest, CloseReplacesTheArchiveOfAnEarlierCloseWithoutAQuestion) {
    startYear(QDate(2024, 1, 3));
    addDocuments(yearDb());
    // The account database serves as the older archive because its bytes differ from the year
    // database, which makes a missed replacement visible.
    QFile::copy(accountDb(), archive(2024));  // an older archive of the same name
    const QByteArray yearBefore = bytes(yearDb());
    loginOpenYear(QDate(2024, 12, 30), 2024, 1);
    core::runCommand("xtgl_nzjz", &window);
    // The close question and the success message make two texts, so there was no third one about
    // overwriting.
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.last(), QString("年终转结成功！"));
    EXPECT_TRUE(bytes(archive(2024)) == yearBefore);
}

TEST_F(YearOpsTest, CloseRefusalsChangeNothing) {
    // The first case is refused because of the session flag alone, as its year row is open. An
    // empty message marks a refusal without a text: after the question nothing more is shown.
    const struct { const char* name; const char* row; short openYear; const char* message; } cases[] = {
        {"closed-year session", "INSERT INTO CountInfo (year, BeginDate, EndDate) VALUES (2024, '2024-01-03', '2199-01-01')",
         0, "无数据或为年度结转过的数据，结转失败！"},
        {"no year row", nullptr, 1, ""},
        {"already closed", "INSERT INTO CountInfo (year, BeginDate, EndDate, bz, BakDataName) "
                           "VALUES (2024, '2024-01-03', '2024-12-20', 1, 'bak2024.mdb')",
         1, "已经进行过年终结转，不能再结转！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(accountDb(), "DELETE FROM CountInfo");
        if (c.row) exec(accountDb(), c.row);
        loginOpenYear(QDate(2024, 12, 30), 2024, 1);
        // Set after the login helper, so that the command sees the value of the case.
        session::OpenYearFlag = c.openYear;
        messages.clear();
        const Snapshot before = snapshot();
        core::runCommand("xtgl_nzjz", &window);
        EXPECT_EQ(messages.messages().size(), *c.message ? 2 : 1);
        if (*c.message) { EXPECT_EQ(messages.last(), QString(c.message)); }
        expectUnchanged(before);
        EXPECT_EQ(window.closes, 0);
    }
}

TEST_F(YearOpsTest, CloseThatFailsAtAnyStepLeavesTheDataFolderAsItWas) {
    startYear(QDate(2024, 1, 3));
    addStock();
    addDocuments(yearDb());
    loginOpenYear(QDate(2024, 12, 30), 2024, 1);
    // Each name is a step the close reports to the hook. Since every failure must restore the
    // folder, the next step can start from the same state without new preparation.
    const QStringList steps = {"archive", "prepare", "compact", "yearRow", "placeArchive", "replace", "commit"};
    for (bool olderArchive : {false, true}) {
        // In the second round the undo has to put the older archive back, where in the first round
        // it had no such file to restore.
        if (olderArchive) QFile::copy(accountDb(), archive(2024));
        for (const QString& s : steps) {
            SCOPED_TRACE((s + (olderArchive ? " with older archive" : "")).toStdString());
            messages.clear();
            const Snapshot before = snapshot();
            {
                FailAt fail(s);
                core::runCommand("xtgl_nzjz", &window);
            }
            EXPECT_EQ(messages.last(), "年终结转不成功！forced failure at " + s);
            expectUnchanged(before);
            EXPECT_EQ(window.closes, 0);
        }
    }
    // The close writes without checking its rows; the year database's connections still check.
    {
        db::Connection c = db::Connection::open(yearDb());
        EXPECT_THROW(c.exec("INSERT INTO qckcb (ckid, spid, qcsl) VALUES (1, 2, 'x')"), db::DbError);
    }
    // The year closes once nothing fails.
    core::runCommand("xtgl_nzjz", &window);
    EXPECT_EQ(messages.last(), QString("年终转结成功！"));
}

TEST_F(YearOpsTest, CloseFailuresOfTheDataLeaveTheDataFolderAsItWas) {
    // Here the data causes the failure and no hook is set. A case without sql puts a folder in the
    // place of the archive; the triggers abort with the text 'kept', which must reach the user as
    // the reason.
    const struct { const char* name; const char* sql; const char* path; const char* reason; } cases[] = {
        {"archive name is a folder", nullptr, nullptr, "无法替换文件"},
        {"no settings row", "DELETE FROM xtglb", "year", "系统设置不存在"},
        {"opening stock refused", "CREATE TRIGGER keep BEFORE INSERT ON qckcb BEGIN SELECT RAISE(ABORT, 'kept'); END", "year", "kept"},
        {"year row refused", "CREATE TRIGGER keep BEFORE UPDATE ON CountInfo BEGIN SELECT RAISE(ABORT, 'kept'); END", "account", "kept"},
    };
    startYear(QDate(2024, 1, 3));
    addStock();
    addDocuments(yearDb());
    loginOpenYear(QDate(2024, 12, 30), 2024, 1);
    const Snapshot prepared = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restore(prepared);  // each case on its own
        // The folder or trigger is made before the snapshot below, so it belongs to the state that
        // must be kept.
        if (!c.sql) { ASSERT_TRUE(QDir(dataDir()).mkdir("bak2024.mdb")); }
        else exec(QString(c.path) == "year" ? yearDb() : accountDb(), c.sql);
        messages.clear();
        const Snapshot before = snapshot();
        core::runCommand("xtgl_nzjz", &window);
        // The failure's message with its reason.
        EXPECT_TRUE(messages.last().startsWith("年终结转不成功！") && messages.last().contains(c.reason))
            << messages.last().toStdString();
        expectUnchanged(before);
        EXPECT_EQ(window.closes, 0);
    }
}

// Every object of the schema and every row with its rowid, the counters included.
QStringList dump(const QString& path) {
    QStringList out;
    for (const QString& o : YearOpsTest::rows(path, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"))
        out << "schema: " + o;
    // Unlike content, this keeps sqlite_sequence and selects the rowid by itself, so a copy that
    // renumbers rows or loses a counter differs even where the visible columns agree.
    for (const QString& t : YearOpsTest::rows(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))
        for (const QString& r : YearOpsTest::rows(path, "SELECT rowid, * FROM " + t + " ORDER BY rowid"))
            out << t + ": " + r;
    return out;
}

// The next year as the close was first built: the year database copied, emptied in place in
// one transaction and compacted through sqlcipher_export.
void emptiedInPlaceAndCompacted(const QString& yearDb, const QString& out) {
    // The copy is worked on under its own name, so the year database stays as the close will find
    // it, and it is removed once it has been exported.
    const QString work = out + ".work";
    db::files::copy(yearDb, work);
    {
        db::Connection c = db::Connection::open(work);
        db::Transaction t(c, db::TxMode::Write);
        ASSERT_EQ(c.exec("UPDATE xtglb SET qybz=0"), 1);
        // Comes before the opening rows are inserted, or goods without stock would get an opening
        // row. With the limit of 1e-9, the 1e-12 row goes and -3 stays.
        c.exec("DELETE FROM ckglb_mx WHERE abs(kcsl) < 1e-9");
        c.exec("DELETE FROM qckcb");
        for (const QString& table : kDocumentTables) c.exec("DELETE FROM " + table);
        // The inner join leaves out stock whose goods are unknown, and the order by rowid fixes
        // which new id each opening row gets; the comparison of the dumps depends on both.
        c.exec("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) "
               "SELECT ckglb_mx.ckid, ckglb_mx.spid, ckglb_mx.kcsl, spxxb.pjjj "
               "FROM ckglb_mx INNER JOIN spxxb ON ckglb_mx.spid = spxxb.id ORDER BY ckglb_mx.rowid");
        t.commit();
    }
    // The block above has ended, so the changes are committed and its connection object is gone
    // before the file is exported.
    db::files::exportCopy(work, out);
    db::files::remove(work);
}

TEST_F(YearOpsTest, CloseMakesTheNextYearRowForRowAsAWorkingCopyEmptiedInPlaceAndCompacted) {
    startYear(QDate(2024, 1, 3));
    addStock();
    addDocuments(yearDb());
    {
        // Gaps in the rowids of tables with and without an index or an integer key, a second
        // stock count, a view, a trigger and a user version: all of them carry over as before.
        db::Connection c = db::Connection::open(yearDb());
        // Doubles the settings row and then deletes the first one, so the single row left no
        // longer has rowid 1. A copy that numbers its rows anew would show up in the dump.
        c.exec("INSERT INTO xtglb SELECT * FROM xtglb");
        c.exec("DELETE FROM xtglb WHERE rowid=1");
        // Takes out rows 3, 6, 9 and so on, which leaves many gaps to carry over.
        c.exec("DELETE FROM GridSet WHERE rowid % 3 = 0");
        c.exec("DELETE FROM spxxb WHERE id=2");
        c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (3, 3, 0)");
        c.exec("INSERT INTO pdb (djh, ywrq, ckid) VALUES ('PD0002', '2024-07-01', 2)");
        c.exec("CREATE VIEW stock_value AS SELECT spid, sum(kcsl) AS sl FROM ckglb_mx GROUP BY spid");
        // Should the close update spxxb, this trigger would write into bz and the dump would
        // differ.
        c.exec("CREATE TRIGGER goods_touched AFTER UPDATE ON spxxb BEGIN UPDATE spxxb SET bz='改' WHERE id=new.id AND bz IS NULL; END");
        c.exec("PRAGMA user_version = 7");
    }
    ASSERT_GT(count(yearDb(), "GridSet"), 10);
    // Kept in the program folder, so the close does not find a strange file in the data folder.
    const QString expected = programDir() + "/expected.mdb";
    // Has to run before the close, as both must work from the same year database.
    emptiedInPlaceAndCompacted(yearDb(), expected);
    const QStringList expectedDump = dump(expected);
    ASSERT_GT(expectedDump.filter(QRegularExpression("^qckcb: ")).size(), 1);
    ASSERT_EQ(expectedDump.filter(QRegularExpression("^cgb: ")).size(), 0);
    // Read while the purchases still exist. The close empties cgb, and the last check needs the
    // highest id given before it.
    const qint64 lastPurchase = scalar(yearDb(), "SELECT max(id) FROM cgb").toLongLong();

    closeYear(2024, QDate(2025, 1, 5));

    EXPECT_EQ(dump(yearDb()), expectedDump);
    // The export dropped the user version; the close keeps it.
    EXPECT_EQ(scalar(yearDb(), "PRAGMA user_version").toInt(), 7);
    EXPECT_EQ(scalar(yearDb(), "PRAGMA integrity_check").toString(), QString("ok"));
    EXPECT_EQ(scalar(yearDb(), "PRAGMA freelist_count").toInt(), 0);
    db::Connection c = db::Connection::open(yearDb());
    // The indexes work and the unique ones refuse a second code; ids are never given twice.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM spxxb INDEXED BY ux_spxxb_spbh WHERE spbh='SP0003'").toInt(), 1);
    try {
        c.exec("INSERT INTO spxxb (spbh, spmc) VALUES ('SP0001', '重复')");
        ADD_FAILURE() << "duplicate goods code stored";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isConstraint()) << e.message().toStdString();
    }
    c.exec("INSERT INTO cgb (djh, ywrq) VALUES ('CG0002', '2025-01-06')");
    // The table is empty but its counter has been carried over: if the last purchase had id 1, the
    // new one gets 2 and not 1 again.
    EXPECT_EQ(c.lastInsertId(), lastPurchase + 1);
}

TEST_F(YearOpsTest, CloseFailsWhenTheYearDatabaseIsWrittenWhileTheNextYearIsBuilt) {
    startYear(QDate(2024, 1, 3));
    addStock();
    loginOpenYear(QDate(2024, 12, 30), 2024, 1);
    const QStringList accountBefore = countInfo();
    // Another running copy saves a document after the archive and the next year were made.
    admin::setYearStepHook([this](const QString& s) {
        if (s == "yearRow") exec(yearDb(), "INSERT INTO cgb (djh, ywrq) VALUES ('CG0009', '2024-12-30')");
    });
    core::runCommand("xtgl_nzjz", &window);
    admin::setYearStepHook({});
    EXPECT_EQ(messages.last(), QString("年终结转不成功！年度数据在结转时被修改"));
    EXPECT_EQ(countInfo(), accountBefore);
    // The document saved in between must survive: the close gives up and does not put its prepared
    // next year over it.
    EXPECT_EQ(rows(yearDb(), "SELECT djh FROM cgb"), QStringList{"CG0009"});
    EXPECT_EQ(qybz(yearDb()), 1);
    // The archive made before the write is gone again, along with the working files.
    EXPECT_EQ(names(),
              (QStringList{"Account.mdb", "qh_ckgl.mdb"}));
}

// A failure while a failed operation puts its files back leaves the rest to the recovery,
// which the next start (or year operation) runs.
TEST_F(YearOpsTest, WhatAFailedOrFinishedOperationCouldNotTidyTheRecoveryFinishes) {
    startYear(QDate(2024, 1, 3));
    addStock();
    addDocuments(yearDb());
    const Snapshot started = snapshot();
    // A stop at "replace" is before the commit, so the operation has to be undone. A stop at
    // "committed" comes after it, so the close stands and just the tidying is left.
    const struct { const char* name; const char* failAt; bool closed; } cases[] = {
        {"undo of a close stopped", "replace", false},
        {"tidying of a close stopped", "committed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restore(started);
        // Holds back the failure at "recover" until the chosen step has been reached, so a
        // recovery reported earlier in the run is not stopped.
        bool failing = false;
        admin::setYearStepHook([&](const QString& s) {
            if (s == c.failAt) failing = true;
            if (failing && (s == c.failAt || s == "recover")) throw std::runtime_error("stopped at " + s.toStdString());
        });
        const admin::YearResult r = admin::YearClose(dataDir()).run(QDate(2025, 1, 5), 2024, true);
        admin::setYearStepHook({});
        // A close that has passed its commit reports success even if the tidying after it fails.
        EXPECT_EQ(r.done(), c.closed);
        // The remaining file is the record from which the recovery knows what is still to be done.
        EXPECT_TRUE(QFile::exists(dataDir() + "/~year-operation.json"));

        // The direction depends on whether the commit was reached: back to the old files, or
        // forward to the finished close.
        EXPECT_EQ(admin::recoverYearOperation(dataDir()),
                  c.closed ? admin::YearRecovery::RolledForward : admin::YearRecovery::RolledBack);
        // A second call finds nothing left, so repeating the recovery does no harm to the finished
        // state.
        EXPECT_EQ(admin::recoverYearOperation(dataDir()), admin::YearRecovery::Nothing);
        if (c.closed) {
            EXPECT_EQ(countInfo(), QStringList{"2024|2024-01-03|2025-01-05|1|bak2024.mdb"});
            EXPECT_TRUE(bytes(archive(2024)) == started.files.value("qh_ckgl.mdb"));
            EXPECT_EQ(count(yearDb(), "cgb"), 0);
            EXPECT_EQ(names(),
                      (QStringList{"Account.mdb", "bak2024.mdb", "qh_ckgl.mdb"}));
        } else {
            expectUnchanged(started);
        }
    }
}

// --- reopen -------------------------------------------------------------------------------

TEST_F(YearOpsTest, ReopenRestoresTheArchiveAndOpensTheYear) {
    startYear(QDate(2024, 1, 3));
    addStock();
    addDocuments(yearDb());
    closeYear(2024, QDate(2025, 1, 5));
    const QByteArray archiveBytes = bytes(archive(2024));
    // The reopened database is compared by rows and not by bytes, as the reopen has a step of its
    // own for the settings row of the copy.
    const QStringList archived = content(archive(2024));
    // A stock count entered after the close does not block the reopen and is lost with it.
    exec(yearDb(), "INSERT INTO pdb (djh, ywrq, ckid) VALUES (?, ?, ?)", {"PD0002", "2025-01-06", 1});
    loginOpenYear(QDate(2025, 1, 10), 2024, 0);

    core::runCommand("xtgl_fjz", &window);

    ASSERT_EQ(messages.last(), QString("反结转成功！"));
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(window.withoutExitQuestion);
    EXPECT_EQ(content(yearDb()), archived);
    for (const QString& t : kDocumentTables) EXPECT_EQ(count(yearDb(), t), 1) << t.toStdString();
    // The one row left is PD0001 from the archive; PD0002, entered after the close, was lost with
    // the replaced file.
    EXPECT_EQ(count(yearDb(), "pdb"), 1);
    EXPECT_EQ(qybz(yearDb()), 1);
    // The reopen works from a copy, so the archive stays in the folder until the next close
    // rewrites it.
    EXPECT_TRUE(bytes(archive(2024)) == archiveBytes);
    // The end goes back to 2199-01-01 and bz to 0. The archive name becomes empty text, not NULL
    // as in a newly started year.
    EXPECT_EQ(countInfo(), QStringList{"2024|2024-01-03|2199-01-01|0|"});
    EXPECT_EQ(names(),
              (QStringList{"Account.mdb", "bak2024.mdb", "qh_ckgl.mdb"}));

    // The reopened year closes again and rewrites its archive.
    const QByteArray reopened = bytes(yearDb());
    closeYear(2024, QDate(2025, 1, 12));
    EXPECT_TRUE(bytes(archive(2024)) == reopened);
}

// A year 2024 started, with documents, closed on 2025-01-05; the session is a login after the
// close.
void closedYear2024(YearOpsTest& t, bool withDocuments = true) {
    // Without documents the archive has no header rows either, which lets a case tell a find in
    // the archive from one in the year database.
    t.startYear(QDate(2024, 1, 3));
    if (withDocuments) {
        t.addStock();
        t.addDocuments(t.yearDb());
    }
    t.closeYear(2024, QDate(2025, 1, 5));
    t.loginOpenYear(QDate(2025, 1, 10), 2024, 0);
}
// A session on the archive of 2024, a date inside the closed year.
void archiveSession2024(YearOpsTest& t) {
    t.loginOpenYear(QDate(2024, 6, 1), 2024, 1);
    // These two values turn the login prepared above into one on the archive: the flag marks the
    // closed year and the file name says which database the session reads.
    session::OpenYearFlag = 0;
    session::DbFileName = "bak2024.mdb";
}

// The arrange function prepares both the data and the session. It is a plain function pointer, so
// the lambdas given for it cannot capture anything. The name becomes part of the test name and
// therefore has no spaces.
struct ReopenRefusal {
    const char* name;
    void (*arrange)(YearOpsTest&);
    const char* message;
};

// Lets GoogleTest print the case name in its output in place of the raw bytes of the struct.
void PrintTo(const ReopenRefusal& r, std::ostream* os) { *os << r.name; }

class ReopenRefusalTest : public YearOpsTest, public ::testing::WithParamInterface<ReopenRefusal> {};

TEST_P(ReopenRefusalTest, ShowsItsMessageAndChangesNothing) {
    // Runs before the snapshot and before the messages are counted, so the preparation does not
    // count as a change.
    GetParam().arrange(*this);
    messages.clear();
    const Snapshot before = snapshot();
    core::runCommand("xtgl_fjz", &window);
    // The question comes first and the refusal second, so the conditions are checked after the
    // user has agreed. A refusal keeps the window open, unlike a reopen that fails midway.
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_EQ(messages.last(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(messages.messages().last().icon, ui::Icon::Information);
    expectUnchanged(before);
    EXPECT_EQ(window.closes, 0);
}

// The index is a template argument because the case holds a plain function pointer and could not
// carry a number along: documentAfterClose<3> inserts into lyb.
template <int Header>
void documentAfterClose(YearOpsTest& t) {
    closedYear2024(t);
    YearOpsTest::exec(t.yearDb(), "INSERT INTO " + kHeaders[Header] + " (djh, ywrq) VALUES (?, ?)",
                      {"D0001", "2025-01-06"});
}

// Documents of several header tables: the first in the reopen's order speaks.
void transferAndBorrowingAfterClose(YearOpsTest& t) {
    closedYear2024(t);
    // The rows go in with ckdbb last, yet its message is the one expected, so the order of entry
    // has no influence.
    for (const char* header : {"jhb", "bsbyb", "ckdbb"})
        YearOpsTest::exec(t.yearDb(), QString("INSERT INTO %1 (djh, ywrq) VALUES (?, ?)").arg(header),
                          {"D0001", "2025-01-06"});
}

INSTANTIATE_TEST_SUITE_P(
    Year, ReopenRefusalTest,
    ::testing::Values(
        ReopenRefusal{"LaterYearStarted",
                      [](YearOpsTest& t) {
                          // The year 2023 is closed and 2024 already started. The session stands
                          // on the 2023 archive, and the message names the later year that blocks
                          // the reopen.
                          t.startYear(QDate(2023, 1, 2));
                          t.closeYear(2023, QDate(2024, 1, 2));
                          t.startYear(QDate(2024, 1, 2));
                          t.loginOpenYear(QDate(2023, 12, 31), 2023, 1);
                          session::OpenYearFlag = 0;
                          session::DbFileName = "bak2023.mdb";
                      },
                      " 2024年数据已启用,无法反结转！"},
        ReopenRefusal{"SessionYearStillOpen",
                      [](YearOpsTest& t) {
                          // The same data as in the case before, but the session is in 2024, which
                          // has not been closed itself, so the other message is due.
                          t.startYear(QDate(2023, 1, 2));
                          t.closeYear(2023, QDate(2024, 1, 2));
                          t.startYear(QDate(2024, 1, 2));
                          t.loginOpenYear(QDate(2024, 3, 1), 2024, 1);
                      },
                      " 2024年数据未结转,无法反结转！"},
        ReopenRefusal{"PurchaseAfterClose", documentAfterClose<0>, "采购信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"SalesAfterClose", documentAfterClose<1>, "销售信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"ProductionAfterClose", documentAfterClose<2>, "生产信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"RequisitionAfterClose", documentAfterClose<3>, "领用信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"AssemblyAfterClose", documentAfterClose<4>, "拆装信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"TransferAfterClose", documentAfterClose<5>, "仓库调拨信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"DamageAfterClose", documentAfterClose<6>, "报损报溢信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"BorrowingAfterClose", documentAfterClose<7>, "借入借出信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"SeveralKindsAfterClose", transferAndBorrowingAfterClose,
                      "仓库调拨信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"NothingRecorded", [](YearOpsTest& t) { t.loginOpenYear(QDate(2024, 3, 1), 0, 0); },
                      "无数据，反结转失败！"},
        ReopenRefusal{"StartedSessionWithoutYearRow",
                      [](YearOpsTest& t) { t.loginOpenYear(QDate(2024, 3, 1), 2024, 1); },
                      "无数据，反结转失败！"},
        ReopenRefusal{"ArchiveSessionReadsTheArchive",
                      [](YearOpsTest& t) {
                          // The year database has no documents after the close. The purchase row
                          // that blocks the reopen is the one in the archive, which this session
                          // reads.
                          closedYear2024(t);
                          archiveSession2024(t);
                      },
                      "采购信息中已录入数据，无法进行反结转！"},
        ReopenRefusal{"ArchiveSessionWithDocumentsSinceTheClose",
                      [](YearOpsTest& t) {
                          // Here the archive holds no documents, and the sales row entered into
                          // the year database since the close still blocks a session on the
                          // archive.
                          closedYear2024(t, false);
                          YearOpsTest::exec(t.yearDb(), "INSERT INTO xsb (djh, ywrq) VALUES (?, ?)",
                                            {"XS0001", "2025-01-06"});
                          archiveSession2024(t);
                      },
                      "销售信息中已录入数据，无法进行反结转！"}),
    [](const ::testing::TestParamInfo<ReopenRefusal>& info) { return std::string(info.param.name); });

TEST_F(YearOpsTest, ReopenThatFailsLeavesTheDataFolderAsItWasAndEndsTheProgram) {
    closedYear2024(*this);
    // The cases share one folder and build on each other: the changed archive name is set back by
    // the next case, which then spoils the archive's settings row, and the last one removes the
    // archive. They cannot be reordered freely.
    const struct { const char* name; const char* account; const char* archive; bool removeArchive; const char* reason; } cases[] = {
        {"copy", nullptr, nullptr, false, "forced failure at copy"},
        {"settings", nullptr, nullptr, false, "forced failure at settings"},
        {"yearRow", nullptr, nullptr, false, "forced failure at yearRow"},
        {"replace", nullptr, nullptr, false, "forced failure at replace"},
        {"commit", nullptr, nullptr, false, "forced failure at commit"},
        {"archive name outside the data folder", "UPDATE CountInfo SET BakDataName='../bak2024.mdb'", nullptr, false,
         "归档文件名无效: ../bak2024.mdb"},
        {"archive without settings row", "UPDATE CountInfo SET BakDataName='bak2024.mdb'", "DELETE FROM xtglb", false,
         "系统设置不存在"},
        {"archive missing", nullptr, nullptr, true, "归档文件不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.account) exec(accountDb(), c.account);
        if (c.archive) exec(archive(2024), c.archive);
        if (c.removeArchive) {
            // Connections kept in the pool would hold the file open, and Windows does not delete a
            // file in use like that.
            db::Connection::closePool(archive(2024));
            ASSERT_TRUE(QFile::remove(archive(2024)));
        }
        messages.clear();
        const Snapshot before = snapshot();
        // A new window for each case, since exactly one close is expected every time.
        FakeMainWindow w;
        {
            // For the first five cases the name is a step and forces the failure. The other names
            // match no step, so there the altered data has to cause it.
            FailAt fail(c.name);
            core::runCommand("xtgl_fjz", &w);
        }
        EXPECT_TRUE(messages.last().startsWith("反结转不成功！") && messages.last().contains(c.reason))
            << messages.last().toStdString();
        expectUnchanged(before);
        // A failed reopen ends the program just like a successful one, while a failed close leaves
        // the window open.
        EXPECT_EQ(w.closes, 1);
        EXPECT_TRUE(w.withoutExitQuestion);
    }
}

}  // namespace
