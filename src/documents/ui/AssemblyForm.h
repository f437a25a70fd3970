#pragma once
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QVector>
#include <functional>

#include "documents/engine/DocPrintTexts.h"
#include "print/ReportDocument.h"
#include "ui/GridColumn.h"

class QWidget;

// The assembly document's own printed form rpt_spczd: the page header (title, number,
// warehouse, date), the goods before as rows under their heading, total and column titles, the
// goods after as a block below them, then the maker, the handler, the signature caption and the
// page indicator. The texts come from DocPrintTexts::assemblyFormTexts, the placements from
// DocPrintTexts::assemblyFormPlacement; the page settings from the Report row 'rpt_spczd'.
//
// Every text shows whole. The columns of each grid take the widths their titles and cells need
// within the page, as the grid report's do, the numbers, dates and codes first; a name,
// specification or remark that still does not fit wraps inside its column, its row growing by
// the lines it adds, as does a code that would be drawn below the least size (print::fitCell);
// a number or date stays on one line, drawn smaller, the numbers of a column at one size on a
// page. The print width is that of the wider of the two blocks. The texts of a header, heading or footer row keep their places where they fit and
// stand apart; one that runs into a text before it moves right, or down onto a line added to
// its row (print::fitTextRow). A text wider than the page is drawn smaller.
namespace documents {

// One text of the form as laid out: its box in twips (within its band; on a page, from the
// top-left corner of the page's body) and how it is drawn.
struct FormText {
    enum class Fill { Text, PageNumber, PageCount };
    QRectF box;
    QString text;
    QStringList lines;  // a grid cell broken into lines; empty: one line
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool cell = false;  // a column title or line cell: drawn inside its inner margins
    QString key;        // a cell's column key
    int block = -1;     // a line's cell: its grid, the before (0) or the after (1)
    int column = -1;    // a cell's grid column
    Fill fill = Fill::Text;
    double scale = 1;  // the size drawn at, a share of the font's (decided in twips)
};

class AssemblyFormReport : public print::ViewableReport {
public:
    // The two grids as the document window shows them; they must outlive the report.
    AssemblyFormReport(const AssemblyPrintInput& in, const ui::GridSource& before, const ui::GridSource& after);

    QString reportName() const override { return QStringLiteral("rpt_spczd"); }
    print::ReportToolbar& toolbar() override { return m_toolbar; }
    QPageLayout pageLayout() const override { return m_pageLayout; }
    int pageCount() const override { return int(m_pages.size()); }
    void paintPage(QPainter& painter, int page) const override;
    bool toolClick(print::ReportViewer& viewer, const print::ReportTool& tool) override;

    // Lays the form out again for the current page layout.
    void run();
    const PrintTexts& texts() const { return m_texts; }
    int printWidth() const { return m_printWidth; }
    // The printed widths of the columns of the before (0) and the after (1) grid.
    const QVector<int>& columnWidths(int block) const { return block == 0 ? m_beforeWidths : m_afterWidths; }
    // Every text printed on page `page` (from 0), the page indicator's numbers filled in.
    QVector<FormText> textsOf(int page) const;

private:
    // One band of the form: its texts and its lines across the print width, by their heights.
    struct Band {
        int height = 0;
        QVector<FormText> texts;
        QVector<int> rules;
    };
    QVector<int> fitColumns(const ui::GridSource& g, const ui::GridColumns& cols, double room) const;
    FormText label(const QString& element, double top, Qt::Alignment a, bool bold = false,
                   double points = 10) const;
    // Adds a row of texts, its units (indexes into `row`) kept inside the page and apart;
    // returns the height its added lines take.
    int addRow(Band& band, QVector<FormText> row, const QVector<QVector<int>>& units) const;
    // Adds a row of grid cells at `top`, one per column shown, all as high as the highest: the
    // column `titles`, or a row of lines. Titles are broken into lines where too narrow, the
    // lines' cells fitted as their column's kind wants (print::fitCell). Returns the height the
    // lines add.
    int addCells(Band& band, const ui::GridColumns& cols, const QVector<int>& widths, int top, bool titles,
                 const std::function<QString(int)>& text, const std::function<Qt::Alignment(int)>& alignment) const;
    // A block's heading: its caption and total, then its column titles between two lines.
    Band heading(const QString& captionElement, const QString& totalElement, const ui::GridColumns& cols,
                 const QVector<int>& widths, bool ruleAbove, int height) const;
    // The text as page `page` (from 0) shows it: the page indicator's numbers filled in.
    QString shownText(const FormText& t, int page) const;
    Band lineBand(int block, const ui::GridSource& g, const ui::GridColumns& cols, const QVector<int>& widths, int row) const;
    void paintBand(QPainter& p, const Band& band, int top, int page) const;

    const ui::GridSource& m_before;
    const ui::GridSource& m_after;
    ui::GridColumns m_beforeCols, m_afterCols;
    PrintTexts m_texts;
    QMap<QString, FormPlacement> m_placement;
    int m_printWidth = 0;
    double m_bodyWidth = 0;
    QVector<int> m_beforeWidths, m_afterWidths;
    print::ReportToolbar m_toolbar;
    QPageLayout m_pageLayout;
    Band m_pageHeader;
    QVector<Band> m_bands;          // below the page header, in print order
    QVector<QVector<int>> m_pages;  // indexes into m_bands
};

// The print button of the assembly window: nothing without a line before; "您还没有安装打印机！！"
// without a printer; otherwise the form previewed modally. True when the preview was shown.
bool printAssemblyDocument(QWidget* parent, const AssemblyPrintInput& in, const ui::GridSource& before,
                           const ui::GridSource& after);

}  // namespace documents
