/*
 * Keeps one program-wide table from command names to functions, which modules fill through
 * registerCommand and runCommand looks up and calls.
 */
#include "core/Commands.h"

#include <QHash>

namespace core {

namespace {
QHash<QString, Command>& commands() {
    static QHash<QString, Command> c;
    return c;
}
}  // namespace

// Registering a name again replaces its earlier command.
void registerCommand(const QString& name, Command command) { commands()[name] = std::move(command); }
bool hasCommand(const QString& name) { return commands().contains(name); }
bool runCommand(const QString& name, QWidget* mainWindow) {
    // find() adds no empty entry for an unknown name, as operator[] would.
    auto it = commands().find(name);
    if (it == commands().end()) return false;
    (*it)(mainWindow);
    return true;
}

}  // namespace core
