#pragma once
#include <QString>
#include <QVector>

class QMenuBar;
class QWidget;

// The main window's menu tree as data (resources/menu/menu.tsv): one row per entry; the
// document kinds' items come from the document kind table.
namespace app {

struct MenuEntry {
    enum class Kind { Menu, Item, Check, Separator };
    enum class State { On, Off, Hidden };  // enabled, disabled, hidden
    enum class Guard { None, Admin, AdminUpper };
    QString name;     // control name, the QAction's objectName and the command's name
    QString parent;   // empty for the menus of the menu bar
    Kind kind = Kind::Item;
    QString caption;
    State beforeStart = State::On;
    State afterStart = State::On;
    Guard guard = Guard::None;
};

// Every entry in menu order.
const QVector<MenuEntry>& menuEntries();
const MenuEntry* findMenuEntry(const QString& name);

// Builds the menus and their actions into the bar; each item triggers `trigger(name)`.
void buildMenuBar(QMenuBar* bar, const std::function<void(const QString&)>& trigger);
// Enables, disables and hides the entries for the system-started state.
void applyMenuState(QMenuBar* bar, bool systemStarted);

// The entry's administrator check (AdminCheck, with "SYSTEM" for the reopen): true when the
// entry has none or the operator passes it.
bool menuGuardPasses(const QString& name, QWidget* parent);

}  // namespace app
