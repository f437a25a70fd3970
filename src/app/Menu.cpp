#include "app/Menu.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "app/AdminCheck.h"

namespace app {

namespace {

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

QVector<MenuEntry> load() {
    QVector<MenuEntry> out;
    QFile f(QStringLiteral(":/resources/menu/menu.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() < 7) continue;
        MenuEntry e;
        e.name = c[0].trimmed();
        e.parent = c[1].trimmed() == QLatin1String("-") ? QString() : c[1].trimmed();
        e.kind = kindOf(c[2].trimmed());
        e.caption = c[3].trimmed();
        e.beforeStart = stateOf(c[4].trimmed());
        e.afterStart = stateOf(c[5].trimmed());
        e.guard = guardOf(c[6].trimmed());
        out.append(e);
    }
    return out;
}

}  // namespace

const QVector<MenuEntry>& menuEntries() {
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
        a->setVisible(s != MenuEntry::State::Hidden);
        a->setEnabled(s == MenuEntry::State::On);
    }
}

bool menuGuardPasses(const QString& name, QWidget* parent) {
    const MenuEntry* e = findMenuEntry(name);
    if (!e || e->guard == MenuEntry::Guard::None) return true;
    return AdminCheck(parent, e->guard == MenuEntry::Guard::AdminUpper);
}

}  // namespace app
