/*
 * Rebuilds the frame style a line edit paints with to find its text area, then sets the caret
 * against that area to tell whether the text has scrolled.
 */
#include "support/BoxView.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace testenv {

QRect textArea(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.state |= QStyle::State_Sunken;
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
}

bool showsStart(QLineEdit* e) {
    e->grab();  // the box scrolls its text when it paints
    const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Only with the caret at position 0 does its place mark the first character.
    return e->cursorPosition() == 0 && caret.left() <= textArea(e).left() + 3;
}

}  // namespace testenv
