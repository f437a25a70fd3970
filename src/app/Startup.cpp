#include "app/Startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include "admin/Backup.h"
#include "admin/Restore.h"
#include "app/Login.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Modules.h"
#include "app/YearCommands.h"
#include "admin/YearRecovery.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FolderUse.h"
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
        admin::recoverYearOperation(dataDir);
        admin::recoverRestore(dataDir);
        db::ensureDatabases(dataDir);
        admin::removeLeftovers(dataDir);
    } catch (const db::DbError& e) {
        ui::message(parent, db::failureText(e.message()), ui::Icon::Critical);
        return false;
    }
    // The connections stay pooled for the login.
    QStringList present;
    for (const QString& name : {QStringLiteral("Account.mdb"), QStringLiteral("qh_ckgl.mdb")}) {
        const QString path = QDir(dataDir).filePath(name);
        if (QFileInfo::exists(path)) present << path;  // a single missing file takes the login's paths
    }
    const QString fault = dataFilesFault(present);
    if (fault.isEmpty()) return true;
    ui::message(parent, fault, ui::Icon::Critical);
    return false;
}

namespace {

bool g_newLoginAsked = false;
bool g_newLoginPending = false;

// Ends the session once the screen allows it: the message that told the failure is closed
// first, then every open dialog, then the main window.
void endSessionForNewLogin() {
    const auto again = [] { QMetaObject::invokeMethod(qApp, endSessionForNewLogin, Qt::QueuedConnection); };
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (qobject_cast<QMessageBox*>(modal)) {
            QObject::connect(modal, &QObject::destroyed, qApp, again);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            // Closed as they are: nothing of the old session can be saved any more.
            if (dialog && dialog->isVisible() && !qobject_cast<LoginDialog*>(dialog))
                dialog->QDialog::done(QDialog::Rejected);
        }
        if (QApplication::activeModalWidget() != modal) again();
        return;
    }
    g_newLoginPending = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<MainWindow*>(w); main && main->isVisible()) {
            g_newLoginAsked = true;
            closeMainWindowFromCode(main);
        }
    }
}

}  // namespace

void askForNewLogin() {
    if (g_newLoginPending) return;
    g_newLoginPending = true;
    // Later, from the event loop: the write that found the files replaced is still running.
    QMetaObject::invokeMethod(qApp, endSessionForNewLogin, Qt::QueuedConnection);
}

bool takeNewLoginRequest() {
    const bool asked = g_newLoginAsked;
    g_newLoginAsked = false;
    return asked;
}

void endSession() {
    db::FolderUse::leave(session::dataDir());
    session::reset();
    db::Connection::closeAllPools();
}

int run(QApplication& app) {
    app::registerModules();
    session::loadInstallationSettings();

    const std::unique_ptr<QLockFile> lock = lockRunningCopy(session::dataDir());
    if (!lock) return 0;

    db::FolderUse::setReplacedHandler([](const QString&) { askForNewLogin(); });
    // However the program ends (a quit, a cancelled login, a folder that cannot be opened), the
    // session ends with it and every pooled connection is closed.
    struct SessionEnd {
        ~SessionEnd() { endSession(); }
    } const sessionEnd;
    for (;;) {
        if (!openDataFolder(session::dataDir())) return 1;
        {
            LoginDialog login;
            if (ui::execDialog(login) != QDialog::Accepted) return 0;
        }
        int rc = 0;
        {
            MainWindow mainWindow;
            // Fills the screen also where no window manager maximises it.
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                mainWindow.setGeometry(screen->availableGeometry());
            mainWindow.showMaximized();
            rc = app.exec();
        }
        if (!takeNewLoginRequest()) return rc;
        endSession();
    }
}

}  // namespace app
