// An editor's boxes as the user sees them: focusing a box on a hidden page shows the page, and
// loaded texts show from their start.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "support/BoxText.h"
#include "support/KeyNav.h"
#include "ui/BoxesInView.h"

namespace {

// A window with a box above two tab pages; the second page holds a stack of two pages, the
// box sought on the stack's second.
struct PagedWindow {
    QWidget window;
    QLineEdit* above = new QLineEdit(&window);
    QTabWidget* tabs = new QTabWidget(&window);
    QLineEdit* first = new QLineEdit;
    QStackedWidget* stack = new QStackedWidget;
    QLineEdit* hidden = new QLineEdit;
    QLineEdit* deep = new QLineEdit;
    PagedWindow() {
        auto* v = new QVBoxLayout(&window);
        v->addWidget(above);
        v->addWidget(tabs);
        tabs->addTab(first, "一");
        auto* second = new QWidget;
        auto* sv = new QVBoxLayout(second);
        sv->addWidget(stack);
        tabs->addTab(second, "二");
        stack->addWidget(hidden);
        stack->addWidget(deep);
        window.resize(300, 200);
    }
};

TEST(FocusOnPage, ShowsEveryPageThatHoldsTheBox) {
    PagedWindow w;
    testenv::showActive(w.window);
    ui::focusOnPage(w.deep);
    EXPECT_EQ(w.tabs->currentIndex(), 1);
    EXPECT_EQ(w.stack->currentWidget(), w.deep);
    EXPECT_TRUE(w.deep->isVisible());
    EXPECT_TRUE(w.deep->hasFocus());
    ui::focusOnPage(w.first);
    EXPECT_EQ(w.tabs->currentIndex(), 0);
    EXPECT_TRUE(w.first->hasFocus());
    // A box outside the pages leaves them as they are.
    ui::focusOnPage(w.above);
    EXPECT_EQ(w.tabs->currentIndex(), 0);
    EXPECT_TRUE(w.above->hasFocus());
}

TEST(ShowStartOfTexts, EveryBoxShowsItsStartAndKeepsAWholeSelection) {
    const QString longText = QStringLiteral("DN100-PN16-不锈钢304-电动型-法兰连接-带手轮-防爆型-户外用");
    PagedWindow w;
    for (QLineEdit* b : {w.above, w.first, w.deep}) b->setText(longText);
    testenv::showActive(w.window);
    w.first->selectAll();
    ASSERT_FALSE(testenv::showsStart(w.above)) << "a written text leaves the caret at its end";
    ui::showStartOfTexts(&w.window);
    EXPECT_TRUE(testenv::showsStart(w.above));
    EXPECT_EQ(w.first->selectedText(), longText) << "the selection stays";
    EXPECT_EQ(w.first->cursorPosition(), 0);
    ui::focusOnPage(w.deep);
    w.deep->setText(longText + "!");
    ASSERT_FALSE(testenv::showsStart(w.deep));
    ui::showStartOfTexts(w.deep);  // one box
    EXPECT_TRUE(testenv::showsStart(w.deep));
}

}  // namespace
