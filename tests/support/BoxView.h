#pragma once
#include <QRect>

class QLineEdit;

namespace testenv {

// Where a text box draws its text, in the box's own coordinates.
QRect textArea(const QLineEdit* e);
// Whether the box, as painted, shows its text from the first character on.
bool showsStart(QLineEdit* e);

}  // namespace testenv
