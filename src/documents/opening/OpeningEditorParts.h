#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "documents/opening/OpeningStockService.h"
#include "ui/TabOrder.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace documents::opening {

// What the opening editors and lists share.

// A right-aligned field label; given its name when `name` is not empty.
QLabel* fieldLabel(const QString& text, QWidget* parent, const QString& name = {});

// A display-only box in the info-background colour; `noFocus` also keeps it out of the focus.
void displayOnly(QLineEdit* box, Qt::Alignment alignment, bool noFocus);

// The editor laid out as its field frame above the button row 确定(&O) (cmdqd) and 退出(&X)
// (cmdtc) at the right, fixed at `widthTwips` x 2800 twips. The exit button rejects.
struct OkExitButtons {
    QPushButton* ok = nullptr;
    QPushButton* exit = nullptr;
};
OkExitButtons layOutEditor(QDialog* dialog, QWidget* frame, int widthTwips);

// The Tab order in the order given.
using ui::chainTabOrder;

// The line amount quantity x price in `amount` (0 while either is empty); a number that cannot
// be read, other than a lone minus being typed, is said.
void showLineAmount(QWidget* dialog, const QLineEdit& qty, const QLineEdit& price, QLineEdit* amount);

// A row read from the year's database; nullopt when it cannot be opened or read.
std::optional<Row> readYearRow(const std::function<std::optional<Row>(db::Connection&)>& read);

// The write of a checked entry in one transaction of the year's database, when the check
// passed. A refusal is shown once the transaction has ended: its message, then the focus to
// the box it names. True when it was written; `out` holds the outcome.
bool writeChecked(QWidget* dialog, core::IdOutcome& out,
                  const std::function<core::IdOutcome(db::Transaction&)>& write);

// The delete of a list's record in one transaction of the year's database; a failed delete keeps
// its row and says so, never a success. True when it was deleted.
bool writeRemoval(QWidget* list, const std::function<core::IdOutcome(db::Transaction&)>& remove);

}  // namespace documents::opening
