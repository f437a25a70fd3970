/*
 * Derives the window's outer size in twips, then places the controls at fixed offsets from its
 * edges; only the grid is resized.
 */
#include "ui/ListLayout.h"

#include <QWidget>

#include "ui/Twips.h"

namespace ui {

QSize outerTwips(const QWidget& window) {
    return {twips(window.width()) + kChildFrameWidthTwips, twips(window.height()) + kChildFrameHeightTwips};
}

void layoutListWindow(const QWidget& window, const ListLayoutControls& c) {
    const QSize outer = outerTwips(window);
    const int W = outer.width();
    const int H = outer.height();
    // The grid ends at H - 1300, 200 twips above the button row, and at W - 250, level with the
    // outermost right button.
    if (c.body && H - 2200 > 0 && W - 350 > 0)
        c.body->setGeometry(px(100), px(900), px(W - 350), px(H - 2200));
    const int top = px(H - 1100);
    QWidget* prev = nullptr;
    for (QWidget* b : c.bottomLeft) {
        // prev stays unchanged, so no gap is left.
        if (!b) continue;  // a button the window does not have
        b->move(prev ? prev->x() + prev->width() + px(30) : px(100), top);
        prev = b;
    }
    prev = nullptr;
    for (QWidget* b : c.bottomRight) {
        if (!b) continue;
        // Uses the button's current width, so captions and sizes must be set beforehand.
        b->move(prev ? prev->x() - b->width() - px(30) : px(W - 250) - b->width(), top);
        prev = b;
    }
    if (c.gridButton) c.gridButton->move(px(W - 300) - c.gridButton->width(), px(300));
    if (c.path) c.path->move(px(200), px(440));
}

}  // namespace ui
