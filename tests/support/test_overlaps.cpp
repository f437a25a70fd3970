// The window checks themselves: each finds the fault it names and passes a window without it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/BoxText.h"
#include "support/Overlaps.h"

namespace {

TEST(WindowChecks, FindAControlOutsideTheWindowTwoButtonsThatMeetAndACutItem) {
    QWidget w;
    w.resize(300, 100);
    auto* inside = new QPushButton(QStringLiteral("查询(&Q)"), &w);
    inside->setGeometry(10, 10, 65, 28);
    auto* cut = new QPushButton(QStringLiteral("退出(&X)"), &w);
    cut->setObjectName(QStringLiteral("cmdtc"));
    cut->setGeometry(250, 10, 65, 28);
    // An option lying under a date box, as a list's range option does, is no fault of the boxes.
    auto* option = new QRadioButton(QStringLiteral("                   至"), &w);
    option->setGeometry(10, 50, 150, 17);
    auto* date = new QDateEdit(&w);
    date->setGeometry(30, 47, 100, 20);
    auto* list = new QComboBox(&w);
    list->setGeometry(170, 50, 60, 20);
    list->addItems({QStringLiteral("全部仓库"), QStringLiteral("一")});
    w.show();

    const QStringList outside = testenv::controlsOutside(w);
    ASSERT_EQ(outside.size(), 1);
    EXPECT_TRUE(outside[0].startsWith(QStringLiteral("cmdtc")));
    EXPECT_TRUE(testenv::overlappingButtonsAndBoxes(w).isEmpty());
    EXPECT_FALSE(testenv::overlappingControls(w).isEmpty());
    const QStringList items = testenv::cutItems(list);
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].startsWith(QStringLiteral("\"全部仓库\"")));

    cut->move(230, 10);
    inside->move(200, 20);
    list->resize(120, 20);
    EXPECT_TRUE(testenv::controlsOutside(w).isEmpty());
    EXPECT_EQ(testenv::overlappingButtonsAndBoxes(w).size(), 1);
    EXPECT_TRUE(testenv::cutItems(list).isEmpty());
}

}  // namespace
