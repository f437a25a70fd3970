// Backup and restore of the data pair: names, windows, refusals, failures at every step and
// the restore's record.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QFileSystemModel>
#include <QTreeView>

#include "admin/AdminCommands.h"
#include "admin/AdminTestSupport.h"
#include "admin/Backup.h"
#include "admin/BackupDialog.h"
#include "admin/Restore.h"
#include "admin/RestoreDialog.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "core/Session.h"
#include "db/DbError.h"
#include "db/Keying.h"
#include "db/Statement.h"

namespace {

using admin::Backup;
using admin::Restore;
using admin::RestoreResult;

// The stamp is year, month, day, hour, minute and second, each padded with zeros, so 5 January
// 2024 at 9:03:07 gives 20240105090307.
TEST(BackupNames, StampNameAndPathFollowTheBusinessDateAndTheOpeningTime) {
    const struct {
        QDate date;
        QTime time;
        const char* stamp;
    } stamps[] = {{QDate(2024, 1, 5), QTime(9, 3, 7), "20240105090307"},
                  {QDate(2023, 11, 20), QTime(14, 30, 0), "20231120143000"},
                  {QDate(2025, 12, 31), QTime(0, 0, 59), "20251231000059"}};
    for (const auto& s : stamps) EXPECT_EQ(admin::backupStamp(s.date, s.time), QString(s.stamp));
    EXPECT_EQ(admin::backupFileName("20240105090307"), QString("qh_ckgl20240105090307.BAK"));
    // The root already ends in a slash, so nothing is put between; any other folder gets one
    // separator.
    EXPECT_EQ(admin::joinBackupPath("/", "qh_ckgl1.BAK"), QString("/qh_ckgl1.BAK"));
    EXPECT_EQ(admin::joinBackupPath("/media/e/bak", "qh_ckgl1.BAK"), QString("/media/e/bak/qh_ckgl1.BAK"));
    // The companion is the same path with an L appended, which is why the tests below reach the
    // account copy as target + "L".
    EXPECT_EQ(admin::companionOf("/a/qh_ckgl1.BAK"), QString("/a/qh_ckgl1.BAKL"));
}

// Compared character by character, punctuation included: the text for a finished restore has an
// ASCII comma after its first clause and a full-width one later, and both must stay.
TEST(RestoreTexts, MessagesReadAsWorded) {
    const struct {
        QString actual;
        const char* expected;
    } texts[] = {{admin::texts::kRestoreWarning, "强烈要求用户只有在数据或文件丢失等情况下使用恢复功能！"},
                 {admin::texts::kRestoreNoFile, "请选择备份文件！"},
                 {admin::texts::kRestoreMissing, "数据文件不存在！"},
                 {admin::texts::kRestoreHalfPair, "数据文件不全！"},
                 {admin::texts::kRestoreDone, "数据恢复成功,请重启本系统，以使设置生效！"},
                 {admin::texts::kBackupOverwrite, "此文件夹下已经有此文件，是否覆盖？"},
                 {admin::texts::kBackupDone, "数据备份完毕！"},
                 {admin::texts::kBackupFailedTitle, "备份异常"}};
    for (const auto& t : texts) EXPECT_EQ(t.actual, QString(t.expected));
}

// Each test starts logged in on 5 January 2024 with an empty backup folder. The stamp in target is
// that date plus 09:03:07, the time the window test hands to its dialog, so the dialog's proposed
// path and target agree.
class BackupRestoreTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAsSystem(QDate(2024, 1, 5));
        backupDir = programDir() + "/sybak";
        ASSERT_TRUE(QDir().mkpath(backupDir));
        target = backupDir + "/qh_ckgl20240105090307.BAK";
    }
    // What a restart sees: fresh connections, keys derived anew.
    void restart() {
        db::Connection::closeAllPools();
        db::keying::forget();
    }
    QStringList goods() { return admintest::rowsOf(yearDb(), "SELECT spmc FROM spxxb ORDER BY id"); }
    QStringList operatorNames() { return admintest::rowsOf(accountDb(), "SELECT user FROM czyb ORDER BY id"); }
    void addOperator(const QString& name) {
        db::Connection::open(accountDb()).exec("INSERT INTO czyb (user, password) VALUES (?, 'x')", {name});
    }
    // Hidden files are listed too, so a leftover temporary file shows up in the expected names
    // even if it starts with a dot.
    QStringList backupFolderNames() { return QDir(backupDir).entryList(QDir::Files | QDir::Hidden); }

    QString backupDir;
    // Holds the copy of the year database; the copy of the account database lies beside it as
    // target + "L".
    QString target;
};

