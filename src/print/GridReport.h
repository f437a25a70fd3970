#pragma once
#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QString>
#include <QVector>

#include "print/PrintTarget.h"
#include "print/ReportDocument.h"
#include "print/ReportLayout.h"
#include "ui/GridColumn.h"

class QWidget;

namespace db {
class Connection;
}

namespace print {

// The texts of one printout by element id, handed to the report in memory. They replace the
// stored texts of those elements for this printout only; the stored rows are not written.
class PrintTexts {
public:
    // The texts every print request writes: "字段1" to "字段6", "制单人：" + the operator's
    // name, "经办人", "收货单位(签字)".
    static PrintTexts standard(const QString& operatorName);

    PrintTexts& set(const QString& obj, const QString& text) {
        m_texts.insert(obj, text);
        return *this;
    }
    void remove(const QString& obj) { m_texts.remove(obj); }
    bool contains(const QString& obj) const { return m_texts.contains(obj); }
    QString value(const QString& obj) const { return m_texts.value(obj); }
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QHash<QString, QString> m_texts;
};

// How a run of the report ended.
enum class BuildResult { Built, NoLayout, Failed };

// The generic grid report rpt_jbxx: built from the window's Reportset elements and the
// grid's printed columns, filled from the grid's displayed texts. The texts keep inside the
// page (ReportLayout); every text is drawn in the installed face of its font name. Every line
// break and every size is the layout's, decided once in twips, so that the preview on the screen
// and the printer's page break every text alike and draw it at one size.
class GridReport : public ViewableReport {
public:
    // Applies the page settings of the Report row "rpt_jbxx" and adds the tools "页面设置"
    // and "纸张选择"; the table-of-contents and find tools are taken out of use. Throws
    // db::DbError when the year database cannot be read.
    explicit GridReport(PrintTarget target = {});

    void setGrid(const ui::GridSource* grid) { m_grid = grid; }
    const ui::GridSource* grid() const { return m_grid; }
    // The window and grid printed; the page setup tool hands it to its dialog.
    PrintTarget& target() { return m_target; }
    const PrintTarget& target() const { return m_target; }
    void setTexts(const PrintTexts& texts) { m_texts = texts; }
    const PrintTexts& texts() const { return m_texts; }
    // Parent of the messages of a run.
    void setMessageParent(QWidget* w) { m_messageParent = w; }
    // Decimal places of the page subtotals and running totals in the footer (2 until set).
    void setAmountDecimals(int places) { m_decimals = places; }

    // Runs the report: reads the elements and the column layout, lays out and paginates.
    // "尚未添加此报表的打印信息，请添加！" when the window has no elements. Throws db::DbError
    // when the year database cannot be read.
    BuildResult run();
    BuildResult lastResult() const { return m_result; }
    // Drops the built elements and runs again from the first grid row.
    BuildResult rebuild();

    const ReportLayout& layout() const { return m_layout; }
    const QVector<PageRange>& pages() const { return m_pages; }
    // How much higher than the detail section detail row `row` is (its cells' lines).
    int rowExtra(int row) const { return m_rowExtra.value(row); }
    // The page footer boxes of page `page` (from 0), completed.
    QVector<LayoutItem> footerOf(int page) const;
    double pageSubtotal(int page) const;
    double runningTotal(int page) const;

    // ViewableReport
    QString reportName() const override { return QStringLiteral("rpt_jbxx"); }
    ReportToolbar& toolbar() override { return m_toolbar; }
    QPageLayout pageLayout() const override { return m_pageLayout; }
    void setPageLayout(const QPageLayout& l);
    int pageCount() const override { return int(m_pages.size()); }
    void paintPage(QPainter& painter, int page) const override;
    bool toolClick(ReportViewer& viewer, const ReportTool& tool) override;

    // Body height and width of a page in twips: the paper inside the margins.
    int bodyHeight() const;
    int bodyWidth() const;
    // Height of the page footer on every page: the layout's, and the lines that the longest
    // subtotal group of the pages adds; at least as far as its texts reach, so that the last
    // line stays inside the page's body.
    int footerHeight() const { return m_footerHeight; }

private:
    struct DeviceScale {
        double x = 1, y = 1;  // device units per twip
    };
    void paginateRows();
    // How far below the footer's top its boxes and texts reach (twips).
    int footerReach(const QVector<LayoutItem>& items) const;
    // Widens the printed columns to what most of their rows hold within the page (columnNeed,
    // fitColumnWidths), numbers and dates first to their widest at the least size.
    void fitCells(const ElementTable& elements, PrintColumns& columns);
    // Fits every cell wider than its column as its column's kind wants (fitCell): names,
    // specifications, remarks and codes too long for the least size break into lines, their rows
    // (and the column heads) growing by the lines they add; the others stay on one line, drawn
    // smaller, the numbers of a column at one size per page.
    void wrapCells(const ElementTable& elements, const PrintColumns& columns);
    void paintItem(QPainter& p, const DeviceScale& s, const LayoutItem& it, double dy,
                   const QString& text, double grow = 0,
                   const QStringList& lines = {}, double scale = 1) const;
    QFont fontFor(const ReportFont& f) const;

    const ui::GridSource* m_grid = nullptr;
    PrintTarget m_target;
    PrintTexts m_texts;
    QWidget* m_messageParent = nullptr;
    ReportToolbar m_toolbar;
    QPageLayout m_pageLayout;
    ReportLayout m_layout;
    BuildResult m_result = BuildResult::Failed;
    QVector<PageRange> m_pages;
    QVector<double> m_subtotals, m_totals;
    QVector<QVector<LayoutItem>> m_footers;
    int m_footerHeight = 0;
    // Detail rows whose texts wrap: the height they add, and their cells' lines by column.
    QHash<int, int> m_rowExtra;
    QHash<int, QHash<int, QStringList>> m_rowLines;
    // Cells drawn smaller, by row and column; the numbers of a column by the size each needs,
    // in row order, and the size of each column's numbers page by page.
    QHash<int, QHash<int, double>> m_cellScales;
    struct NumberFit {
        int row;
        double scale;
    };
    QHash<int, QVector<NumberFit>> m_numberFits;
    QVector<QHash<int, double>> m_pageScales;
    // While laying out: the width of every cell's text by column and row (twips).
    QHash<int, QVector<double>> m_textWidths;
    int m_decimals = 2;
    mutable QHash<QString, QFont> m_fonts;
};

// Reads the Reportset rows of a window into an element table: at most nineteen rows, every
// column filled. NoLayout when the window has none, Failed when a twentieth row or an empty
// value stops the reading. Throws db::DbError when the rows cannot be read.
BuildResult readElements(db::Connection& c, const QString& formName, ElementTable& out);
// The GridSet print rows of a window and grid (grid name matched without regard to case).
// Throws db::DbError.
QVector<GridSetPrintRow> readPrintRows(db::Connection& c, const QString& formName,
                                       const QString& gridName);

}  // namespace print
