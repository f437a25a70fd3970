#pragma once
#include <QString>
#include <QStringList>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <Qt>
#include <stdexcept>

#include "ui/GridColumn.h"

namespace print {
class TwipMetrics;
}

namespace print {

// One Reportset row of a window: one element of its printout. Twips and points.
struct ReportElement {
    QString obj;
    QString objName;
    bool visible = false;
    int left = 0, top = 0, height = 0, width = 0;
    int fontSize = 9;
    QString fontName;
    bool fontBold = false;
    // As stored. Every text box is as wide as its text, and the layout makes every line break
    // itself (in twips, alike on every device), so no box wraps on the device that paints it.
    bool wordWrap = false;
    int vAlignment = 0;  // 0 top, 1 middle, 2 bottom
    int alignment = 0;   // 0 left, 1 right, 2 centre
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int lineWeight = 1, lineStyle = 1;
};
using ElementTable = QVector<ReportElement>;

// An element that a build step needs is not in the table, or the table cannot be read.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The print settings of one GridSet row of the window and grid.
struct GridSetPrintRow {
    int cols = 0;
    QString key;          // ColsSign
    QVariant printSign;   // null, or a number (non-zero = printed)
    double printWidth = 0;
};

// A printed grid column: its source column, header text, print width and alignment.
struct PrintColumn {
    int source = 0;
    QString key;
    QString caption;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};
struct PrintColumns {
    int printWidth = 0;  // P: widths of all flagged columns, the row-number column included
    QVector<PrintColumn> printed;
};

// Print flags and widths from the stored layout. Layout rows are matched to grid columns by
// key; the row-number column (key "hh", or the row at position 0) never prints, yet its width
// counts in P when it is flagged. A column without a layout row prints when it is shown, at
// its screen width; a Null print flag does not print.
PrintColumns resolvePrintColumns(const ui::GridColumns& columns,
                                 const QVector<GridSetPrintRow>& rows);

bool isAmountKey(const QString& key);

struct ReportFont {
    QString name;
    int size = 9;
    bool bold = false;
    bool operator==(const ReportFont&) const = default;
};

enum class ItemKind { Label, Field, Line };

// One element of a section: a text box with fixed text, a data box, or a line. Positions are
// twips relative to the section's top-left corner.
struct LayoutItem {
    ItemKind kind = ItemKind::Label;
    QString name;       // element id, or the data value name of a data box
    QString text;       // fixed text (labels, completed footer boxes)
    double left = 0, top = 0, width = 0, height = 0;
    double x2 = 0, y2 = 0;  // end point of a line (left/top is its start)
    ReportFont font;
    int alignment = 0;
    int vAlignment = 0;
    int lineWeight = 1, lineStyle = 1;
    int column = -1;    // data boxes of the detail: source column
    QStringList lines;  // a column head or a text wider than the page broken into lines, drawn
                        // one below the other
    QVector<double> scales;  // the size of each line (or of the one line) as a share of the
                             // font's, decided in twips; empty: full size
};

struct ReportSection {
    QVector<LayoutItem> items;
    int height = 0;
    const LayoutItem* find(const QString& name) const;
};

// Values of one page that complete its footer.
struct FooterValues {
    int page = 1;
    int pages = 1;
    double subtotal = 0;  // data rows of the page
    double total = 0;     // data rows up to the end of the page
};

// The elements of the generic grid report built from its element table and printed columns,
// without any painting.
//
// With a page width W (twips inside the margins), the texts stay inside the page and apart from
// one another; the column boxes and lines keep their places. Each row of texts (the title, each
// row of header texts, the subtotal group, the footer texts with the page number as one unit)
// keeps the computed positions where its texts lie within 0..W without overlapping. A text
// reaching past W moves left to end at W (and past 0 to 0); a text wider than W takes 0..W and
// breaks into the lines it needs there at blanks and beside Chinese characters, never inside a
// number, date or code (such a run stays on one line, drawn smaller where it is wider, unless it
// would be drawn below kMinTextScale: then it breaks after its separators). A text or line wider
// than its box is drawn at the size that fits it, decided here. Then the texts are placed one after the other (header
// and footer texts in their element order, the page number last; in the subtotal group the
// subtotal, the total, the capitals): a text that overlaps one placed before it on its line
// moves right to one em after it, or, where it does not fit there, down to the next line of
// the row (one box height lower) at its own position. The lines added make the row, and its
// section, that much higher.
class ReportLayout {
public:
    // Builds the three sections. A build step that meets a missing element stops there; what
    // it added stays and the next steps still run. `pageWidth` 0: positions as computed, without
    // the page's limits.
    void build(const ElementTable& elements, const PrintColumns& columns, double pageWidth = 0);

    const ReportSection& pageHeader() const { return m_header; }
    const ReportSection& detail() const { return m_detail; }
    const ReportSection& pageFooter() const { return m_footer; }
    int printWidth() const { return m_p; }
    // Right end of the amount column (0 without one), and its source column (-1).
    int amountRight() const { return m_amountRight; }
    int amountColumn() const { return m_amountColumn; }

    double pageWidth() const { return m_pageWidth; }

    // Breaks the column heads that do not fit their columns into lines (measured with
    // `metrics`, the head's font); the head row, and what lies below it in the page header,
    // grows by the lines added.
    void wrapColumnHeads(const TwipMetrics& metrics);

    // The footer boxes of one page with the subtotal group and page number completed. `e` is
    // the right end carried from page to page (start with amountRight()). `extraHeight` (when
    // given) receives the height that the subtotal group's added lines add to this page's
    // footer; the boxes below the group are already moved down by it.
    QVector<LayoutItem> completeFooter(const FooterValues& v, double& e, int decimals,
                                       int* extraHeight = nullptr) const;

private:
    void createPageHeader(const ElementTable& t, const PrintColumns& c);
    void createDetail(const ElementTable& t, const PrintColumns& c);
    void createPageFooter(const ElementTable& t);

    ReportSection m_header, m_detail, m_footer;
    int m_p = 0;
    int m_amountRight = 0;
    int m_amountColumn = -1;
    int m_xiaojiFontSize = 9;
    double m_pageWidth = 0;
};

// Keeps one row of texts inside 0..pageWidth and apart, as ReportLayout describes. `units`
// lists, in the order of placing, the items of `items` that move together (indexes), one unit
// per text. Returns the height added below the row's first line.
int fitTextRow(QVector<LayoutItem>& items, const QVector<QVector<int>>& units, double pageWidth);

// Rows of one page.
struct PageRange {
    int first = 0;
    int count = 0;
};
// Pages of a banded report: header at the top, footer at the bottom, as many detail rows as
// fit between them (at least one per page); all rows on one page when a row has no height.
// `rowExtra`: rows taller than the others by the height given (wrapped texts).
QVector<PageRange> paginate(int bodyHeight, int headerHeight, int footerHeight, int detailHeight,
                            int rows, const QHash<int, int>& rowExtra = {});

// Width of a text box by the sizing rule: characters x size x 20.
int textWidth(const QString& text, int fontSize);

}  // namespace print
