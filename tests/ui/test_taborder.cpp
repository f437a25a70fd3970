// The Tab order a window is given from a list: where its chain starts, the order in which a
// window reads, and a group of options as one stop at its selected button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/KeyNav.h"
#include "ui/DatePicker.h"
#include "ui/TabOrder.h"

namespace {

using testenv::focusName;
using testenv::press;

template <class T>
T* make(QWidget& parent, const char* name, QRect place = {}) {
    auto* w = new T(&parent);
    w->setObjectName(QString::fromLatin1(name));
    if (!place.isNull()) w->setGeometry(place);
    return w;
}

// The window opens on the list's first widget and Tab runs the list round, also where the first
// was created last and a date picker (a widget of several parts) stands in the middle.
TEST(TabOrder, TheChainStartsAtTheWindowWithTheFirstOfTheList) {
    QWidget w;
    auto* r1 = make<QRadioButton>(w, "r1");
    auto* r2 = make<QRadioButton>(w, "r2");
    auto* date = make<ui::DatePicker>(w, "date");
    auto* a = make<QPushButton>(w, "a");
    auto* b = make<QPushButton>(w, "b");
    r1->setChecked(true);
    ui::chainTabOrder({b, a, date, r1, r2});
    testenv::showActive(w);
    EXPECT_EQ(focusName(), "b");
    EXPECT_EQ(testenv::tabChain().join(' '), "b a date r1");
}

// Rows from the top, a widget joining the row its middle lies in; left to right within a row.
TEST(TabOrder, ReadingOrderGoesByRowsThenFromTheLeft) {
    QWidget w;
    QList<QWidget*> widgets{
        make<QWidget>(w, "row2right", {300, 46, 80, 20}), make<QWidget>(w, "row1right", {300, 16, 80, 20}),
        make<QWidget>(w, "row1tall", {150, 14, 60, 24}),  make<QWidget>(w, "row2left", {8, 46, 80, 20}),
        make<QWidget>(w, "row1left", {8, 17, 80, 19}),    make<QWidget>(w, "row3", {400, 80, 80, 20}),
    };
    QStringList names;
    for (const QWidget* x : ui::readingOrder(widgets)) names << x->objectName();
    EXPECT_EQ(names.join(' '), "row1left row1tall row1right row2left row2right row3");
}

// Tab reaches a group of options at its selected button, at its first while none is; the
// arrows still move the choice within the group, and the stop follows it.
TEST(TabOrder, AGroupOfOptionsIsOneStopAtItsSelectedButton) {
    QWidget w;
    auto* a = make<QPushButton>(w, "a");
    auto* first = make<QRadioButton>(w, "first", {0, 30, 80, 20});
    auto* second = make<QRadioButton>(w, "second", {0, 60, 80, 20});
    auto* b = make<QPushButton>(w, "b", {0, 90, 80, 20});
    ui::tabStopAtSelected({first, second});
    ui::chainTabOrder({a, first, second, b});
    testenv::showActive(w);
    EXPECT_EQ(testenv::tabChain().join(' '), "a first b") << "none selected";
    second->setChecked(true);
    EXPECT_EQ(testenv::tabChain().join(' '), "a second b");
    press(Qt::Key_Tab);
    press(Qt::Key_Up);
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(focusName(), "first");
    a->setFocus();
    EXPECT_EQ(testenv::tabChain().join(' '), "a first b");
    first->setFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "a");
}

}  // namespace
