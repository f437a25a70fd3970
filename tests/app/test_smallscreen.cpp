// Every window that a menu entry opens inside the main window, on the smallest screen the
// program is made for: a main window whose client area is 1,016 x 719 pixels (a 1024 x 768
// screen less the window manager's frame).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "app/MainWindow.h"
#include "app/Menu.h"
#include "app/Modules.h"
#include "app/Shell.h"
#include "support/BoxText.h"
#include "support/KeyNav.h"
#include "support/Overlaps.h"
#include "support/TestEnv.h"

namespace {

// The menus whose every item opens a window inside the main window, and the one such item of
// 系统管理.
const QStringList kWindowMenus = {"ckgl", "bbcx", "jbxx"};
const QStringList kWindowItems = {"xtgl_czygl"};

// The top menu that holds an entry.
QString topMenuOf(const app::MenuEntry& e) {
    const app::MenuEntry* m = &e;
    while (!m->parent.isEmpty()) m = app::findMenuEntry(m->parent);
    return m->name;
}

// The faults of a window as the user sees it: a control not whole inside the window, two
// buttons or boxes that meet, an item of a drop-down list that its box cannot show. Counts
// the warehouse lists it reads.
QStringList faultsOf(QWidget& w, int& warehouseLists) {
    QStringList out = testenv::controlsOutside(w) + testenv::overlappingButtonsAndBoxes(w);
    for (const QComboBox* box : w.findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(&w)) continue;
        if (box->findText(QStringLiteral("十号仓库")) >= 0) ++warehouseLists;
        for (const QString& cut : testenv::cutItems(box)) out << box->objectName() + ": " + cut;
    }
    return out;
}

class SmallScreenTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        app::registerModules();
        // The warehouses of the sample data, whose names the warehouse lists show.
        const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
        for (int i = 0; i < 10; ++i)
            ASSERT_GT(testenv::addWarehouse(QStringLiteral("CK%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                                            QString::fromUtf8(numerals[i]) + QStringLiteral("号仓库")),
                      0);
        main = std::make_unique<app::MainWindow>();
        main->resize(1016, 719);
        testenv::showActive(*main);
        ASSERT_EQ(main->size(), QSize(1016, 719));
    }
    void TearDown() override {
        main.reset();
        LoggedInTest::TearDown();
    }
    std::unique_ptr<app::MainWindow> main;
};

TEST_F(SmallScreenTest, EveryWindowTheMenusOpenShowsItsControlsWhole) {
    QMdiArea* area = app::mdiArea(main.get());
    ASSERT_NE(area, nullptr);
    QStringList opened;
    int warehouseLists = 0;

    for (const app::MenuEntry& e : app::menuEntries()) {
        if (e.kind != app::MenuEntry::Kind::Item) continue;
        if (!kWindowMenus.contains(topMenuOf(e)) && !kWindowItems.contains(e.name)) continue;
        SCOPED_TRACE(e.name.toStdString());
        QAction* a = main->menuBar()->findChild<QAction*>(e.name);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = area->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        QWidget* w = sub->widget();
        ASSERT_FALSE(opened.contains(w->objectName())) << "the entry opened no window of its own";
        opened << w->objectName();
        // Maximised, the window is the whole of the area's client, 1,016 pixels wide.
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_EQ(w->width(), 1016);
        for (const QString& fault : faultsOf(*w, warehouseLists))
            ADD_FAILURE() << w->objectName().toStdString() << ": " << fault.toStdString();
        sub->close();
        QApplication::processEvents();
    }
    EXPECT_GE(opened.size(), 60);
    // The report windows' warehouse lists among them, the transfers' two each.
    EXPECT_GE(warehouseLists, 20);
}

}  // namespace
