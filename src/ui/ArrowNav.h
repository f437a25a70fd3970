#pragma once
#include <QString>
#include <QVector>

class QLineEdit;

namespace ui {

// Where the arrow keys move from one text box (control names; empty = the caret moves).
struct ArrowMoves {
    QString box, up, down, left, right;
};

// The arrow-key movement of the editors: each text box has its moves (the kind's
// ArrowMoves). Up and Down move at once; Left only with the caret at the start and nothing
// selected; Right only with the caret at the end of the text without its surrounding blanks,
// or with exactly that much selected from the start (as right after the box took the focus).
// Returns the name of the box to move to, or an empty text when the key does its ordinary
// work in the box.
QString arrowTarget(const ArrowMoves& moves, int key, const QLineEdit& box);

// The moves of a box by its name; nullptr when it has none.
const ArrowMoves* arrowMovesOf(const QVector<ArrowMoves>& table, const QString& box);

}  // namespace ui
