#pragma once
#include <QString>
#include <functional>

class QWidget;

// What the main window does for the modules' windows. The main window installs itself as the
// host, as the modules register their commands: a module shows its list and report windows and
// ends the program through these, without knowing the main window.
namespace core {

using ChildWindowFactory = std::function<QWidget*()>;

struct WindowHost {
    // Shows the child of that objectName, made by the factory when none is open; returns it.
    std::function<QWidget*(QWidget* mainWindow, const QString& formName, const ChildWindowFactory& create)>
        showChild;
    // Closes the main window without the exit question, which ends the program.
    std::function<void(QWidget* mainWindow)> closeFromProgram;
};

// Installs the host; returns the one it replaced.
WindowHost setWindowHost(WindowHost host);

// Opens a list or report window as a child of the main window: an open child whose objectName
// is formName comes to the front unchanged; otherwise `create` makes it (it gets formName as
// objectName when it has none). Without a host the new window is a window of its own, deleted
// when it closes. Returns the child window's widget, or nullptr when none was made.
QWidget* showChildWindow(QWidget* mainWindow, const QString& formName, const ChildWindowFactory& create);

// Closes the main window without the exit question (system start, year-end close, reopen,
// data initialisation and restore); without a host it closes the window.
void closeMainWindowFromProgram(QWidget* mainWindow);

}  // namespace core