TEST_F(BackupRestoreTest, TheBackupWindowProposesItsNameAndWritesTheKeyedPair) {
    // Undoes the mkpath of SetUp, so that the test can tell whether opening the window or changing
    // its folder makes the folder. rmdir removes it only because it is still empty.
    QDir(programDir()).rmdir("sybak");
    admin::BackupDialog d(dataDir(), nullptr, admin::defaultBackupFolder(), QTime(9, 3, 7));
    EXPECT_EQ(admin::defaultBackupFolder(), programDir() + "/sybak");  // the home folder's
    // Opening makes no folder: the tree opens on the folder that will hold it.
    EXPECT_FALSE(QFileInfo::exists(backupDir));
    auto* tree = d.findChild<QTreeView*>("Dir_bf");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(tree->isExpanded(model->index(programDir())));
    EXPECT_EQ(model->filePath(tree->currentIndex()), programDir());
    EXPECT_EQ(d.objectName(), QString("frmxtgl_sjbf"));
    EXPECT_EQ(d.windowTitle(), QString("数据备份"));
    EXPECT_EQ(d.findChild<QGroupBox*>("Frame1")->title(), QString("备份路径"));
    EXPECT_EQ(d.findChild<QPushButton*>("cmdbf")->text(), QString("备份(&B)"));
    EXPECT_EQ(d.findChild<QPushButton*>("cmdtc")->text(), QString("退出(&X)"));
    // The box cannot be typed in, so the path changes through the folder and volume choices.
    EXPECT_FALSE(d.findChild<QLineEdit*>("txtpath")->isEnabled());
    EXPECT_EQ(d.pathText(), target);

    // Another folder keeps the stamp; a root folder gets no second separator.
    d.setFolder(programDir());
    EXPECT_EQ(d.pathText(), programDir() + "/qh_ckgl20240105090307.BAK");
    d.chooseVolume("/");
    EXPECT_EQ(d.pathText(), QString("/qh_ckgl20240105090307.BAK"));
    d.setFolder(backupDir);
    EXPECT_EQ(d.pathText(), target);
    // Choosing a folder that does not exist only changes the path text; the folder is made by the
    // backup itself.
    EXPECT_FALSE(QFileInfo::exists(backupDir));

    // Two kinds of snapshot: raw bytes to prove that the live files were not written, and rows for
    // the copies, which may hold the same rows in different bytes.
    const admintest::FolderBytes live = admintest::bytesOf(dataDir());
    const QStringList year = admintest::contentOf(yearDb());
    const QStringList account = admintest::contentOf(accountDb());
    QTest::mouseClick(d.findChild<QPushButton*>("cmdbf"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"数据备份完毕！"}));
    // The backup made the folder, and the tree stands on it.
    EXPECT_EQ(model->filePath(tree->currentIndex()), backupDir);
    EXPECT_EQ(backupFolderNames(), QStringList({"qh_ckgl20240105090307.BAK", "qh_ckgl20240105090307.BAKL"}));
    // The copies open with the database password and hold what the live files hold; the live
    // files are only read.
    EXPECT_EQ(admintest::contentOf(target), year);
    EXPECT_EQ(admintest::contentOf(target + "L"), account);
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == live);
    // With the connections closed and the derived keys forgotten, the next open has to work from
    // the password set below.
    restart();
    db::setDbPassword("another");
    EXPECT_THROW(db::Connection::open(target), db::DbError);
    // Put back at once, because the files opened further down are keyed with it.
    db::setDbPassword("qh4061393");

    // A second backup of the same opening asks first; No leaves the pair alone.
    addOperator("zhang");
    messages.clear();
    messages.answer(ui::Answer::No);
    d.backup();
    EXPECT_EQ(messages.texts(), QStringList({"此文件夹下已经有此文件，是否覆盖？"}));
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Question);
    // account was read before zhang was added, so equality here means that the old copy was not
    // replaced.
    EXPECT_EQ(admintest::contentOf(target + "L"), account);
    messages.answer(ui::Answer::Yes);
    d.backup();
    EXPECT_EQ(messages.last(), QString("数据备份完毕！"));
    EXPECT_EQ(admintest::rowsOf(target + "L", "SELECT user FROM czyb ORDER BY id"), QStringList({"system", "zhang"}));
    // Still two files: overwriting replaced the pair and left no temporary file behind.
    EXPECT_EQ(backupFolderNames().size(), 2);

    // A path naming a folder is refused before anything is written.
    messages.clear();
    d.setFolder(backupDir + "/sub");
    const admintest::FolderBytes pair = admintest::bytesOf(backupDir);
    // mkpath is given the full file path, so it makes a folder that bears the .BAK name, and the
    // missing sub folder above it.
    ASSERT_TRUE(QDir().mkpath(d.pathText()));
    d.backup();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].title, QString("备份异常"));
    EXPECT_TRUE(messages.last().contains(d.pathText())) << messages.last();
    EXPECT_TRUE(admintest::bytesOf(backupDir) == pair);

    // A folder that cannot be made is named, and nothing is compacted.
    messages.clear();
    // No folder can be made beneath a plain file, whatever rights the user has, so this fails even
    // where a write-protected folder would not stop the run.
    QFile blocker(programDir() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    d.setFolder(programDir() + "/blocker/sybak");
    const admintest::FolderBytes before = admintest::bytesOf(dataDir());
    d.backup();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].title, QString("备份异常"));
    EXPECT_EQ(messages.last(), "无法创建目录: " + programDir() + "/blocker/sybak");
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
}

