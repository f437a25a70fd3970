/*
 * Runs the steps from program start to login against real files in a data folder: reading the
 * installation settings, opening or creating the two databases, and logging in. One fixture begins
 * with an empty program folder, the others with a data folder that already holds the databases,
 * which the tests then spoil or try with a wrong password. The database password, the connection
 * pools, the derived key and the session belong to the whole process, so a test that imitates a
 * new start clears them first. User messages are recorded instead of shown, and the tests compare
 * their full text.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "app/Login.h"
#include "app/Startup.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Keying.h"
#include "db/Schema.h"
#include "support/TestEnv.h"

namespace {

const QString kPassword = QStringLiteral("qh4061393");
const QString kEmptyPassword = QStringLiteral("ckgl.ini中的数据库密码(DbPassword)为空，无法打开数据文件！");
const QString kUnreadable = QStringLiteral("数据文件无法用数据库密码打开，或者文件已损坏：");

// A program folder without data files, as at the first installation.
class NewProgramFolderTest : public ::testing::Test {
protected:
    // Pools and session are cleared before the new folder is set, so nothing left by an earlier
    // test reaches it. The password is set here because not every test loads the settings file.
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        db::Connection::closeAllPools();
        session::reset();
        session::setProgramDir(program.path());
        db::setDbPassword(kPassword);
    }
    // Tests here change the process-wide password, so it is put back for whatever runs next. The
    // pools close before the member QTemporaryDir is destroyed and removes the folder with the
    // files in it.
    void TearDown() override {
        db::setDbPassword(kPassword);
        db::Connection::closeAllPools();
        session::reset();
    }
    // Permissions are set after the file is closed, so they do not depend on the process's umask.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void writeSettings(const QByteArray& text, QFileDevice::Permissions permissions) {
        QFile f(session::settingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        ASSERT_TRUE(f.setPermissions(permissions));
    }
    QTemporaryDir program;
    ui::MessageRecorder messages;
};

const auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The mode of a settings file that everyone may read, which loading must narrow to the owner.
const auto kWide = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// A mask of every right of group and others; the settings file may keep none of them.
const auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST_F(NewProgramFolderTest, SettingsWrittenByTheProgramAreOwnerOnly) {
    struct {
        const char* name;
        const char* found;  // nullptr: no file
    } cases[] = {{"no file", nullptr},
                 {"no password", "[Database]\nOther=1\n"},
                 {"other sections only", "[Print]\nPaper=9\n"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QFile::remove(session::settingsFilePath());
        if (k.found) writeSettings(k.found, kWide);
        // A value unlike the expected one, so the check below proves that loading set the password
        // and that it is not left over from SetUp.
        db::setDbPassword("before");
        session::loadInstallationSettings();
        EXPECT_EQ(db::dbPassword(), kPassword);
        // Qt may also report the rights of the current user as separate bits, so the value is
        // tested through two masks and not compared whole.
        const QFileDevice::Permissions p = QFile::permissions(session::settingsFilePath());
        EXPECT_EQ(p & kOthers, QFileDevice::Permissions());
        EXPECT_EQ(p & kOwnerOnly, kOwnerOnly);
        QFile f(session::settingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("DbPassword=qh4061393"));
    }
    // A password already in the file wins over the default, and the space inside it is kept.
    writeSettings("[Database]\nDbPassword=own secret\n", kOwnerOnly);
    session::loadInstallationSettings();
    EXPECT_EQ(db::dbPassword(), QString("own secret"));
}

// An empty DbPassword would make unencrypted files: nothing is created, the start ends.
TEST_F(NewProgramFolderTest, AnEmptyDatabasePasswordEndsTheStartWithoutFiles) {
    writeSettings("[Database]\nDbPassword=\n", kOwnerOnly);
    session::loadInstallationSettings();
    EXPECT_TRUE(db::dbPassword().isEmpty());
    EXPECT_FALSE(app::openDataFolder(session::dataDir()));
    EXPECT_EQ(messages.texts(), QStringList({kEmptyPassword}));
    EXPECT_EQ(int(messages.messages().first().icon), int(ui::Icon::Critical));
    // The list is also empty when the folder does not exist, so the check holds whether or not the
    // start made the folder.
    EXPECT_TRUE(QDir(session::dataDir()).entryList(QDir::Files).isEmpty());
}

// The key is derived once per start: the first start creates both files (sharing a salt) and
// logs in; a later start (a new process: no derived key, no pooled connection) opens each file
// once, and the login reuses the connections of the start-up check.
TEST_F(NewProgramFolderTest, TheKeyIsDerivedOncePerStart) {
    // Both counters run on for the life of the process, so each start is measured as a difference:
    // key derivations first, opened connections second. Reading the operators and logging in lie
    // inside the measured span, so an extra connection opened by either would show.
    auto start = [&] {
        const int derived = db::keying::derivationCount();
        const int opened = db::Connection::openedCount();
        EXPECT_TRUE(app::openDataFolder(session::dataDir()));
        EXPECT_EQ(app::operatorNames(session::accountDbPath()), QStringList({"system"}));
        EXPECT_TRUE(app::performLogin("system", "", QDate(2024, 3, 15)).ok);
        return std::pair(db::keying::derivationCount() - derived,
                         db::Connection::openedCount() - opened);
    };
    db::keying::forget();
    const auto first = start();
    EXPECT_EQ(first.first, 1);
    EXPECT_EQ(first.second, 4);  // two new files under temporary names, then the two files

    db::Connection::closeAllPools();
    db::keying::forget();
    session::reset();
    const auto later = start();
    EXPECT_EQ(later.first, 1);
    // Two opens and not four: the files exist now, so none is made under a temporary name first.
    EXPECT_EQ(later.second, 2);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// ---- data files that do not open ---------------------------------------------------------------

enum class Cause { OtherPassword, Damaged, Empty };
struct UnreadableCase {
    const char* file;
    Cause cause;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnreadableCase. The cause prints as its number, for example "qh_ckgl.mdb cause 2" for the empty
// file.
void PrintTo(const UnreadableCase& k, std::ostream* os) { *os << k.file << " cause " << int(k.cause); }

class UnreadableDataFileTest : public testenv::DataFolderTest,
                               public ::testing::WithParamInterface<UnreadableCase> {
protected:
    // Maps each file name to the SHA-256 of its content, so comparing two snapshots reveals a file
    // added, removed or altered. Subfolders and hidden files are not listed.
    QMap<QString, QByteArray> snapshot() {
        QMap<QString, QByteArray> out;
        for (const QString& name : QDir(dataDir()).entryList(QDir::Files)) {
            QFile f(dataDir() + "/" + name);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out.insert(name, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
        }
        return out;
    }
};

// One message names the file; the start ends and nothing in the data folder changes.
TEST_P(UnreadableDataFileTest, OneMessageNamesTheFileAndNothingChanges) {
    const UnreadableCase k = GetParam();
    const QString path = dataDir() + "/" + k.file;
    if (k.cause == Cause::OtherPassword) {
        // The same file keyed with another password.
        const QString other = dataDir() + "/other.tmp";
        // The other password holds only while the substitute file is made; the start below runs
        // with the right one and meets a file keyed differently.
        db::setDbPassword("another password");
        if (QString(k.file) == "Account.mdb") db::createAccountDb(other);
        else db::createYearDb(other);
        db::setDbPassword(kPassword);
        // QFile::rename does not overwrite an existing file, so the original has to go first. The
        // rename also leaves no other.tmp behind to appear in the snapshot.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(other, path));
    } else {
        QFile f(path);
        // ReadWrite keeps the content; WriteOnly alone would truncate the file and turn the
        // damaged case into the empty one.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (k.cause == Cause::Damaged) {
            // Overwrites bytes 100 to 299 and leaves those before and after as they were.
            f.seek(100);
            f.write(QByteArray(200, '\x55'));
        } else {
            // A file of length zero must be refused like a damaged one, not taken for a new
            // database and filled.
            f.resize(0);
        }
    }
    // Taken after the file was spoiled, so the comparison covers only what the start itself does.
    const auto before = snapshot();
    EXPECT_FALSE(app::openDataFolder(dataDir()));
    EXPECT_EQ(messages.texts(), QStringList({kUnreadable + "\n" + QDir::toNativeSeparators(path)}));
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Causes, UnreadableDataFileTest,
                         ::testing::Values(UnreadableCase{"Account.mdb", Cause::OtherPassword},
                                           UnreadableCase{"qh_ckgl.mdb", Cause::OtherPassword},
                                           UnreadableCase{"Account.mdb", Cause::Damaged},
                                           UnreadableCase{"qh_ckgl.mdb", Cause::Damaged},
                                           UnreadableCase{"qh_ckgl.mdb", Cause::Empty}));

using DataFolderStartTest = testenv::DataFolderTest;

// A file that fails to open otherwise is named once, with its reason.
TEST_F(DataFolderStartTest, AFileThatCannotBeOpenedIsNamedOnceWithItsReason) {
    const QString path = dataDir() + "/odd.mdb";
    ASSERT_TRUE(QDir().mkdir(path));  // a folder in the file's place
    // The fault text is asked for directly, without a start, so it is compared as a return value
    // and not as a recorded message.
    EXPECT_EQ(app::dataFilesFault({path}), "数据文件无法打开：\n无法打开数据文件：" + QDir::toNativeSeparators(path));
}

TEST_F(DataFolderStartTest, AWrongPasswordNamesBothFiles) {
    db::setDbPassword("wrong");
    EXPECT_FALSE(app::openDataFolder(dataDir()));
    EXPECT_EQ(messages.texts(),
              QStringList({kUnreadable + "\n" + QDir::toNativeSeparators(accountDb()) + "\n" +
                           QDir::toNativeSeparators(yearDb())}));
    db::setDbPassword(kPassword);
    // Without this the first attempt's message would still be in the recorder and fail the last
    // check.
    messages.clear();
    EXPECT_TRUE(app::openDataFolder(dataDir()));
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
