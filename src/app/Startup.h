#pragma once
#include <QString>
#include <memory>

class QApplication;
class QLockFile;
class QWidget;

namespace app {
// Start-up of the program: settings, data folder, login, main window. Returns the exit code.
int run(QApplication& app);

// The lock that allows one running copy per user and data folder. Returns the held lock, or
// nullptr after showing "程序已经运行！" when another copy holds it. `lockDir` defaults to the
// user's runtime folder.
std::unique_ptr<QLockFile> lockRunningCopy(const QString& dataDir, QWidget* parent = nullptr,
                                           const QString& lockDir = QString());
// Creates the databases at the first installation and checks that each data file there opens
// with the database password. Returns false after showing why the program cannot start: an
// empty database password, a failed creation, or a data file that does not open (wrong
// password or damaged file, named in the message). Changes no file but by the creation.
bool openDataFolder(const QString& dataDir, QWidget* parent = nullptr);
// Where that lock lives.
QString runningCopyLockPath(const QString& dataDir, const QString& lockDir = QString());

// A copy whose data files another running copy replaced asks for a new login: from the event
// loop, once the message that told the failed write is closed, every open dialog is closed and
// then the main window (from code, without the exit question); the start then shows the login
// again. Installed by run() as the handler of db::FolderUse.
void askForNewLogin();
// Whether the main window was closed for a new login since the last call (and forgets it).
bool takeNewLoginRequest();
// Before a new login: the data folder no longer held, the session values reset, the pooled
// connections closed.
void endSession();
}
