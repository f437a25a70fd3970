#pragma once
#include <QStringList>

class QWidget;

// Whether a window's controls stand clear of each other, as the user sees them.
namespace testenv {

// One line per fault among the visible controls of `window`: two controls whose painted
// areas meet, a container meeting a control that it does not hold, or a control running out
// of its container. Containers (plain widgets, frames, group boxes) are looked into; every
// other widget (a grid, a combo box, a date picker) counts as one control with its parts.
// A label, an option button or a check box counts from the first to the last column it
// paints (the rest of its place stays clear); a button over the right end of a text box is
// part of the box where the box keeps its text clear of it.
QStringList overlappingControls(QWidget& window);

}  // namespace testenv
