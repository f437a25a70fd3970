#pragma once
// Controls the administration dialogs share.
#include <QSize>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace admin {

// The path box txtpath: shown on white, not editable by the user.
QLineEdit* makePathBox(QWidget* parent);

// The dialog's run button and 退出(&X) (cmdtc, which rejects the dialog), right-aligned in the
// returned row.
QHBoxLayout* runAndExitRow(QDialog* dialog, const QString& caption, const char* name, QPushButton** run);

// The same row with both buttons. With `autoDefault` the buttons keep the dialog's default
// press of Enter.
struct ButtonRow {
    QHBoxLayout* row = nullptr;
    QPushButton* run = nullptr;
    QPushButton* exit = nullptr;
};
ButtonRow buttonRow(QDialog* dialog, const QString& caption, const char* name, bool autoDefault = false);

// The dialog laid out as `body` (with `stretch`) above `row`, a fixed dialog (ui/FixedDialog) of
// `sizeTwips`.
void stackDialog(QDialog* dialog, QWidget* body, int stretch, QHBoxLayout* row, QSize sizeTwips);

}  // namespace admin
