#pragma once
// An editor's boxes as the user sees them: the box that gets the focus is on the page that
// shows, and a loaded text shows from its start.
#include <Qt>

class QWidget;

namespace ui {

// Shows the page of every tab widget or stack that holds `box`, then gives it the focus: a box
// on a hidden page would take no keys, and Tab from it would lead into the page that shows.
void focusOnPage(QWidget* box, Qt::FocusReason reason = Qt::OtherFocusReason);

// Every text box under `root` (and `root` itself, where it is one) shows the start of its
// text: called after a window has written its loaded texts, which leave the caret at the end.
void showStartOfTexts(QWidget* root);

}  // namespace ui
