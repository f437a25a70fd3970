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
    const bool existed = QFile::exists(path);
    QSettings s(path, QSettings::IniFormat);
    QString pw = s.value(QStringLiteral("Database/DbPassword")).toString();
    if (!existed || !s.contains(QStringLiteral("Database/DbPassword"))) {
        pw = QStringLiteral("qh4061393");
        s.setValue(QStringLiteral("Database/DbPassword"), pw);
        s.sync();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    db::setDbPassword(pw);
}

}  // namespace session
