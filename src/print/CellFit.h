#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>

class QPainter;
class QRectF;

namespace print {

// Inner margin of the text of a grid cell (column heads and detail boxes) on its left and
// right, so that neighbouring cells never touch; the boxes themselves keep their places.
constexpr double kCellPadding = 30.0;  // twips (2 px)
inline double cellPadding(double width) { return std::min(kCellPadding, width / 4); }

// Widths of the printed columns so that their texts show whole. `widths` are the stored print
// widths, `needs` what each column's widest text takes (twips), `room` the width the columns
// may take together. A column keeps at least its stored width unless it is wider than its
// texts; within the room every column gets what it needs, columns wider than their texts giving
// back their surplus when the room runs short. When even that is not enough, the columns that
// fall short share what is left, those that fall short by least being served whole first; their
// texts then wrap. A column of width 0 (not shown) stays 0. Without room (<= 0) the widths stay.
QVector<int> fitColumnWidths(const QVector<int>& widths, const QVector<int>& needs, int room);

// Text measuring in twips, for laying out a page independently of the device that paints it.
class TwipMetrics {
public:
    explicit TwipMetrics(const QFont& font);
    double width(const QString& text) const;
    // Distance from one wrapped line to the next.
    double lineSpacing() const { return m_lineSpacing; }
    // `text` broken into the lines it takes in `width`: at word boundaries where it can, anywhere
    // inside a word (codes, numbers) where it must. One line when it fits.
    QStringList wrap(const QString& text, double width) const;

private:
    QFont m_font;
    double m_lineSpacing = 0;
};

// Draws one line of text in `box` with `flags` (alignment). A text wider than the box on this
// device (glyph widths differ slightly from device to device) is drawn in a font smaller just
// enough to fit, so that no character is cut.
void drawFittedLine(QPainter& p, const QRectF& box, int flags, const QString& text);

// What a grid cell needs across to show `text` on one line, its inner margins included (twips).
int cellNeed(const TwipMetrics& metrics, const QString& text);
// `text` broken into the lines it takes in a grid cell `width` wide, inside its inner margins.
QStringList cellLines(const TwipMetrics& metrics, const QString& text, double width);
// How much higher than one line a cell of `lines` lines is (twips).
int linesExtra(const TwipMetrics& metrics, int lines);

// Draws the text of a grid cell in `box` (device units), `padding` (device units) in from
// either side: on one line (drawFittedLine), or, when `lines` holds more than one, its lines one
// below the other, the block placed in the box by the vertical part of `flags`.
void drawCellText(QPainter& p, QRectF box, double padding, int flags, const QString& text,
                  const QStringList& lines = {});

}  // namespace print
