#pragma once
#include <QRect>
#include <QString>

class QComboBox;
class QLineEdit;

// Reading a text box as the user sees it.
namespace testenv {

// Where a text box draws its text, in the box's own coordinates.
QRect textArea(const QLineEdit* e);
// Whether the box, as painted, shows its text from the first character on.
bool showsStart(QLineEdit* e);

// What hides part of the box's text as it is painted now, or an empty text when all of it
// shows: its width at the box's font exceeds the text area, or the ink painted in the box is
// narrower than that of the whole text drawn alone (characters scrolled out or cut).
QString hiddenTextFault(QLineEdit* e);

// The items of a drop-down list that its closed box cannot show whole, each with its width and
// the box's room; empty when every item fits.
QStringList cutItems(const QComboBox* box);

}  // namespace testenv