// The operator added after the first backup makes the live account differ from the earlier pair. A
// failed run that had replaced anything would therefore show up as a changed backup folder.
TEST_F(BackupRestoreTest, ABackupThatFailsAtAnyStepLeavesTheLiveFilesAndTheEarlierPair) {
    ASSERT_TRUE(Backup(dataDir()).run(target).ok);
    const admintest::FolderBytes earlier = admintest::bytesOf(backupDir);
    addOperator("zhang");
    const admintest::FolderBytes live = admintest::bytesOf(dataDir());
    int failures = 0;
    // Makes the nth statement fail, for n = 1, 2, 3 and so on, until a run ends without the
    // failure being reached. If a backup ran 8 statements, rounds 1 to 8 would fail and round 9
    // would succeed and end the loop.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        admin::BackupResult r;
        bool fired = false;
        {
            // The failure is armed for this one run; fired is copied out before arm goes out of
            // scope, as the checks below still need it.
            db::FailAt arm(n);
            r = Backup(dataDir()).run(target);
            fired = arm.fired();
        }
        db::Connection::closeAllPools();
        EXPECT_TRUE(admintest::bytesOf(dataDir()) == live);
        if (!fired) {
            ASSERT_TRUE(r.ok) << r.reason;
            break;
        }
        ++failures;
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.reason.isEmpty());
        EXPECT_TRUE(admintest::bytesOf(backupDir) == earlier);
    }
    // Guards the loop itself: if the failure never fired, the first round would succeed and the
    // test would pass without having tried a single failure.
    EXPECT_GE(failures, 6);
    EXPECT_EQ(admintest::rowsOf(target + "L", "SELECT user FROM czyb ORDER BY id"), QStringList({"system", "zhang"}));

    // The steps between the statements: each export and each rename.
    const admintest::FolderBytes now = admintest::bytesOf(backupDir);
    // at counts the calls of the same step name. {"rename", 2} throws once the first rename step
    // has passed, so a pair that may be half replaced has to be put back whole.
    const struct {
        const char* step;
        int at;
    } steps[] = {{"export", 1}, {"export", 2}, {"rename", 1}, {"rename", 2}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.step) + "#" + std::to_string(s.at));
        int calls = 0;
        admin::setBackupStepHook([&](const QString& step) {
            // The && lets calls grow only on the named step, so the throw comes once, on call
            // number at.
            if (step == s.step && ++calls == s.at) throw db::DbError("磁盘已满");
        });
        const admin::BackupResult r = Backup(dataDir()).run(target);
        // The hook is set outside the Backup object and would outlive this run, so an empty one is
        // put in before the next round.
        admin::setBackupStepHook({});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, QString("磁盘已满"));
        EXPECT_TRUE(admintest::bytesOf(backupDir) == now);
        EXPECT_TRUE(admintest::bytesOf(dataDir()) == live);
    }
}

