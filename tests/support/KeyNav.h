#pragma once
#include <QString>
#include <QStringList>
#include <Qt>

class QLineEdit;
class QWidget;

namespace testenv {

// One key pressed in a text box of a window, as a user does: the box takes the focus and the
// text, then the selection (when selStart >= 0) or the caret at `cursor`, then the key.
struct KeyInBox {
    QString text;
    int selStart = -1, selLen = 0, cursor = 0;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = {};
};

// The objectName of the window's focus after the key ("" when nothing has it).
QString focusAfterKey(QWidget& window, QLineEdit* box, const KeyInBox& press);

// Types a text into a widget key by key, as a user would (also characters without a key).
void typeText(QWidget* w, const QString& text);

// Shows a window and makes it the active one, so that the focus moves as for a user.
void showActive(QWidget& w);

// A key pressed on the keyboard: sent to whatever has the focus, as a keyboard sends it (a
// failure when nothing has the focus).
void press(Qt::Key key, Qt::KeyboardModifiers mods = {});
// A text typed on the keyboard, each character to whatever has the focus then.
void type(const QString& text);
// The objectName of the application's focus ("" when nothing has it).
QString focusName();
// The focus's objectName, then that of each widget Tab reaches from it, pressed as on the
// keyboard, until the focus comes back to where it began or `limit` stops have been passed.
QStringList tabChain(int limit = 60);

}  // namespace testenv
