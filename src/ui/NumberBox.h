#pragma once

class QLineEdit;

// A box that shows a number shows all of it. Where its text is wider than the room the box
// gives it, the text is drawn in a smaller size of the box's font, just small enough that no
// digit is scrolled out of view; where it fits, the box has its own font again. The box keeps
// its size and place. The fit follows every change of the text (typed or set by the window),
// of the box's size and of the font the window gives it.
namespace ui {

void setNumberBox(QLineEdit* box, bool on = true);
bool isNumberBox(const QLineEdit* box);

}  // namespace ui
