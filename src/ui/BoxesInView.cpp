#include "ui/BoxesInView.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace ui {

void focusOnPage(QWidget* box, Qt::FocusReason reason) {
    if (!box) return;
    // From the box outwards, each page made current in its stack (a tab widget's pages stand
    // in its own stack).
    for (QWidget* page = box; page && !page->isWindow(); page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stack->setCurrentWidget(page);
        }
    box->setFocus(reason);
}

namespace {
void showStart(QLineEdit* box) {
    // A selection from the start stays, drawn from its end back to the start.
    if (box->hasSelectedText() && box->selectionStart() == 0) {
        const int n = int(box->selectedText().size());
        box->setSelection(n, -n);
    } else {
        box->setCursorPosition(0);
    }
}
}  // namespace

void showStartOfTexts(QWidget* root) {
    if (!root) return;
    if (auto* box = qobject_cast<QLineEdit*>(root)) showStart(box);
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) showStart(box);
}

}  // namespace ui
