#pragma once

class QWidget;

// The menu commands of the year operations, on the session values.
namespace app {

// Each runs the admin check, asks the
// question, runs the operation, shows its message and, where the program ends, closes the
// main window from code (property "noExitQuestion" = true, then close()). mainWindow may be null.
void systemStart(QWidget* mainWindow);
void yearEndClose(QWidget* mainWindow);
void reopenYear(QWidget* mainWindow);
void closeMainWindowFromCode(QWidget* mainWindow);

// Registers xtgl_xtqy, xtgl_nzjz and xtgl_fjz.
void registerYearCommands();

}  // namespace app
