/*
 * Puts the shared session values back to their starting state, builds the paths of the data and
 * settings files, and hands the stored database password to the db layer. All paths hang on
 * programDir(), so an override through setProgramDir() moves them together. They are put together
 * anew at each call, so yearDbPath() follows a change of DbFileName at once.
 */
#include "core/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "db/Connection.h"

namespace session {

namespace {
QString g_programDir;
}

// Leaves the program folder and the db layer's password as they are.
void reset() {
    LoginUser.clear();
    LoginCzyId.clear();
    LoginCzyXm.clear();
    LoginYwrq = QDate();
    CountYear = 0;
    OpenYearFlag = 0;
    DbFileName = QStringLiteral("qh_ckgl.mdb");
    QybzFlag = 0;
    JeDecimals = 0;
    SlDecimals = 0;
    XzDwId = 0;
    XzDwmc.clear();
    XzBmId = 0;
    XzBmmc.clear();
    XzSpId.clear();
    XzSpmc.clear();
    XzSpbh.clear();
    XzSpdw.clear();
    XzGgxh.clear();
    XzYsrkj = 0;
    XzYsckj = 0;
    XzLbKey.clear();
    XzLbmc.clear();
}

QString programDir() {
    // The folder is looked up only once the application object exists; until then the result stays
    // empty and the next call tries again.
    if (g_programDir.isEmpty() && QCoreApplication::instance())
        g_programDir = QCoreApplication::applicationDirPath();
    return g_programDir;
}

void setProgramDir(const QString& dir) { g_programDir = dir; }

QString dataDir() { return programDir() + QStringLiteral("/data"); }
QString yearDbPath() { return dataDir() + QLatin1Char('/') + DbFileName; }
QString accountDbPath() { return dataDir() + QStringLiteral("/Account.mdb"); }

QString settingsFilePath() { return programDir() + QStringLiteral("/ckgl.ini"); }

void loadInstallationSettings() {
    const QString path = settingsFilePath();
    const QString key = QStringLiteral("Database/DbPassword");
    {
        const QSettings s(path, QSettings::IniFormat);
        if (s.contains(key)) {
            db::setDbPassword(s.value(key).toString());
            return;
        }
    }
    // Owner-only before the password is written (the save keeps the file's permissions) and
    // after it, also when the file was found with wider permissions.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::exists(path)) {
        QFile f(path);
        // NewOnly makes the open fail when the file has appeared since the check, so its content
        // is not truncated.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.setPermissions(ownerOnly);
    } else {
        QFile::setPermissions(path, ownerOnly);
    }
    const QString pw = QStringLiteral("qh4061393");
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(key, pw);
        s.sync();
    }
    QFile::setPermissions(path, ownerOnly);
    db::setDbPassword(pw);
}

}  // namespace session