TEST_F(BackupRestoreTest, BackUpChangeRestoreAndTheEarlierDataAreBackAfterTheRestart) {
    admintest::addGoodsWithDocument(yearDb(), 1, "螺丝");
    ASSERT_TRUE(Backup(dataDir()).run(target).ok);
    // From here on both live files differ from the backup: the year database by a second item with
    // its receipt, the account database by an operator. The restore has to undo both.
    admintest::addGoodsWithDocument(yearDb(), 2, "螺母");
    addOperator("zhang");
    ASSERT_EQ(goods(), QStringList({"螺丝", "螺母"}));

    app::MainWindow mw;
    mw.show();
    int dialogs = 0;
    {
        // The handler is entered twice, one call inside the other. The first call gets the restore
        // window; its click on cmdpath opens the file dialog, which enters the handler again,
        // picks target and returns, and only then does the first call go on to read the path.
        ui::DialogInterceptor handler([&](QDialog& d) {
            ++dialogs;
            if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                EXPECT_EQ(files->windowTitle(), QString("选择备份文件"));
                EXPECT_EQ(files->nameFilters(), QStringList({"启衡软件备份文件(*.bak *.BAK)"}));
                EXPECT_EQ(files->directory().absolutePath(), backupDir);
                files->selectFile(target);
                // accept() is protected in QFileDialog but public in QDialog, hence the cast; as
                // it is virtual, the override of QFileDialog still runs.
                static_cast<QDialog*>(files)->accept();  // QFileDialog::accept, as its button does
                return;
            }
            auto* r = qobject_cast<admin::RestoreDialog*>(&d);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->windowTitle(), QString("数据恢复"));
            EXPECT_EQ(r->findChild<QGroupBox*>("Frame1")->title(), QString("备份位置"));
            EXPECT_EQ(r->findChild<QPushButton*>("cmdhf")->text(), QString("恢复(&H)"));
            EXPECT_EQ(r->findChild<QPushButton*>("cmdpath")->text(), QString(">"));
            EXPECT_TRUE(r->pathBox()->text().isEmpty());
            QTest::mouseClick(r->findChild<QPushButton*>("cmdpath"), Qt::LeftButton);
            EXPECT_EQ(r->pathBox()->text(), target);
            QTest::mouseClick(r->findChild<QPushButton*>("cmdhf"), Qt::LeftButton);
        });
        admin::showRestore(&mw);
    }
    EXPECT_EQ(dialogs, 2);
    // The program ends without the exit question.
    EXPECT_EQ(messages.texts(), QStringList({"数据恢复成功,请重启本系统，以使设置生效！"}));
    EXPECT_FALSE(mw.isVisible());

    restart();
    EXPECT_EQ(goods(), QStringList({"螺丝"}));
    EXPECT_EQ(operatorNames(), QStringList({"system"}));
    // addGoodsWithDocument() adds one receipt per item, so a count of 1 shows that the second
    // item's receipt went with it.
    EXPECT_EQ(admintest::rowsOf(yearDb(), "SELECT count(*) FROM cgb"), QStringList({"1"}));
    // The exact list also shows that no temporary copy, kept original or restore record is left;
    // bytesOf() leaves out the lock file.
    EXPECT_EQ(admintest::bytesOf(dataDir()).names, QStringList({"Account.mdb", "qh_ckgl.mdb"}));
    EXPECT_TRUE(testenv::login("system", "", QDate(2024, 1, 6)));
    // The restored files keep the backup's own content, byte for byte.
    QFile a(target), b(yearDb());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
}

