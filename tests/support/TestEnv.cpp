/*
 * Gives each test a data folder of its own, with shortcuts for filling the session and adding
 * master data. The database files are built once into a template folder beside the test program;
 * SetUp copies them and points HOME and the session at the temporary folder, and TearDown resets
 * the session and restores HOME. The add functions share one helper that writes to the year
 * database the session names, so the session must be set up before they are called.
 */
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Login.h"
#include "core/Session.h"
#include "admin/YearStart.h"
#include "core/Write.h"
#include "masterdata/MasterStore.h"
#include "db/Connection.h"
#include "db/Schema.h"

namespace testenv {

namespace {

const QStringList kDataFiles = {QStringLiteral("Account.mdb"), QStringLiteral("qh_ckgl.mdb")};

// The data folder of a new installation, made once per build of the test program (beside it,
// so that the test processes share it) and copied into every test's data folder.
QString newInstallation() {
    // The static makes this run once per process; later calls return the same path.
    static const QString folder = [] {
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        // Modification time and size identify the build, so a rebuilt test program gets a new
        // template instead of reusing one made by older code.
        const QString name = QStringLiteral("newdata-%1-%2")
                                 .arg(exe.lastModified().toMSecsSinceEpoch())
                                 .arg(exe.size());
        const QDir base(exe.absolutePath() + QStringLiteral("/test-templates"));
        const QString target = base.filePath(name);
        if (QFileInfo::exists(target)) return target;
        QDir().mkpath(base.path());
        // Templates of other builds are deleted. The prefix test spares this build's own folders:
        // with the name newdata-1-2, a folder newdata-1-2-AbCdEf stays, as another process may be
        // filling it.
        for (const QString& old : base.entryList({QStringLiteral("newdata-*")}, QDir::Dirs))
            if (!old.startsWith(name)) QDir(base.filePath(old)).removeRecursively();
        // Built aside and renamed into place: parallel test processes never see half of it.
        QTemporaryDir build(target + QStringLiteral("-XXXXXX"));
        db::ensureDatabases(build.path());
        db::Connection::closeAllPools();
        // When another process has put its template there first, the rename fails; this build is
        // then removed with its QTemporaryDir and the other one is used.
        if (QDir().rename(build.path(), target)) build.setAutoRemove(false);
        return target;
    }();
    return folder;
}

}  // namespace

void DataFolderTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // The user's home folder (the default backup folder lives there) is the test's own.
    m_home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    db::Connection::closeAllPools();
    session::reset();
    session::setProgramDir(m_dir.path());
    db::setDbPassword(QStringLiteral("qh4061393"));
    const QString from = newInstallation();
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    for (const QString& name : kDataFiles) {
        const QString to = dataDir() + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + name, to)) << name.toStdString();
        // QFile::copy carries the source's permissions over, while a test's copy must be writable
        // by its owner.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

void DataFolderTest::TearDown() {
    // Handles are closed while the files still exist; m_dir deletes the folder only when the
    // fixture is destroyed.
    db::Connection::closeAllPools();
    session::reset();
    qputenv("HOME", m_home);
}

QString DataFolderTest::dataDir() const { return m_dir.path() + QStringLiteral("/data"); }
QString DataFolderTest::yearDb() const { return dataDir() + QStringLiteral("/qh_ckgl.mdb"); }
QString DataFolderTest::accountDb() const { return dataDir() + QStringLiteral("/Account.mdb"); }

// Fills the session directly, with no password check and no database access. It records no year as
// started in the data files; startYear does that.
void DataFolderTest::loginAsSystem(const QDate& date) {
    session::LoginUser = QStringLiteral("system");
    session::LoginCzyId = QStringLiteral("1");
    session::LoginYwrq = date;
    session::CountYear = date.year();
    session::OpenYearFlag = 1;
    session::DbFileName = QStringLiteral("qh_ckgl.mdb");
    session::QybzFlag = 1;
    session::JeDecimals = 2;
    session::SlDecimals = 2;
}

bool login(const QString& name, const QString& password, const QDate& date) {
    return app::performLogin(name, password, date).ok;
}

bool startYear(const QDate& date) { return admin::YearStart(session::dataDir()).run(date).done(); }

namespace {
qint64 addRecord(masterdata::MasterKind kind, const masterdata::Record& values) {
    const masterdata::MasterStore store(masterdata::masterKind(kind), false);
    const auto r = core::writeInTransaction<core::OutcomeOf<masterdata::MasterSaved>>(
        session::yearDbPath(), [&](db::Transaction& tx) { return store.add(tx, values); });
    return r.ok() ? r.stored.value(QStringLiteral("id")).toLongLong() : 0;
}
}  // namespace

qint64 addWarehouse(const QString& code, const QString& name) {
    return addRecord(masterdata::MasterKind::Warehouse, {{"ckbh", code}, {"ckmc", name}});
}
qint64 addEmployee(const QString& code, const QString& name, const QString& department) {
    return addRecord(masterdata::MasterKind::Employee,
                     {{"ygbh", code}, {"ygmc", name}, {"ssbm", department}});
}
qint64 addDepartment(const QString& code, const QString& name) {
    return addRecord(masterdata::MasterKind::Department, {{"bmbh", code}, {"bmmc", name}});
}
qint64 addUnit(const QString& name) {
    return addRecord(masterdata::MasterKind::Unit, {{"dwmc", name}});
}

}  // namespace testenv
