/*
 * Reads the menu table from the embedded resource once and serves the main window's menu from that
 * one cached list. buildMenuBar() turns the list into menus and actions, applyMenuState() shows,
 * hides and greys them for the system-started state, and menuGuardPasses() looks up an entry's
 * administrator check. The entry name ties these together: it is the key for parents, the action's
 * objectName and the argument of the trigger. The bar has to be built before a state is applied,
 * since the actions are found by that name.
 */
#include "app/Menu.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <optional>

#include "admin/AdminCheck.h"
#include "documents/engine/DjKind.h"

namespace app {

namespace {

// An unknown word becomes a plain item. That includes "kinds", which load() tests for itself
// before the entry is stored.
MenuEntry::Kind kindOf(const QString& s) {
    if (s == QLatin1String("menu")) return MenuEntry::Kind::Menu;
    if (s == QLatin1String("check")) return MenuEntry::Kind::Check;
    if (s == QLatin1String("sep")) return MenuEntry::Kind::Separator;
    return MenuEntry::Kind::Item;
}

MenuEntry::State stateOf(const QString& s) {
    if (s == QLatin1String("off")) return MenuEntry::State::Off;
    if (s == QLatin1String("hidden")) return MenuEntry::State::Hidden;
    return MenuEntry::State::On;
}

MenuEntry::Guard guardOf(const QString& s) {
    if (s == QLatin1String("admin")) return MenuEntry::Guard::Admin;
    if (s == QLatin1String("admin-upper")) return MenuEntry::Guard::AdminUpper;
    return MenuEntry::Guard::None;
}

std::optional<documents::MenuGroup> groupOf(const QString& s) {
    if (s == QLatin1String("stockin")) return documents::MenuGroup::StockIn;
    if (s == QLatin1String("stockout")) return documents::MenuGroup::StockOut;
    if (s == QLatin1String("warehouse")) return documents::MenuGroup::Warehouse;
    return std::nullopt;
}

// The items of the document kinds of the row's menu group: the kind table's menu control and
// caption, the row's parent, states and guard.
void appendKinds(QVector<MenuEntry>& out, const MenuEntry& row) {
    // A name outside the three groups adds nothing, so the whole row disappears from the menu.
    const std::optional<documents::MenuGroup> group = groupOf(row.name);
    if (!group) return;
    for (const documents::DjKind* k : documents::menuKinds()) {
        if (k->menuGroup != *group) continue;
        MenuEntry e = row;
        e.name = k->menuControl;
        e.kind = MenuEntry::Kind::Item;
        e.caption = k->menuCaption;
        out.append(e);
    }
}

QVector<MenuEntry> load() {
    QVector<MenuEntry> out;
    QFile f(QStringLiteral(":/resources/menu/menu.tsv"));
    // If the resource can't be opened the list stays empty, and menuEntries() keeps that empty
    // list for the rest of the run.
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        // Seven columns are needed: name, parent, kind, caption, state before start, state after
        // start, guard. Shorter rows are skipped and further columns ignored.
        if (c.size() < 7) continue;
        MenuEntry e;
        e.name = c[0].trimmed();
        e.parent = c[1].trimmed() == QLatin1String("-") ? QString() : c[1].trimmed();
        e.kind = kindOf(c[2].trimmed());
        e.caption = c[3].trimmed();
        e.beforeStart = stateOf(c[4].trimmed());
        e.afterStart = stateOf(c[5].trimmed());
        e.guard = guardOf(c[6].trimmed());
        // The row is a placeholder: the group's items take its place, so they keep its position
        // among the neighbouring rows.
        if (c[2].trimmed() == QLatin1String("kinds")) {
            appendKinds(out, e);
            continue;
        }
        out.append(e);
    }
    return out;
}

}  // namespace

const QVector<MenuEntry>& menuEntries() {
    // The list isn't changed after loading, so pointers handed out by findMenuEntry() stay valid.
    static const QVector<MenuEntry> entries = load();
    return entries;
}

const MenuEntry* findMenuEntry(const QString& name) {
    for (const MenuEntry& e : menuEntries())
        if (e.name == name) return &e;
    return nullptr;
}

void buildMenuBar(QMenuBar* bar, const std::function<void(const QString&)>& trigger) {
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : menuEntries()) {
        QMenu* parent = e.parent.isEmpty() ? nullptr : menus.value(e.parent);
        // A parent menu has to stand above its children in the table. A row whose parent isn't
        // built yet is dropped, and so are the rows below a dropped menu.
        if (!e.parent.isEmpty() && !parent) continue;
        QAction* a = nullptr;
        switch (e.kind) {
        case MenuEntry::Kind::Menu: {
            QMenu* m = parent ? parent->addMenu(e.caption) : bar->addMenu(e.caption);
            m->setObjectName(e.name);
            menus.insert(e.name, m);
            a = m->menuAction();
            break;
        }
        case MenuEntry::Kind::Separator:
            a = parent->addSeparator();
            break;
        case MenuEntry::Kind::Item:
        case MenuEntry::Kind::Check: {
            a = parent->addAction(e.caption);
            if (e.kind == MenuEntry::Kind::Check) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            const QString name = e.name;
            // The lambda holds its own copies of the trigger and the name because it outlives this
            // call. With the bar as context, the connection ends when the bar is destroyed.
            QObject::connect(a, &QAction::triggered, bar, [trigger, name] { trigger(name); });
            break;
        }
        }
        a->setObjectName(e.name);
    }
}

void applyMenuState(QMenuBar* bar, bool systemStarted) {
    for (const MenuEntry& e : menuEntries()) {
        QAction* a = nullptr;
        for (QAction* candidate : bar->findChildren<QAction*>(e.name)) {
            a = candidate;
            break;
        }
        if (!a) continue;
        const MenuEntry::State s = systemStarted ? e.afterStart : e.beforeStart;
        // Off leaves the entry visible but greyed; Hidden also disables it, because only On
        // enables.
        a->setVisible(s != MenuEntry::State::Hidden);
        a->setEnabled(s == MenuEntry::State::On);
    }
}

bool menuGuardPasses(const QString& name, QWidget* parent) {
    const MenuEntry* e = findMenuEntry(name);
    // A name without an entry counts as one without a guard.
    if (!e || e->guard == MenuEntry::Guard::None) return true;
    return admin::AdminCheck(parent, e->guard == MenuEntry::Guard::AdminUpper);
}

}  // namespace app
