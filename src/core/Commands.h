#pragma once
#include <QString>
#include <functional>

class QWidget;

// Actions behind the main window's menu entries and the navigation screen's buttons, by the
// menu entry's control name (for example "jbxx_ckgl"). Later modules register theirs.
namespace core {

using Command = std::function<void(QWidget* mainWindow)>;
void registerCommand(const QString& name, Command command);
bool hasCommand(const QString& name);
// Runs the command; false when none is registered under the name.
bool runCommand(const QString& name, QWidget* mainWindow);

}  // namespace core
