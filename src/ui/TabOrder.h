#pragma once
// The Tab order of a window set from a list, in the order given.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

namespace ui {

// Each widget after the one before it; a null entry is left out of the chain. The chain starts
// at the window with the first widget, so that a window opening with no focus of its own gives
// it to the first stop.
void chainTabOrder(const QList<QWidget*>& widgets);

// The controls named in `names`, each found by `find` (a QWidget* for a name, or null when
// there is none: that name is left out).
template <typename Find>
void chainTabOrder(const QStringList& names, Find find) {
    QList<QWidget*> widgets;
    widgets.reserve(names.size());
    for (const QString& name : names) widgets.append(find(name));
    chainTabOrder(widgets);
}

// The children of `root` named in `names`; a name no child carries is left out.
inline void chainTabOrder(const QWidget* root, const QStringList& names) {
    chainTabOrder(names, [root](const QString& name) { return root->findChild<QWidget*>(name); });
}

// A group of option buttons is one Tab stop, at its selected button (at its first while none is
// selected), so that Tab never lands where Space or an arrow would change the choice; a click
// and the arrow keys reach every button of the group as before.
void tabStopAtSelected(const QList<QAbstractButton*>& group);

// Widgets of one parent in the order a window reads: rows from the top (widgets whose heights
// overlap stand in one row), left to right within a row.
QList<QWidget*> readingOrder(QList<QWidget*> widgets);

}  // namespace ui
