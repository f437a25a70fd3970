/*
 * Paints the category tree's pictures and the drag picture in code, so no image files are needed.
 * Each painter starts from a transparent pixmap and draws back to front, later shapes covering
 * earlier ones. categoryTreeImage picks a picture by index, and the node icon functions pair two
 * indexes as normal and selected state. Pixmaps need a running QGuiApplication, so nothing here
 * may be called before it exists.
 */
#include "masterdata/category/CategoryImages.h"

#include <QPainter>
#include <QPainterPath>

namespace masterdata {

namespace {

constexpr int kSize = 20;

// The fill is required: a new QPixmap holds undefined pixels until it is painted.
QPixmap blank(int size = kSize) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

QPixmap cart(const QColor& body, bool loaded) {
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (loaded) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 190, 40));
        p.drawRect(QRectF(6.5, 3.5, 4, 4));
        p.setBrush(QColor(60, 160, 70));
        p.drawRect(QRectF(10.5, 2.5, 4, 5));
    }
    QPen pen(body, 1.6);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    QPainterPath basket;
    basket.moveTo(1.5, 3);
    basket.lineTo(4, 3);
    basket.lineTo(6, 13);
    basket.lineTo(16, 13);
    basket.lineTo(18, 7.5);
    basket.lineTo(5, 7.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(basket);
    p.setBrush(body.lighter(130));
    p.drawLine(QPointF(6.5, 10.3), QPointF(17, 10.3));
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(120));
    p.drawEllipse(QPointF(7.5, 16.5), 1.8, 1.8);
    p.drawEllipse(QPointF(14.5, 16.5), 1.8, 1.8);
    return pm;
}

// The roof comes last because its base at y = 10.5 overlaps the wall, which starts at 9.5. Wall
// and door share the bottom edge 17.5.
QPixmap house(bool grey) {
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor roof = grey ? QColor(130, 130, 130) : QColor(205, 40, 35);
    const QColor wall = grey ? QColor(200, 200, 200) : QColor(245, 230, 190);
    const QColor door = grey ? QColor(110, 110, 110) : QColor(120, 75, 40);
    p.setPen(QPen(grey ? QColor(90, 90, 90) : QColor(110, 80, 50), 1));
    p.setBrush(wall);
    p.drawRect(QRectF(4.5, 9.5, 11, 8));
    p.setBrush(door);
    p.drawRect(QRectF(8.5, 12.5, 3, 5));
    QPainterPath r;
    r.moveTo(1.5, 10.5);
    r.lineTo(10, 2.5);
    r.lineTo(18.5, 10.5);
    r.closeSubpath();
    p.setPen(QPen(roof.darker(130), 1));
    p.setBrush(roof);
    p.drawPath(r);
    return pm;
}

QPixmap finder(bool colour) {
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor paper = colour ? QColor(255, 255, 255) : QColor(225, 225, 225);
    const QColor edge = colour ? QColor(70, 110, 170) : QColor(120, 120, 120);
    p.setPen(QPen(edge, 1));
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 1.5, 10, 12));
    p.drawRect(QRectF(2.5, 3.5, 10, 12));
    p.setPen(QPen(edge.lighter(140), 1));
    // Draws three text lines, at y = 6.5, 9 and 11.5; the next value, 14, ends the loop. They stay
    // inside the front sheet, which spans x from 2.5 to 12.5.
    for (double y = 6.5; y < 14; y += 2.5) p.drawLine(QPointF(4, y), QPointF(11, y));
    const QColor lens = colour ? QColor(120, 200, 255, 170) : QColor(200, 200, 200, 170);
    const QColor rim = colour ? QColor(40, 70, 140) : QColor(90, 90, 90);
    const QColor handle = colour ? QColor(150, 90, 30) : QColor(80, 80, 80);
    // The handle goes before the lens so that the rim covers its inner end. The lens colour has
    // alpha 170, which lets the sheets show through.
    p.setPen(QPen(handle, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.5, 15.5), QPointF(18.5, 18.5));
    p.setPen(QPen(rim, 1.6));
    p.setBrush(lens);
    p.drawEllipse(QPointF(12.5, 12.5), 4, 4);
    return pm;
}

QIcon icon(int normal, int selected) {
    QIcon i;
    i.addPixmap(categoryTreeImage(normal), QIcon::Normal);
    i.addPixmap(categoryTreeImage(selected), QIcon::Selected);
    return i;
}

}  // namespace

QPixmap categoryTreeImage(int index) {
    switch (index) {
    case 1: return cart(QColor(200, 30, 30), true);
    case 2: return cart(QColor(30, 80, 200), false);
    case 3: return finder(true);
    case 4: return finder(false);
    case 5: return house(false);
    case 6: return house(true);
    // An unknown index gives an empty picture of the normal size, so a node's text keeps its
    // indent.
    default: return blank();
    }
}

// Painted once: a tree of a few hundred nodes shares one icon. Never destroyed, so that no
// pixmap outlives the application at exit.
QIcon categoryNodeIcon() {
    static const QIcon* const i = new QIcon(icon(2, 1));
    return *i;
}
QIcon rootNodeIcon() {
    // Selection turns the house from colour to grey, whereas the find picture goes from grey to
    // colour.
    static const QIcon* const i = new QIcon(icon(5, 6));
    return *i;
}
QIcon findNodeIcon() {
    static const QIcon* const i = new QIcon(icon(4, 3));
    return *i;
}

QPixmap categoryDragIcon() {
    QPixmap pm = blank(32);
    QPainter p(&pm);
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 16);
    arrow.lineTo(4, 12);
    arrow.lineTo(7, 19);
    arrow.lineTo(9, 18);
    arrow.lineTo(6, 11);
    arrow.lineTo(11, 11);
    arrow.closeSubpath();
    // The arrow is drawn before antialiasing is switched on, which keeps its edges hard. The
    // badge, centred at (16, 25) with radius 5, starts at y = 20, just below the arrow's lowest
    // point at 19.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 25), 5, 5);
    p.drawLine(QPointF(13.5, 25), QPointF(18.5, 25));
    return pm;
}

}  // namespace masterdata
