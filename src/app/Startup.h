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
}
