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
// The same among the buttons and boxes alone (push buttons, drop-down lists, text boxes, date
// and number boxes): the faults of the first kind between two of them, and every control
// running out of its container.
QStringList overlappingButtonsAndBoxes(QWidget& window);

// One line per visible control of `window` (containers looked into, as above) whose painted
// area is not whole inside the window's own area.
QStringList controlsOutside(QWidget& window);

}  // namespace testenv
