#pragma once
#include <QPageLayout>
#include <QString>
#include <QVector>

class QPainter;
class QPagedPaintDevice;

namespace print {

class ReportViewer;

// What a tool of the viewer toolbar does when the report leaves the click to the viewer.
enum class ToolRole {
    Contents, Separator, Print, Copy, Find, SinglePage, MultiPage, ZoomOut, ZoomIn, ZoomBox,
    PreviousPage, NextPage, PageBox, Back, Forward, Custom
};

struct ReportTool {
    QString caption;  // the text on the tool and its identity for the reports
    QString tooltip;
    ToolRole role = ToolRole::Custom;
    bool enabled = true;
};

// The viewer toolbar of a report: the tools by position, counted from 0.
class ReportToolbar {
public:
    // The viewer's standard tools, positions 0 to 20.
    ReportToolbar();
    bool visible = false;
    bool displayToolTips = false;

    int count() const { return int(m_tools.size()); }
    ReportTool& tool(int pos) { return m_tools[pos]; }
    const ReportTool& tool(int pos) const { return m_tools[pos]; }
    void insert(int pos, const ReportTool& t) { m_tools.insert(pos, t); }

private:
    QVector<ReportTool> m_tools;
};

// A report as the viewer shows it: pages painted on demand, a toolbar, and a handler of its
// own tools.
class ViewableReport {
public:
    virtual ~ViewableReport() = default;
    virtual QString reportName() const = 0;
    virtual ReportToolbar& toolbar() = 0;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const = 0;
    // Paints page `page` (from 0); the painter's origin is the top-left corner inside the
    // margins of its device.
    virtual void paintPage(QPainter& painter, int page) const = 0;
    // The tool-click event. True when the report acted on the tool; otherwise the viewer
    // carries out the tool's standard action.
    virtual bool toolClick(ReportViewer& viewer, const ReportTool& tool) {
        (void)viewer;
        (void)tool;
        return false;
    }
};

// Shows the toolbar with tool tips and gives the standard tools their Chinese captions and
// tool tips by position.
void InitReportToolbar(ViewableReport& report);

// Paints every page on a printer or PDF writer (the device takes the report's page layout).
void renderReport(const ViewableReport& report, QPagedPaintDevice& device);
// Writes the report to a PDF file; false when the file cannot be written.
bool writeReportPdf(const ViewableReport& report, const QString& path);

}  // namespace print