TEST_F(BackupRestoreTest, APairThatIsNotTheProgramsDataIsRefusedAndNothingChanges) {
    ASSERT_TRUE(Backup(dataDir()).run(target).ok);
    // Builds each bad pair from a copy, so that the good backup at target stays as it is for the
    // other cases.
    const auto copyPair = [&](const QString& name) {
        const QString to = backupDir + "/" + name;
        EXPECT_TRUE(QFile::copy(target, to));
        EXPECT_TRUE(QFile::copy(target + "L", to + "L"));
        return to;
    };
    // Written under another database password.
    const QString otherKey = copyPair("otherkey.BAK");
    // Opens each file with the right password and then encrypts it under another, so the content
    // stays genuine and only the key is wrong.
    for (const QString& f : {otherKey, otherKey + "L"}) {
        db::Connection c = db::Connection::open(f);
        c.exec("PRAGMA rekey = 'another'");
    }
    // Closed so that the restore opens the files afresh with the program's password rather than
    // meeting a connection that already has the new key.
    db::Connection::closeAllPools();
    // Not databases at all.
    const QString text = backupDir + "/text.bak";
    for (const QString& f : {text, text + "L"}) {
        QFile t(f);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("not a database\n");
    }
    // Databases of our key but not of this program.
    const QString foreign = backupDir + "/foreign.BAK";
    // These open with the program's password, so they get past the key check and are refused for
    // what they contain.
    for (const QString& f : {foreign, foreign + "L"}) db::Connection::create(f).exec("CREATE TABLE t (x)");
    // The two files of a pair swapped.
    const QString swapped = backupDir + "/swapped.BAK";
    // Both files are genuine and open well; only their roles are exchanged, so the check has to
    // tell a year database from an account database.
    ASSERT_TRUE(QFile::copy(target + "L", swapped));
    ASSERT_TRUE(QFile::copy(target, swapped + "L"));
    // A backup file without its companion.
    const QString half = backupDir + "/half.BAK";
    ASSERT_TRUE(QFile::copy(target, half));
    db::Connection::closeAllPools();

    // A path of blanks counts as no choice. A file read with the wrong key looks like garbage, so
    // the pair under another key and the plain text files share one message.
    const struct {
        const char* name;
        QString path;
        const char* message;
    } cases[] = {
        {"no file chosen", "  ", "请选择备份文件！"},
        {"a file that is gone", backupDir + "/gone.BAK", "数据文件不存在！"},
        {"half a pair", half, "数据文件不全！"},
        {"another key", otherKey, "备份文件不能用本系统的数据库密码打开，或者文件已损坏，无法恢复！"},
        {"other files", text, "备份文件不能用本系统的数据库密码打开，或者文件已损坏，无法恢复！"},
        {"other databases", foreign, "所选文件不是本系统的备份文件，无法恢复！"},
        {"the pair swapped", swapped, "所选文件不是本系统的备份文件，无法恢复！"},
    };
    const admintest::FolderBytes before = admintest::bytesOf(dataDir());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        admin::RestoreDialog d(dataDir());
        d.pathBox()->setText(c.path);
        d.restore();
        EXPECT_EQ(messages.texts(), QStringList({QString(c.message)}));
        // value(0) gives a default entry when the list is empty, so a missing message fails the
        // checks instead of crashing the run.
        EXPECT_EQ(messages.messages().value(0).icon, ui::Icon::Information);
        EXPECT_FALSE(d.endsProgram());
        EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
    }
    EXPECT_TRUE(testenv::login("system", "", QDate(2024, 1, 6)));
}

// Both live files are changed after the backup, so a restore that stopped with one file replaced
// and the other not would differ from before in its bytes.
TEST_F(BackupRestoreTest, ARestoreThatFailsAtAnyStepLeavesTheWholePreviousPair) {
    admintest::addGoodsWithDocument(yearDb(), 1, "螺丝");
    ASSERT_TRUE(Backup(dataDir()).run(target).ok);
    admintest::addGoodsWithDocument(yearDb(), 2, "螺母");
    addOperator("zhang");
    const admintest::FolderBytes before = admintest::bytesOf(dataDir());

    // Each step, and each statement, failing in turn.
    const struct {
        const char* step;
        int at;
    } steps[] = {{"copy", 1}, {"check", 1}, {"replace", 1}, {"replace", 2}, {"commit", 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.step) + "#" + std::to_string(s.at));
        int calls = 0;
        admin::setRestoreStepHook([&](const QString& step) {
            if (step == s.step && ++calls == s.at) throw db::DbError("磁盘已满");
        });
        const RestoreResult r = Restore(dataDir()).run(target);
        admin::setRestoreStepHook({});
        EXPECT_EQ(r.status, RestoreResult::Status::Failed);
        EXPECT_EQ(r.message, QString("操作失败！磁盘已满"));
        EXPECT_FALSE(r.endsProgram);
        EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
    }
    int failures = 0;
    // Works like the backup's loop, but the round that gets through really replaces the live pair;
    // that result is what the checks after the loop read.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        RestoreResult r;
        bool fired = false;
        {
            db::FailAt arm(n);
            r = Restore(dataDir()).run(target);
            fired = arm.fired();
        }
        db::Connection::closeAllPools();
        if (!fired) {
            ASSERT_TRUE(r.done()) << r.reason;
            break;
        }
        ++failures;
        // Any status but Done will do here, since what matters is that a failed statement is not
        // reported as success and the files stay as they were.
        EXPECT_NE(r.status, RestoreResult::Status::Done);
        EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
    }
    EXPECT_GE(failures, 4);
    restart();
    EXPECT_EQ(goods(), QStringList({"螺丝"}));
    EXPECT_EQ(operatorNames(), QStringList({"system"}));
}

