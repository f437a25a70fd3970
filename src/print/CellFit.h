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

// Whether the cells of a grid column, known by its key, may wrap: names, specifications,
// remarks and other free texts. Numbers, dates, codes and document numbers never wrap: they
// stay on one line and are drawn smaller where their column cannot take their width.
bool cellMayWrap(const QString& columnKey);

// Widths of the printed columns so that their texts show whole. `widths` are the stored print
// widths, `needs` what each column's widest text takes (twips), `room` the width the columns
// may take together. A column keeps at least its stored width unless it is wider than its
// texts; within the room every column gets what it needs, columns wider than their texts giving
// back their surplus when the room runs short. When even that is not enough, what is left goes
// first to the columns flagged in `oneLine` (texts that never wrap), each growing to the same
// share of its need where not all can be whole, then to the others, those that fall short by
// least served whole first. A column of width 0 (not shown) stays 0. Without room (<= 0) the
// widths stay.
QVector<int> fitColumnWidths(const QVector<int>& widths, const QVector<int>& needs, int room,
                             const QVector<bool>& oneLine = {});

// The face of a print font name (one face for Latin and Chinese alike, unshaped, so that the
// PDF's text maps every glyph back to its character), in points.
QFont printFont(const QString& name, double points, bool bold);

// Where a text may break onto a further line.
enum class Breaks {
    Words,          // at blanks and beside Chinese characters; a run of other characters
                    // (a number, date, code) stays whole, on a line of its own when too wide
    WordsOrInside,  // as Words, and inside a run that is wider than the line by itself
};

// Text measuring in twips, for laying out a page independently of the device that paints it.
class TwipMetrics {
public:
    explicit TwipMetrics(const QFont& font);
    double width(const QString& text) const;
    // Distance from one wrapped line to the next.
    double lineSpacing() const { return m_lineSpacing; }
    // `text` broken into the lines it takes in `width` where `breaks` allows. One line when it
    // fits. The lines are the same on every device: a page is laid out once, in twips.
    QStringList wrap(const QString& text, double width, Breaks breaks = Breaks::WordsOrInside) const;

private:
    QFont m_font;
    double m_lineSpacing = 0;
};

// Draws one line of text in `box` with `flags` (alignment). A text wider than the box on this
// device (a number wider than its column, or glyph widths that differ slightly from device to
// device) is drawn in a font smaller just enough to fit, so that no character is cut.
void drawFittedLine(QPainter& p, const QRectF& box, int flags, const QString& text);
// Draws `lines` one below the other in equal parts of `box`, each one line (drawFittedLine)
// placed in its part by `flags`.
void drawLines(QPainter& p, const QRectF& box, int flags, const QStringList& lines);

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
