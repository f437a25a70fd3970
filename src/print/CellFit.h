#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>

#include "ui/ColumnKind.h"

class QPainter;
class QRectF;

namespace print {

// Inner margin of the text of a grid cell (column heads and detail boxes) on its left and
// right, so that neighbouring cells never touch; the boxes themselves keep their places.
constexpr double kCellPadding = 30.0;  // twips (2 px)
inline double cellPadding(double width) { return std::min(kCellPadding, width / 4); }

// The least share of its font's size at which any text is printed.
constexpr double kMinTextScale = 0.7;

// What the texts of one printed column ask of its width (twips, inner margins included).
struct ColumnNeed {
    int width = 0;         // stored print width; 0: not printed
    int need = 0;          // its widest text whole
    int most = 0;          // what most of its rows hold whole (at most `need`)
    int floor = 0;         // the least it must get: numbers and dates their widest at 70%,
                           // codes what most of their rows hold at 70%
    bool oneLine = false;  // numbers, dates and codes: drawn smaller before they break
    int cells = 0;         // its widest cell whole, the head aside (which wraps)
    bool breaksAsCode = false;  // codes: broken where even 70% is too wide
};
// The needs of a column of kind `kind` whose head needs `headNeed` and whose non-empty cells
// are `textWidths` wide (twips, without margins). `most` leaves out the texts far longer than
// the rest (a quarter wider than the tenth widest of the column), so that one such text does not
// set the column's width: it is fitted in its own cell. A number column's most is its widest
// number, which every number of its page is drawn at the size of.
ColumnNeed columnNeed(ui::ColumnKind kind, int width, QVector<double> textWidths, int headNeed);
// Widths of the printed columns so that their texts show whole, within `room`, the width the
// columns may take together. A column keeps at least its stored width unless it is wider than
// its texts; within the room every column gets what it needs, columns wider than their texts
// giving back their surplus when the room runs short. When even that is not enough, what is left
// goes first to the one-line columns (texts drawn smaller before they break), each growing to the
// same share of its need where not all can be whole, then to the others, those that fall short by
// least served whole first. A column of width 0 (not shown) stays 0. Without room (<= 0) the
// widths stay. This in two rounds: first what most rows of each column hold, then, with the room
// left, the widest texts. Before both, numbers and dates get their floors, then codes
// theirs: from the free room and the surplus of columns wider than their texts, and, where that
// is short, from what columns with floors hold beyond their widest cell (their heads wrap), then
// from the columns whose texts wrap and last (for the numbers' floors) from the codes.
QVector<int> fitColumnWidths(const QVector<ColumnNeed>& columns, int room);

// The face of a print font name (one face for Latin and Chinese alike, unshaped, so that the
// PDF's text maps every glyph back to its character), in points.
QFont printFont(const QString& name, double points, bool bold);

// Where a text may break onto a further line.
enum class Breaks {
    Words,          // at blanks and beside Chinese characters; a run of other characters (a
                    // number, date, code) stays whole, on a line of its own when too wide, unless
                    // even at kMinTextScale it is wider than the line: then it breaks as Code
    WordsOrInside,  // as Words, and inside a run that is wider than the line by itself
    Code,           // a code or document number: after "-", "/", "_", "." and blanks, and
                    // between characters where one part is still wider than the line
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

// The share of its size at which a text `textWidth` wide fits `room` (1 where it fits), in
// steps of half a percent, so that texts of nearly one width come out at one size.
double fitScale(double textWidth, double room);
// A device draws a size to its nearest pixel, a printer's a fraction of a percent larger at
// most: a text without inner margins that fills its box is fitted into this much less.
constexpr double kDeviceRounding = 0.005;
// The share of its size at which a text `textWidth` wide fits its own box `boxWidth` wide on
// every device.
inline double fitBoxScale(double textWidth, double boxWidth) {
    return fitScale(textWidth * (1 + kDeviceRounding), boxWidth);
}

// What a grid cell needs across to show `text` on one line, its inner margins included (twips).
int cellNeed(const TwipMetrics& metrics, const QString& text);
// The same from the text's width (twips).
int cellNeed(double textWidth);
// `text` broken into the lines it takes in a grid cell `width` wide, inside its inner margins.
QStringList cellLines(const TwipMetrics& metrics, const QString& text, double width);
// How much higher than one line a cell of `lines` lines is (twips).
int linesExtra(const TwipMetrics& metrics, int lines);

// How a grid cell's text is drawn: broken into `lines` at its font's size, or on one line at
// `scale` of it.
struct FittedCell {
    QStringList lines;  // more than one: the lines, drawn one below the other
    double scale = 1;
};
// The fit of `text`, `textWidth` wide at full size (twips), in a cell `width` wide, as the
// column's kind wants: a text wraps; a number or date stays one line, drawn smaller; a code
// stays one line where it fits at kMinTextScale or more, else breaks (Breaks::Code).
FittedCell fitCell(ui::ColumnKind kind, const TwipMetrics& metrics, const QString& text, double textWidth,
                   double width);

// Below this resolution (dots per inch) a device's pixels are coarse: a screen's.
constexpr int kFinePixels = 300;
// Draws one line of text in `box` with `flags` (alignment) in the painter's font at `scale` of
// its size. The size is the layout's, decided in twips, so that every device draws the text
// alike; nothing is measured on the device. A printer draws it to its nearest pixel, a screen to
// the whole pixel at or below it.
void drawLine(QPainter& p, const QRectF& box, int flags, const QString& text, double scale = 1);
// Draws `lines` one below the other in equal parts of `box`, each one line placed in its part by
// `flags`, line i at `scales[i]` of the font's size (1 where not given).
void drawLines(QPainter& p, const QRectF& box, int flags, const QStringList& lines,
               const QVector<double>& scales = {});

// Draws the text of a grid cell in `box` (device units), `padding` (device units) in from
// either side: on one line at `scale` of the font's size, or, when `lines` holds more than one,
// its lines one below the other at the layout's line spacing, the block placed in the box by the
// vertical part of `flags`.
void drawCellText(QPainter& p, QRectF box, double padding, int flags, const QString& text,
                  const QStringList& lines = {}, double scale = 1);

}  // namespace print
