#pragma once
#include <QString>
#include <functional>

class QWidget;
class QLineEdit;

// The shared behaviour of an editor's fields: a focused text box turns cyan and selects its
// text, Enter moves to the next field, Up/Down move between fields where the window asks for
// it, and numeric boxes take only digits, one point and a leading minus.
namespace ui {

struct TextBoxOptions {
    bool enterToTab = true;       // Enter in a text box moves to the next field
    bool enterInLists = true;     // the same in combo boxes, date pickers and spin boxes
    bool arrowKeys = false;       // Up/Down in a text box move to the previous/next field
    bool escapeCloses = true;     // false: Esc does not close the dialog
    bool enterClicksButton = true;  // Enter on a focused button clicks it
};

// Installs the behaviour on every field under `window` (call again after adding fields). Push
// buttons lose Qt's auto-default, so that Enter in a field never presses a dialog's OK.
void installTextBoxBehaviour(QWidget* window, const TextBoxOptions& options = {});

// Length limits count characters (code points): a character outside the Basic Multilingual Plane
// (an emoji, a CJK extension character) counts one and is never cut in half.
int charCount(const QString& text);
// The first maxChars characters of the text.
QString leftChars(const QString& text, int maxChars);
// Limits a text box to maxChars characters. Text typed, pasted or set beyond it is cut at a
// character boundary, keeping what stood around the insertion; the box's own maxLength (UTF-16
// units) becomes the most that many characters take.
void setMaxChars(QLineEdit* box, int maxChars);
int maxChars(const QLineEdit* box);  // -1 when none was set
// Text boxes under installTextBoxBehaviour, and those given setMaxChars, never keep half a
// character where Qt's own maxLength (in UTF-16 units) cut a text.

// Marks a text box as numeric: typed keys pass NumKeyFilter, and it shows its whole number as a
// number box does (ui/NumberBox.h). Pasted text is not filtered.
void setNumericField(QLineEdit* box, bool numeric = true);
bool isNumericField(const QLineEdit* box);

// Gives a field its own Enter (the key is consumed and does not move the focus); an empty
// action restores the default.
void setEnterAction(QWidget* field, std::function<void()> action);

// The five shared operations.
void SelectAllText(QLineEdit* box);
void FocusColorOn(QWidget* box);
void FocusColorOff(QWidget* box);
// When key is Enter (13): moves the focus from `from` to the next field and sets key to 0.
void EnterToTab(int& key, QWidget* from);
// The key code to let through, 0 to swallow it (8, 13, 27, '-', '.' and digits only; a minus
// only at the start and only once; one point).
int NumKeyFilter(int key, int caretPosition, const QString& currentText);

}  // namespace ui
