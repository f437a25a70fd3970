/*
 * Paints a narrow clickable bar in the widget's palette colours and switches a pane together with
 * its two handles.
 */
#include "ui/EdgeHandle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace ui {

EdgeHandle::EdgeHandle(const QString& name, QWidget* parent, std::function<void()> click, Arrow arrow)
    : QWidget(parent), m_click(std::move(click)), m_arrow(arrow) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void EdgeHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The one-pixel outline reaches one pixel past the rectangle's right and bottom: at a width of
    // 10, r is 9 wide and the line still covers columns 0 to 9.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().color(QPalette::Mid));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r);
    if (m_arrow == Arrow::None) return;
    const int cx = width() / 2, cy = height() / 2;
    QPolygon tri;
    if (m_arrow == Arrow::Right) tri << QPoint(cx - 1, cy - 4) << QPoint(cx + 2, cy) << QPoint(cx - 1, cy + 4);
    else tri << QPoint(cx + 1, cy - 4) << QPoint(cx - 2, cy) << QPoint(cx + 1, cy + 4);
    p.setBrush(palette().color(QPalette::Light));
    p.setPen(Qt::NoPen);
    p.drawPolygon(tri);
}

void EdgeHandle::mousePressEvent(QMouseEvent* e) {
    // An empty `click` has to be skipped, since calling an empty std::function throws.
    if (e->button() == Qt::LeftButton && m_click) m_click();
}

void setPaneShown(QWidget* pane, QWidget* showHandle, QWidget* hideHandle, bool shown) {
    hideHandle->setVisible(shown);
    showHandle->setVisible(!shown);
    pane->setVisible(shown);
}

}  // namespace ui