TEST_F(BackupRestoreTest, ARecordLeftByARestoreIsSettledAtTheNextStart) {
    // Without a record there is nothing to settle, which is the case at an ordinary start.
    EXPECT_EQ(admin::recoverRestore(dataDir()), admin::RestoreRecovery::Nothing);
    const QString record = QDir(dataDir()).filePath(admin::restoreIntentFileName());
    admin::RestoreIntent intent;
    intent.replaces = {{"qh_ckgl.mdb", "~restore-1.tmp", "~keep-1.tmp", "~keep-2.tmp"},
                       {"Account.mdb", "~restore-2.tmp", "~keep-3.tmp", "~keep-4.tmp"}};
    intent.temps = {"~restore-1.tmp-journal", "~record-1.tmp"};
    const QByteArray json = intent.toJson();
    admin::RestoreIntent back;
    ASSERT_TRUE(back.fromJson(json));
    EXPECT_EQ(back.toJson(), json);
    // Each cut-off beginning must be rejected, so a half-written record is not taken for a whole
    // one. With 100 bytes n runs from 0 to 98; the text lacking just its last byte is not tried.
    for (qsizetype n = 0; n < json.size() - 1; ++n) EXPECT_FALSE(admin::RestoreIntent().fromJson(json.left(n))) << n;

    const admintest::FolderBytes before = admintest::bytesOf(dataDir());
    // The file is closed when f goes out of scope, so the record is complete on disk before
    // recoverRestore() reads it.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Cut short: dropped.
    write(json.left(30));
    // Reported as rolled back although no file had been moved. The comparison below also proves
    // that the record is gone, since before was taken without one.
    EXPECT_EQ(admin::recoverRestore(dataDir()), admin::RestoreRecovery::RolledBack);
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
    // Killed after the copies were written: they go, the pair stays; the start does it.
    write(json);
    // What the copies contain does not matter here, as they are only there to be deleted; the year
    // file is simply at hand.
    for (const char* t : {"~restore-1.tmp", "~restore-2.tmp"}) QFile::copy(yearDb(), QDir(dataDir()).filePath(t));
    EXPECT_TRUE(app::openDataFolder(dataDir()));
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
    // Killed after the first file was put in place: it goes back.
    write(json);
    // Builds the state by hand: the original year file waits under its keep name while the account
    // file's bytes stand in its place. As the two differ, the comparison below fails unless the
    // original is moved back.
    ASSERT_TRUE(QFile::copy(yearDb(), QDir(dataDir()).filePath("~restore-1.tmp")));
    ASSERT_TRUE(QFile::rename(yearDb(), QDir(dataDir()).filePath("~keep-1.tmp")));
    ASSERT_TRUE(QFile::copy(accountDb(), yearDb()));  // the restored copy in its place
    EXPECT_EQ(admin::recoverRestore(dataDir()), admin::RestoreRecovery::RolledBack);
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
    // Committed: the restored pair stays, the kept one goes.
    admin::RestoreIntent committed = intent;
    // This flag alone turns the outcome round: with the same names in the record, the kept file is
    // now deleted instead of being moved back over the live one.
    committed.committed = true;
    write(committed.toJson());
    ASSERT_TRUE(QFile::copy(yearDb(), QDir(dataDir()).filePath("~keep-1.tmp")));
    EXPECT_EQ(admin::recoverRestore(dataDir()), admin::RestoreRecovery::RolledForward);
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
    // A record naming other files stops the start.
    for (const auto& change : std::initializer_list<void (*)(admin::RestoreIntent&)>{
             [](admin::RestoreIntent& i) { i.replaces[0].file = "../qh_ckgl.mdb"; },
             [](admin::RestoreIntent& i) { i.replaces[1].file = "bak2023.mdb"; },
             [](admin::RestoreIntent& i) { i.replaces[1].incoming = "/tmp/~x.tmp"; },
             [](admin::RestoreIntent& i) { i.temps = {"qh_ckgl.mdb"}; }}) {
        // Each round starts from a fresh copy of the good record, so exactly one field is wrong at
        // a time: a path leading out of the folder, a database outside the pair, an absolute path
        // for the incoming copy, and a live database listed among the files to delete.
        admin::RestoreIntent bad = intent;
        change(bad);
        write(bad.toJson());
        EXPECT_THROW(admin::recoverRestore(dataDir()), db::DbError);
    }
    // Taken away by hand, so that the last comparison covers the data files alone and shows that
    // none of the refused records moved or deleted anything.
    QFile::remove(record);
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
}

}  // namespace
