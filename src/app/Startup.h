#pragma once
class QApplication;

namespace app {
// Start-up of the program: settings, data folder, login, main window. Returns the exit code.
int run(QApplication& app);
}
