#pragma once
// Fixed dialogs: a title bar with a close button and neither a minimise nor a maximise button,
// and a size the user cannot change.
#include <QSize>
#include <QString>

class QDialog;
class QWidget;

namespace ui {

// Makes `dialog` a fixed dialog; its size is set by its own code. The window manager is told:
// - the flags of a dialog with title, system menu and close button only (Motif hints whose
//   functions and decorations hold neither minimise nor maximise, window type dialog, the
//   owner's window as transient-for where the dialog has an owner);
// - the size as least and as most, once the dialog has set it;
// - under a window manager that reads none of that for its minimise button (fixedDialogType),
//   the window type that it offers neither minimise nor maximise for, when the dialog shows.
// A dialog minimised all the same (by a key of the window manager) comes back at once: on a
// desktop without a task bar nothing else would bring it back.
void fixedDialog(QDialog* dialog);
// The same, with the fixed size `sizeTwips`.
void fixedDialog(QDialog* dialog, QSize sizeTwips);

// A window that a window manager minimises comes back at once, as a fixed dialog does. For
// modal windows without a minimise box: while one is shown, nothing else answers the user.
void comeBackWhenMinimised(QWidget* window);

// How a fixed dialog presents itself to the window manager named `windowManagerName`.
enum class FixedDialogType {
    Dialog,   // the dialog type; the manager honours the Motif hints or the fixed size
    Toolbar,  // a toolbar window first: the only type Openbox draws no minimise button for
};
FixedDialogType fixedDialogType(const QString& windowManagerName);

// The name the running window manager gives itself (_NET_WM_NAME of its check window); empty
// off X11 or without a window manager.
QString windowManagerName();

// Stands in for the window manager's name while it lives (tests).
class WindowManagerName {
public:
    explicit WindowManagerName(QString name);
    ~WindowManagerName();
    WindowManagerName(const WindowManagerName&) = delete;
    WindowManagerName& operator=(const WindowManagerName&) = delete;
    const QString& name() const { return m_name; }

private:
    QString m_name;
    WindowManagerName* m_previous = nullptr;
};

}  // namespace ui
