#pragma once
// The Tab order of a window set from a list, in the order given.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ui {

// Each widget after the one before it; a null entry is left out of the chain.
inline void chainTabOrder(const QList<QWidget*>& widgets) {
    QWidget* prev = nullptr;
    for (QWidget* w : widgets) {
        if (!w) continue;
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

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

}  // namespace ui
