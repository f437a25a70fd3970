#include "app/Startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>

#include "admin/Backup.h"
#include "admin/Restore.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Modules.h"
#include "app/YearRecovery.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "ui/MessageService.h"

namespace app {

QString runningCopyLockPath(const QString& dataDir, const QString& lockDir) {
    QString dir = lockDir;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // The runtime folder is the user's own; the data folder's canonical path names the lock.
    const QString canonical = db::canonicalPath(dataDir);
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(dir).filePath(QStringLiteral("ckgl-%1.lock").arg(QString::fromLatin1(key)));
}

std::unique_ptr<QLockFile> lockRunningCopy(const QString& dataDir, QWidget* parent, const QString& lockDir) {
    const QString path = runningCopyLockPath(dataDir, lockDir);
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto lock = std::make_unique<QLockFile>(path);
    // Only a copy that ended without removing its lock leaves a stale one (its process is gone).
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return lock;
    ui::message(parent, QStringLiteral("程序已经运行！"));
    return nullptr;
}

bool openDataFolder(const QString& dataDir, QWidget* parent) {
    if (db::dbPassword().isEmpty()) {
        ui::message(parent, QStringLiteral("ckgl.ini中的数据库密码(DbPassword)为空，无法打开数据文件！"),
                    ui::Icon::Critical);
        return false;
    }
    try {
        app::recoverYearOperation(dataDir);
        admin::recoverRestore(dataDir);
        db::ensureDatabases(dataDir);
        admin::removeLeftovers(dataDir);
    } catch (const db::DbError& e) {
        ui::message(parent, QStringLiteral("操作失败！") + e.message(), ui::Icon::Critical);
        return false;
    }
    // The connections stay pooled for the login.
    QStringList unreadable;
    QStringList failed;
    for (const QString& name : {QStringLiteral("Account.mdb"), QStringLiteral("qh_ckgl.mdb")}) {
        const QString path = QDir(dataDir).filePath(name);
        if (!QFileInfo::exists(path)) continue;  // a single missing file takes the login's paths
        const QString shown = QDir::toNativeSeparators(path);
        try {
            db::Connection c = db::Connection::open(path);
            if (c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0)
                unreadable << shown;  // an empty file
        } catch (const db::DbError& e) {
            if (e.isWrongKeyOrDamaged()) unreadable << shown;
            else failed << shown + QStringLiteral("：") + e.message();
        }
    }
    if (unreadable.isEmpty() && failed.isEmpty()) return true;
    QStringList text;
    if (!unreadable.isEmpty())
        text << QStringLiteral("数据文件无法用数据库密码打开，或者文件已损坏：") << unreadable;
    if (!failed.isEmpty()) text << QStringLiteral("数据文件无法打开：") << failed;
    ui::message(parent, text.join(QLatin1Char('\n')), ui::Icon::Critical);
    return false;
}

int run(QApplication& app) {
    app::registerModules();
    session::loadInstallationSettings();

    const std::unique_ptr<QLockFile> lock = lockRunningCopy(session::dataDir());
    if (!lock) return 0;

    if (!openDataFolder(session::dataDir())) return 1;

    {
        LoginDialog login;
        if (ui::execDialog(login) != QDialog::Accepted) return 0;
    }

    MainWindow mainWindow;
    // Fills the screen also where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mainWindow.setGeometry(screen->availableGeometry());
    mainWindow.showMaximized();
    return app.exec();
}

}  // namespace app
