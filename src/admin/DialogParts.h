#pragma once
// Controls the backup and restore dialogs share.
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

}  // namespace admin
