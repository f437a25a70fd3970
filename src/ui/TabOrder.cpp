#include "ui/TabOrder.h"

#include <QAbstractButton>
#include <QPointer>
#include <algorithm>
#include <limits>

namespace ui {

void chainTabOrder(const QList<QWidget*>& widgets) {
    QWidget* prev = nullptr;
    for (QWidget* w : widgets) {
        if (!w) continue;
        if (prev) {
            QWidget::setTabOrder(prev, w);
        } else if (QWidget* window = w->window(); window != w) {
            // Qt moves only widgets that take the focus: the window takes it for this one move,
            // which puts the first widget right after it.
            const Qt::FocusPolicy own = window->focusPolicy();
            if (own == Qt::NoFocus) window->setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(window, w);
            window->setFocusPolicy(own);
        }
        prev = w;
    }
}

void tabStopAtSelected(const QList<QAbstractButton*>& group) {
    QList<QPointer<QAbstractButton>> buttons(group.begin(), group.end());
    auto follow = [buttons] {
        QAbstractButton* stop = nullptr;
        for (QAbstractButton* b : buttons)
            if (b && (b->isChecked() || !stop)) stop = b;
        for (QAbstractButton* b : buttons)
            if (b) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QAbstractButton* b : group) QObject::connect(b, &QAbstractButton::toggled, b, follow);
    follow();
}

QList<QWidget*> readingOrder(QList<QWidget*> widgets) {
    widgets.removeAll(nullptr);
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    // Taken from the top, a widget whose middle lies below the bottom of its row's first widget
    // starts the next row.
    QList<QWidget*> out;
    qsizetype rowStart = 0;
    int rowBottom = std::numeric_limits<int>::min();
    auto closeRow = [&] {
        std::stable_sort(out.begin() + rowStart, out.end(),
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        rowStart = out.size();
    };
    for (QWidget* w : widgets) {
        if (w->y() + w->height() / 2 > rowBottom) {
            closeRow();
            rowBottom = w->y() + w->height();
        }
        out.append(w);
    }
    closeRow();
    return out;
}

}  // namespace ui
