/*
 * Measures whether line edits and combo boxes show their texts whole. For a line edit the text
 * width is first compared with the room the style leaves; if it fits, the box is painted and the
 * spread of its ink is compared with the same text drawn alone. Combo box items are judged by
 * width only. The checks return messages, and an empty result means nothing is cut.
 */
#include "support/BoxText.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace testenv {

namespace {

// A line edit keeps this much room on each side of its text.
constexpr int kSideMargin = 2;

// The first and last columns of `area` holding a pixel far from the area's most common colour.
QPair<int, int> inkColumns(const QImage& image, const QRect& area) {
    // The area must lie inside the image. On equal counts the lower colour value wins, as the map
    // is walked in key order and only a higher count replaces it.
    QMap<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Sums the three channel differences, at most 765. On white, a grey of 200 gives 165 and is
    // ignored, so faint smoothed edges do not count as ink.
    auto far = [background](QRgb p) {
        return qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background)) +
                   qAbs(qBlue(p) - qBlue(background)) > 180;
    };
    // Both stay -1 when the area holds no ink.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (far(image.pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

// Rebuilds the style option of the box, so that frame and text margins are taken off as the style
// does it.
QRect textArea(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.state |= QStyle::State_Sunken;
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
}

// The cursor must be at position 0 and the caret within 3 px of the text area's left edge.
bool showsStart(QLineEdit* e) {
    e->grab();  // the box scrolls its text when it paints
    const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return e->cursorPosition() == 0 && caret.left() <= textArea(e).left() + 3;
}

QString hiddenTextFault(QLineEdit* e) {
    // The text as displayed, so a masked entry is measured by its mask characters.
    const QString text = e->displayText();
    if (text.isEmpty()) return {};
    const QRect area = textArea(e);
    const int width = e->fontMetrics().horizontalAdvance(text);
    const int room = area.width() - 2 * kSideMargin;
    if (width > room)
        return QStringLiteral("\"%1\" is %2 px wide at %3 pt, the box has %4 px")
            .arg(text).arg(width).arg(e->font().pointSizeF()).arg(room);

    const QImage shown = e->grab().toImage();
    const QPair<int, int> inBox = inkColumns(shown, area);
    // 20 px are left free on each side, so strokes reaching beyond the text's advance width are
    // not clipped.
    QImage alone(width + 40, e->fontMetrics().height() + 10, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter p(&alone);
        p.setFont(e->font());
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 5 + e->fontMetrics().ascent()), text);
    }
    const QPair<int, int> whole = inkColumns(alone, alone.rect());
    if (inBox.first < 0) return QStringLiteral("\"%1\": no text painted").arg(text);
    // Only the spreads are compared, so the position of the text does not matter. Two pixels are
    // tolerated: of 50 px, 48 pass and 47 are reported.
    const int boxInk = inBox.second - inBox.first, wholeInk = whole.second - whole.first;
    // The caret may stand beside the text; it adds, it never takes away.
    if (boxInk < wholeInk - 2)
        return QStringLiteral("\"%1\": %2 px of its %3 px painted").arg(text).arg(boxInk).arg(wholeInk);
    return {};
}

// Checks all items, not just the current one, against the edit field the style leaves beside the
// arrow.
QStringList cutItems(const QComboBox* box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    const int room = field.width() - 2 * kSideMargin;
    QStringList out;
    for (int i = 0; i < box->count(); ++i) {
        const int width = box->fontMetrics().horizontalAdvance(box->itemText(i));
        if (width > room) out << QStringLiteral("\"%1\" is %2 px wide, the box has %3 px").arg(box->itemText(i)).arg(width).arg(room);
    }
    return out;
}

}  // namespace testenv
