#pragma once
#include <QPageLayout>
#include <QVector>

#include "documents/engine/DocPrintTexts.h"
#include "print/ReportDocument.h"
#include "ui/GridColumn.h"

class QWidget;

// The assembly document's own printed form rpt_spczd: the page header (title, number,
// warehouse, date), the goods before as rows under their heading, total and column titles, the
// goods after as a block below them, then the maker, the handler, the signature caption and the
// page indicator. The texts come from DocPrintTexts::assemblyFormTexts, the placements from
// DocPrintTexts::assemblyFormPlacement; the page settings from the Report row 'rpt_spczd'.
namespace documents {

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

private:
    // One band of the form, in print order; heights in twips.
    enum class Band { PageHeader, BeforeHeading, BeforeLine, AfterHeading, AfterLine, Footer };
    struct Item {
        Band band;
        int row = 0;  // the line of a line band
        int height = 0;
    };
    void paintBand(QPainter& p, const Item& item, int top, int page) const;
    void paintTitles(QPainter& p, const ui::GridColumns& cols, int top) const;
    void paintRow(QPainter& p, const ui::GridSource& g, const ui::GridColumns& cols, int row, int top) const;
    void paintText(QPainter& p, const QString& element, int top, int height, Qt::Alignment a,
                   bool bold = false, double points = 10) const;

    const ui::GridSource& m_before;
    const ui::GridSource& m_after;
    ui::GridColumns m_beforeCols, m_afterCols;
    PrintTexts m_texts;
    QMap<QString, FormPlacement> m_placement;
    int m_printWidth = 0;
    print::ReportToolbar m_toolbar;
    QPageLayout m_pageLayout;
    QVector<QVector<Item>> m_pages;
};

// The print button of the assembly window: nothing without a line before; "您还没有安装打印机！！"
// without a printer; otherwise the form previewed modally. True when the preview was shown.
bool printAssemblyDocument(QWidget* parent, const AssemblyPrintInput& in, const ui::GridSource& before,
                           const ui::GridSource& after);

}  // namespace documents
