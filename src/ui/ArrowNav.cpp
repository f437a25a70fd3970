/*
 * Turns an arrow key pressed in a text box into the name of the box to go to, from a table of
 * moves looked up by box name and the caret or selection.
 */
#include "ui/ArrowNav.h"

#include <QLineEdit>

namespace ui {

QString arrowTarget(const ArrowMoves& moves, int key, const QLineEdit& box) {
    const int trimmedLen = int(box.text().trimmed().size());
    const bool selected = box.hasSelectedText();
    const int start = selected ? box.selectionStart() : box.cursorPosition();
    switch (key) {
    case Qt::Key_Up: return moves.up;
    case Qt::Key_Down: return moves.down;
    case Qt::Key_Left: return !selected && start == 0 ? moves.left : QString();
    case Qt::Key_Right:
        // For "ab " the trimmed length is 2: Right moves on at caret 2, not at 3.
        if (start == trimmedLen ||
            (selected && start == 0 && box.selectedText().size() == trimmedLen))
            return moves.right;
        return QString();
    default: return QString();
    }
}

const ArrowMoves* arrowMovesOf(const QVector<ArrowMoves>& table, const QString& box) {
    for (const auto& a : table)
        if (a.box == box) return &a;
    return nullptr;
}

}  // namespace ui
