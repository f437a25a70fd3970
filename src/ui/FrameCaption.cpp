#include "ui/FrameCaption.h"

#include <QGroupBox>

namespace ui {

QRect belowCaption(const QGroupBox& frame, const QRect& inner) {
    // The group box keeps its caption out of its contents rectangle.
    const int top = frame.contentsRect().top();
    if (frame.title().isEmpty() || inner.top() >= top) return inner;
    QRect r = inner;
    r.setTop(top);
    return r;
}

}  // namespace ui
