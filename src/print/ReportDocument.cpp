/*
 * Provides the standard viewer toolbar and the page loops that send a report to a paged device or
 * a PDF file. Tools are addressed by position, so the Chinese captions fit only while the
 * constructor's order stands. Both output paths set the report's page layout first and then let
 * the report paint page after page with one painter.
 */
#include "print/ReportDocument.h"

#include <QPainter>
#include <QPdfWriter>

namespace print {

ReportToolbar::ReportToolbar() {
    // The engine's own captions; InitReportToolbar gives the Chinese ones.
    const struct { const char* caption; ToolRole role; } tools[] = {
        {"Table of Contents", ToolRole::Contents}, {"", ToolRole::Separator},
        {"Print...", ToolRole::Print},             {"", ToolRole::Separator},
        {"Copy", ToolRole::Copy},                  {"", ToolRole::Separator},
        {"Find", ToolRole::Find},                  {"", ToolRole::Separator},
        {"Single Page", ToolRole::SinglePage},     {"Multiple Pages", ToolRole::MultiPage},
        {"", ToolRole::Separator},                 {"Zoom Out", ToolRole::ZoomOut},
        {"Zoom In", ToolRole::ZoomIn},             {"Zoom", ToolRole::ZoomBox},
        {"", ToolRole::Separator},                 {"Previous Page", ToolRole::PreviousPage},
        {"Next Page", ToolRole::NextPage},         {"Page", ToolRole::PageBox},
        {"", ToolRole::Separator},                 {"Back", ToolRole::Back},
        {"Forward", ToolRole::Forward},
    };
    for (const auto& t : tools) {
        const QString c = QString::fromLatin1(t.caption);
        m_tools.append({c, c, t.role, true});
    }
}

// Positions count separators too. The zoom box (13) and the page box (17) are not in the table and
// keep their first captions. Tools a report adds behind position 20 shift nothing here.
void InitReportToolbar(ViewableReport& report) {
    static const struct { int pos; const char* caption; const char* tip; } texts[] = {
        {0, "目录", "目录"},   {2, "打印...", "打印报表"}, {4, "拷贝", "拷贝"},
        {6, "查找", "查找"},   {8, "单页", "单页"},       {9, "多页", "多页"},
        {11, "缩小", "预览缩小"}, {12, "放大", "预览放大"}, {15, "上一页", "上一页"},
        {16, "下一页", "下一页"}, {19, "后退", "后退"},     {20, "前进", "前进"},
    };
    ReportToolbar& tb = report.toolbar();
    tb.visible = true;
    tb.displayToolTips = true;
    for (const auto& t : texts) {
        ReportTool& tool = tb.tool(t.pos);
        tool.caption = QString::fromUtf8(t.caption);
        tool.tooltip = QString::fromUtf8(t.tip);
    }
}

void renderReport(const ViewableReport& report, QPagedPaintDevice& device) {
    // Set before the painter starts, because starting it opens the first page.
    device.setPageLayout(report.pageLayout());
    QPainter painter(&device);
    const int pages = report.pageCount();
    for (int i = 0; i < pages; ++i) {
        // The painter's start already gave page 0, so three pages need two breaks; a break before
        // the first would leave a blank sheet.
        if (i > 0) device.newPage();
        report.paintPage(painter, i);
    }
}

bool writeReportPdf(const ViewableReport& report, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("ckgl"));
    writer.setTitle(report.reportName());
    writer.setPageLayout(report.pageLayout());
    // Created without a device so that begin() can report a file that cannot be opened.
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const int pages = report.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        report.paintPage(painter, i);
    }
    return painter.end();
}

}  // namespace print
