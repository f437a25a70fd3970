#include "app/Startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Modules.h"
#include "app/YearRecovery.h"
#include "core/Session.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "ui/MessageService.h"

namespace app {

QString runningCopyLockPath(const QString& dataDir, const QString& lockDir) {
    QString dir = lockDir;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // The runtime folder is the user's own; the data folder's path names the lock.
    const QString canonical = QFileInfo(dataDir).absoluteFilePath();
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

int run(QApplication& app) {
    app::registerModules();
    session::loadInstallationSettings();

    const std::unique_ptr<QLockFile> lock = lockRunningCopy(session::dataDir());
    if (!lock) return 0;

    try {
        app::recoverYearOperation(session::dataDir());
        db::ensureDatabases(session::dataDir());
    } catch (const db::DbError& e) {
        ui::message(nullptr, QStringLiteral("操作失败！") + e.message(), ui::Icon::Critical);
        return 1;
    }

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
