/*
 * Checks the geometry of a window's child widgets and words each fault as a line of text. collect
 * walks the widget tree and records the visible controls with their rectangles in window
 * coordinates, noting on the way those that stick out of a nested container. meetings then
 * compares the recorded pieces pair by pair under a filter, while controlsOutside tests the same
 * pieces against the window itself. Nothing is kept between calls.
 */
#include "support/Overlaps.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "support/BoxText.h"

namespace testenv {

namespace {

struct Piece {
    QWidget* widget;
    QRect area;  // in the window's coordinates
    bool container;
};

// The class must match exactly: a QLabel derives from QFrame but has a meta object of its own, so
// it is no container.
bool isContainer(const QWidget* w) {
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject;
}

// What the control paints on: a label, option button or check box leaves clear what lies past
// its text, so its place counts up to the last column it paints.
QRect paintedRect(QWidget* w) {
    const QRect g = w->geometry();
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QRadioButton*>(w) && !qobject_cast<QCheckBox*>(w)) return g;
    const QImage image = w->grab().toImage();
    // The bottom right pixel stands for the background; whatever differs from it counts as paint.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    if (first < 0) return {g.topLeft(), QSize(0, 0)};
    // Only the width shrinks, the height stays the widget's. With g.x() 10, first 2 and last 40,
    // the area starts at x 12 and is 39 wide.
    return {g.x() + first, g.y(), last - first + 1, g.height()};
}

QString nameOf(const QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void collect(QWidget& window, QWidget* parent, QVector<Piece>& out, QStringList& faults) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isVisibleTo asks whether the widget would show along with the window, so the window
        // itself need not be on screen. Child dialogs are windows of their own and are left out.
        if (!w || w->isWindow() || !w->isVisibleTo(&window)) continue;
        const bool container = isContainer(w);
        QRect area = container ? w->geometry() : paintedRect(w);
        // geometry() is relative to the parent, hence the shift by the parent's place in the
        // window.
        area.translate(parent->mapTo(&window, QPoint(0, 0)));
        if (parent != &window) {
            const QRect holder(parent->mapTo(&window, QPoint(0, 0)), parent->size());
            if (!holder.contains(area))
                faults << QStringLiteral("%1 at %2 runs out of %3 at %4")
                              .arg(nameOf(w), rectText(area), nameOf(parent), rectText(holder));
        }
        out.push_back({w, area, container});
        if (container) collect(window, w, out, faults);
    }
}

// A button standing over the right end of a text box that keeps its text clear of it.
bool pickerOverBox(const Piece& a, const Piece& b, QWidget& window) {
    // The pieces come in child order, so either of the two may be the box.
    for (const auto& [box, button] : {std::pair(a, b), std::pair(b, a)}) {
        auto* e = qobject_cast<QLineEdit*>(box.widget);
        if (!e || !qobject_cast<QAbstractButton*>(button.widget)) continue;
        const QRect text = textArea(e).translated(e->mapTo(&window, QPoint(0, 0)));
        // A box from 100 to 199 across with text from 104 to 175 and a button from 178 to 197
        // passes; a button reaching back to 170 would cover text and does not.
        if (box.area.contains(button.area) && !text.intersects(button.area) &&
            button.area.right() >= text.right())
            return true;
    }
    return false;
}

// The pairs of pieces that both count and whose painted areas meet.
QStringList meetings(QWidget& window, bool (*counts)(const QWidget*)) {
    QVector<Piece> pieces;
    QStringList faults;
    collect(window, &window, pieces, faults);
    for (qsizetype i = 0; i < pieces.size(); ++i)
        for (qsizetype j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            if (!counts(a.widget) || !counts(b.widget)) continue;
            // A container naturally meets what it holds; collect has already tested whether the
            // child stays inside.
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
            if (!a.area.intersects(b.area) || pickerOverBox(a, b, window)) continue;
            faults << QStringLiteral("%1 at %2 meets %3 at %4")
                          .arg(nameOf(a.widget), rectText(a.area), nameOf(b.widget), rectText(b.area));
        }
    return faults;
}

}  // namespace

QStringList controlsOutside(QWidget& window) {
    QVector<Piece> pieces;
    QStringList nested;
    collect(window, &window, pieces, nested);
    QStringList faults;
    // Containers are passed over because their children are pieces themselves and get tested one
    // by one.
    for (const Piece& p : pieces)
        if (!p.container && !window.rect().contains(p.area))
            faults << QStringLiteral("%1 at %2 runs out of the window at %3")
                          .arg(nameOf(p.widget), rectText(p.area), rectText(window.rect()));
    return faults;
}

QStringList overlappingControls(QWidget& window) {
    return meetings(window, [](const QWidget*) { return true; });
}

QStringList overlappingButtonsAndBoxes(QWidget& window) {
    return meetings(window, [](const QWidget* w) {
        return (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QRadioButton*>(w) &&
                !qobject_cast<const QCheckBox*>(w)) ||
               qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w);
    });
}

}  // namespace testenv
