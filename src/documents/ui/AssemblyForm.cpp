#include "documents/ui/AssemblyForm.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPrinterInfo>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "print/PreviewPaperDialog.h"
#include "print/PreviewWindow.h"
#include "print/PrintGrid.h"
#include "print/ReportSettings.h"
#include "ui/Fonts.h"
#include "ui/MessageService.h"

namespace documents {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr int kRow = 283;
// Band heights, twips.
constexpr int kPageHeader = 870, kBeforeHeading = 600, kAfterHeading = 570, kFooter = 300;

// The left edges and widths of the elements the placement does not move.
struct Fixed {
    const char* element;
    int left, width;
};
constexpr Fixed kFixed[] = {{"Label14", 0, 1417}, {"Label13", 0, 1559}, {"Label18", 0, 850},
                            {"lblzdr", 850, 1843}, {"Label17", 2693, 850}, {"lbljbr", 3543, 2126},
                            {"Label19", 5669, 1701}};

QFont formFont(double points, bool bold, const QString& face = QStringLiteral("宋体")) {
    // One face for Latin and Chinese alike, unshaped, so that the PDF's text maps every glyph
    // back to its character.
    QFont f;
    f.setFamilies(::ui::fontFamilies(face));
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Qt::Alignment horizontal(Qt::Alignment a) {
    if (a & Qt::AlignRight) return Qt::AlignRight;
    if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

}  // namespace

AssemblyFormReport::AssemblyFormReport(const AssemblyPrintInput& in, const ui::GridSource& before,
                                       const ui::GridSource& after)
    : m_before(before), m_after(after), m_texts(DocPrintTexts::assemblyFormTexts(in)),
      m_pageLayout(print::defaultPageLayout()) {
    m_beforeCols = before.sourceColumns();
    m_afterCols = after.sourceColumns();
    QVector<int> widths;
    for (const ui::GridColumn& c : m_beforeCols) widths << (c.hidden ? 0 : c.widthTwips);
    m_printWidth = DocPrintTexts::assemblyPrintWidth(widths);
    m_placement = DocPrintTexts::assemblyFormPlacement(m_printWidth);
    for (const Fixed& f : kFixed) m_placement.insert(QString::fromLatin1(f.element), {f.left, f.width});
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        m_pageLayout = print::loadPageLayout(c, reportName());
    } catch (const db::DbError&) {
        // Unreadable: the default page.
    }
    print::InitReportToolbar(*this);
    // The page setup after the standard tools; no contents and no find.
    m_toolbar.insert(m_toolbar.count(), {QStringLiteral("页面设置"), QStringLiteral("页面设置")});
    m_toolbar.tool(0).enabled = false;
    m_toolbar.tool(6).enabled = false;
    run();
}

void AssemblyFormReport::run() {
    m_pages.clear();
    const QRectF page = m_pageLayout.paintRect(QPageLayout::Inch);
    const int bodyHeight = qMax(kPageHeader + kRow + kFooter, int(page.height() * kTwipsPerInch));
    QVector<Item> items;
    items << Item{Band::BeforeHeading, 0, kBeforeHeading};
    for (int r = 0; r < m_before.sourceRowCount(); ++r) items << Item{Band::BeforeLine, r, kRow};
    items << Item{Band::AfterHeading, 0, kAfterHeading};
    for (int r = 0; r < m_after.sourceRowCount(); ++r) items << Item{Band::AfterLine, r, kRow};
    items << Item{Band::Footer, 0, kFooter};
    QVector<Item> current{Item{Band::PageHeader, 0, kPageHeader}};
    int used = kPageHeader;
    for (const Item& it : items) {
        if (used + it.height > bodyHeight && current.size() > 1) {
            m_pages << current;
            current = {Item{Band::PageHeader, 0, kPageHeader}};
            used = kPageHeader;
        }
        current << it;
        used += it.height;
    }
    m_pages << current;
}

void AssemblyFormReport::paintText(QPainter& p, const QString& element, int top, int height,
                                   Qt::Alignment a, bool bold, double points) const {
    const FormPlacement at = m_placement.value(element);
    const QPaintDevice* dev = p.device();
    const double sx = dev->logicalDpiX() / kTwipsPerInch, sy = dev->logicalDpiY() / kTwipsPerInch;
    p.setFont(formFont(points, bold, element == QLatin1String("lblzdr") ? QStringLiteral("Arial")
                                                                         : QStringLiteral("宋体")));
    // One line, never wrapped; a text wider than its element runs over its edge.
    p.drawText(QRectF(at.left * sx, top * sy, at.width * sx, height * sy),
               int(a | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip), m_texts.value(element));
}

void AssemblyFormReport::paintTitles(QPainter& p, const ui::GridColumns& cols, int top) const {
    const QPaintDevice* dev = p.device();
    const double sx = dev->logicalDpiX() / kTwipsPerInch, sy = dev->logicalDpiY() / kTwipsPerInch;
    p.setFont(formFont(10, false));
    int left = 0;
    for (const ui::GridColumn& c : cols) {
        const int w = c.hidden ? 0 : qMax(0, c.widthTwips);
        if (w > 0)
            p.drawText(QRectF(left * sx, top * sy, w * sx, kRow * sy), Qt::AlignCenter | Qt::TextSingleLine,
                       c.caption);
        left += w;
    }
}

void AssemblyFormReport::paintRow(QPainter& p, const ui::GridSource& g, const ui::GridColumns& cols,
                                  int row, int top) const {
    const QPaintDevice* dev = p.device();
    const double sx = dev->logicalDpiX() / kTwipsPerInch, sy = dev->logicalDpiY() / kTwipsPerInch;
    p.setFont(formFont(10, false));
    int left = 0;
    for (int c = 0; c < cols.size(); ++c) {
        const int w = cols[c].hidden ? 0 : qMax(0, cols[c].widthTwips);
        if (w > 0) {
            const QRectF r(left * sx, top * sy, w * sx, kRow * sy);
            p.save();
            p.setClipRect(r);
            p.drawText(r, int(horizontal(cols[c].alignment) | Qt::AlignVCenter | Qt::TextSingleLine),
                       g.sourceText(row, c));
            p.restore();
        }
        left += w;
    }
}

void AssemblyFormReport::paintBand(QPainter& p, const Item& it, int top, int page) const {
    const QPaintDevice* dev = p.device();
    const double sx = dev->logicalDpiX() / kTwipsPerInch, sy = dev->logicalDpiY() / kTwipsPerInch;
    auto line = [&](int y) { p.drawLine(QPointF(0, (top + y) * sy), QPointF(m_printWidth * sx, (top + y) * sy)); };
    switch (it.band) {
    case Band::PageHeader:
        paintText(p, QStringLiteral("lbltitle"), top, kRow, Qt::AlignHCenter, true, 12);
        paintText(p, QStringLiteral("lbldjh"), top + 283, 284, Qt::AlignRight);
        paintText(p, QStringLiteral("lblckmc"), top + 567, kRow, Qt::AlignLeft);
        paintText(p, QStringLiteral("lblywrq"), top + 567, kRow, Qt::AlignRight);
        break;
    case Band::BeforeHeading:
        paintText(p, QStringLiteral("Label14"), top, kRow, Qt::AlignLeft, true);
        paintText(p, QStringLiteral("fldqhjje"), top, kRow, Qt::AlignRight);
        paintTitles(p, m_beforeCols, top + 283);
        line(283);
        line(567);
        break;
    case Band::BeforeLine: paintRow(p, m_before, m_beforeCols, it.row, top); break;
    case Band::AfterHeading:
        paintText(p, QStringLiteral("Label13"), top, kRow, Qt::AlignLeft, true);
        paintText(p, QStringLiteral("fldhhjje"), top, kRow, Qt::AlignRight);
        paintTitles(p, m_afterCols, top + 283);
        line(0);
        line(283);
        line(567);
        break;
    case Band::AfterLine: paintRow(p, m_after, m_afterCols, it.row, top); break;
    case Band::Footer: {
        line(0);
        for (const char* e : {"Label18", "lblzdr", "Label17", "lbljbr", "Label19"})
            paintText(p, QString::fromLatin1(e), top, kRow, Qt::AlignLeft);
        // The page indicator: the page it lands on, "/", the page count.
        const FormPlacement f1 = m_placement.value(QStringLiteral("Field1"));
        const FormPlacement f3 = m_placement.value(QStringLiteral("Field3"));
        p.setFont(formFont(10, false));
        p.drawText(QRectF(f1.left * sx, top * sy, f1.width * sx, kRow * sy), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                   QString::number(page + 1));
        paintText(p, QStringLiteral("Field2"), top, kRow, Qt::AlignHCenter);
        p.setFont(formFont(10, false));
        p.drawText(QRectF(f3.left * sx, top * sy, f3.width * sx, kRow * sy), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   QString::number(pageCount()));
        break;
    }
    }
}

void AssemblyFormReport::paintPage(QPainter& p, int page) const {
    if (page < 0 || page >= m_pages.size()) return;
    p.save();
    int top = 0;
    for (const Item& it : m_pages[page]) {
        paintBand(p, it, top, page);
        top += it.height;
    }
    p.restore();
}

bool AssemblyFormReport::toolClick(print::ReportViewer& viewer, const print::ReportTool& tool) {
    if (tool.caption != QStringLiteral("页面设置")) return false;
    print::PaperDialog dlg(m_pageLayout, &viewer);
    if (ui::execDialog(dlg) != QDialog::Accepted) return true;
    m_pageLayout = dlg.pageLayout();
    // The preview takes the new page; on a failure the stored one stays.
    core::writeInTransaction(session::yearDbPath(), [&](db::Transaction& t) {
        return print::savePageLayout(t, reportName(), m_pageLayout) ? core::Outcome::done()
                                                                     : core::Outcome::refused({});
    });
    run();
    viewer.refresh();
    return true;
}

bool printAssemblyDocument(QWidget* parent, const AssemblyPrintInput& in, const ui::GridSource& before,
                           const ui::GridSource& after) {
    if (before.sourceRowCount() < 1) return false;
    if (!print::hasPrinter()) {
        ui::message(parent, QStringLiteral("您还没有安装打印机！！"), ui::Icon::Information);
        return false;
    }
    AssemblyFormReport report(in, before, after);
    print::ReportViewer viewer(report, parent);
    ui::execDialog(viewer);
    return true;
}

}  // namespace documents
