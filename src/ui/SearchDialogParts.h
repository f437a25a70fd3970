#pragma once
#include <QPoint>
#include <QSize>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// The controls a list's search dialog is made of.
struct SearchDialogParts {
    QGroupBox* frame = nullptr;        // Frame1 "选择查询条件"
    QComboBox* condition = nullptr;    // cmbcxtj, not editable
    QLineEdit* keyword = nullptr;      // txtgjz
    QLabel* mark = nullptr;            // Label1 "*" after the keyword box
    QPushButton* query = nullptr;      // cmdcx "查询(&Q)"
    QPushButton* exit = nullptr;       // cmdtc "退出(&X)", which rejects
};

// Lays a search dialog out at `sizeTwips`, fixed, with only a title and a close button: the
// condition frame at `frameAt`, the query button at `queryAt` and the exit button beside it
// (all in twips). The owner limits the keyword, colours the mark and sets the Tab order.
SearchDialogParts buildSearchDialog(QDialog* dialog, QSize sizeTwips, QPoint frameAt, QPoint queryAt);

}  // namespace ui
