#include "admin/FieldRing.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace admin {

FieldRing::FieldRing(const QVector<QLineEdit*>& boxes, bool leftRight, QObject* parent)
    : QObject(parent), m_boxes(boxes), m_leftRight(leftRight) {
    for (QLineEdit* b : m_boxes) b->installEventFilter(this);
}

void FieldRing::move(int from, int step) {
    const int n = int(m_boxes.size());
    for (int i = 1; i < n; ++i) {
        QLineEdit* to = m_boxes[((from + step * i) % n + n) % n];
        if (to->isEnabled()) {
            to->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool FieldRing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    const int at = int(m_boxes.indexOf(box));
    if (at < 0) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->modifiers() != Qt::NoModifier && k->modifiers() != Qt::KeypadModifier) return false;
    const int trimmed = int(box->text().trimmed().size());
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    switch (k->key()) {
    case Qt::Key_Down: move(at, 1); return true;
    case Qt::Key_Up: move(at, -1); return true;
    case Qt::Key_Left:
        if (m_leftRight && !box->hasSelectedText() && box->cursorPosition() == 0) {
            move(at, -1);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (m_leftRight &&
            (start == trimmed || (box->hasSelectedText() && box->selectionStart() == 0 &&
                                  box->selectionLength() == trimmed))) {
            move(at, 1);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void makePasswordBox(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    // The mask character is the style's choice unless set: an asterisk, as the windows show.
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

}  // namespace admin
