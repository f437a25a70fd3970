/*
 * Builds and paints the generic report of a grid from the layout rows stored for a window. run()
 * reads the elements, puts in the caller's texts, builds the bands from the printable columns and
 * then divides the rows into pages. Pagination also prepares each page's sums and footer, so
 * painting only looks them up, while cell texts are read from the grid as a page is painted.
 * Positions are in twips and the painter is scaled to the device. The report's two own tools
 * change the page setup or the paper and then rebuild everything.
 */
#include "print/ReportGrid.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "core/Session.h"
#include "db/ExecSql.h"
#include "print/PageSetupDialog.h"
#include "print/PreviewPaperDialog.h"
#include "print/PreviewWindow.h"
#include "print/ReportSettings.h"
#include "ui/MessageService.h"

namespace print {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// Inner margin of the text of a grid cell (column headers and detail boxes) on its left and
// right, so that neighbouring cells never touch; the boxes themselves keep their places.
constexpr double kCellPadding = 30.0;  // twips (2 px)

// Accepts true in any letter case, -1 and 1; other text, the empty one included, counts as false.
bool boolText(const QString& s) {
    const QString t = s.trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           t == QLatin1String("-1") || t == QLatin1String("1");
}

// Families tried after the stored one: a Latin serif font first (the CJK fonts shape Latin
// digits into glyphs that a PDF's text cannot map back), then the CJK fonts of the system.
const QStringList& fallbackFamilies() {
    // Collected once, on first use. Only the first installed Latin font is taken, but every
    // installed CJK font of the list is added, so a glyph absent from one can come from the next.
    static const QStringList f = [] {
        QStringList out;
        const QStringList all = QFontDatabase::families();
        for (const char* name : {"DejaVu Serif", "Liberation Serif", "Noto Serif", "Nimbus Roman",
                                 "FreeSerif"}) {
            if (all.contains(QString::fromLatin1(name))) {
                out << QString::fromLatin1(name);
                break;
            }
        }
        for (const char* name : {"Noto Serif CJK SC", "Noto Sans CJK SC", "Droid Sans Fallback",
                                 "WenQuanYi Zen Hei", "AR PL UMing CN"})
            if (all.contains(QString::fromLatin1(name))) out << QString::fromLatin1(name);
        return out;
    }();
    return f;
}

}  // namespace

// The keys are element ids: run() compares them with the obj of the stored elements. The
// operator's name is read from the session at the time of the call.
PrintTexts PrintTexts::standard() {
    PrintTexts t;
    for (int i = 1; i <= 6; ++i)
        t.set(QStringLiteral("PageHeader_field%1").arg(i), QStringLiteral("字段%1").arg(i));
    t.set(QStringLiteral("PageFooter_field1"), QStringLiteral("制单人：") + session::LoginCzyXm);
    t.set(QStringLiteral("PageFooter_field2"), QStringLiteral("经办人"));
    t.set(QStringLiteral("PageFooter_field3"), QStringLiteral("收货单位(签字)"));
    return t;
}

// All or nothing: on Failed and NoLayout the table is left empty. The two are kept apart because
// run() asks the user to add a layout only when the query worked and found no row.
BuildResult readElements(const QString& formName, ElementTable& out) {
    out.clear();
    auto rs = db::ExecSql(
        QStringLiteral("select * from  Reportset where frmName=? order by rowid"), {formName});
    if (!rs) return BuildResult::Failed;
    if (rs->recordCount() == 0) return BuildResult::NoLayout;
    static const char* const columns[] = {
        "frmName", "obj", "obj_Name", "visble", "Left", "top", "Height", "Width", "Font_Size",
        "Font_Name", "Font_Bold", "Font_WordWrap", "VerticalAlignment", "Alignment", "x1", "x2",
        "y1", "y2", "Lineweight", "LineStyle"};
    try {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            // A layout has at most 19 elements; meeting a twentieth row rejects the whole layout
            // instead of cutting it short.
            if (out.size() == 19) {
                out.clear();
                return BuildResult::Failed;
            }
            // A null would otherwise turn into 0 or empty text without notice and misplace the
            // element, so one null in any listed column fails the reading.
            for (const char* c : columns) {
                if (rs->value(QString::fromLatin1(c)).isNull()) {
                    out.clear();
                    return BuildResult::Failed;
                }
            }
            auto num = [&](const char* c) { return rs->value(QString::fromLatin1(c)).toInt(); };
            ReportElement e;
            e.obj = rs->text(QStringLiteral("obj"));
            e.objName = rs->text(QStringLiteral("obj_Name"));
            // Compared with 0 as a number, so both -1 and 1 mean visible.
            e.visible = rs->value(QStringLiteral("visble")).toDouble() != 0;
            e.left = num("Left");
            e.top = num("top");
            e.height = num("Height");
            e.width = num("Width");
            e.fontSize = num("Font_Size");
            e.fontName = rs->text(QStringLiteral("Font_Name")).trimmed();
            e.fontBold = rs->value(QStringLiteral("Font_Bold")).toDouble() != 0;
            e.wordWrap = boolText(rs->text(QStringLiteral("Font_WordWrap")));
            e.vAlignment = num("VerticalAlignment");
            e.alignment = num("Alignment");
            e.x1 = num("x1");
            e.x2 = num("x2");
            e.y1 = num("y1");
            e.y2 = num("y2");
            e.lineWeight = num("Lineweight");
            e.lineStyle = num("LineStyle");
            out.append(e);
        }
    } catch (...) {
        out.clear();
        return BuildResult::Failed;
    }
    return BuildResult::Built;
}

// A failed query and a grid without stored rows both give an empty list. The print sign stays a
// raw variant, to be judged when the columns are resolved.
QVector<GridSetPrintRow> readPrintRows(const QString& formName, const QString& gridName) {
    QVector<GridSetPrintRow> rows;
    auto rs = db::ExecSql(QStringLiteral("select Cols, ColsSign, PrintSign, PrintWidth from "
                                         "gridset where formname=? and gridname=? order by cols"),
                          {formName, gridName});
    if (!rs) return rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        GridSetPrintRow r;
        r.cols = rs->value(QStringLiteral("Cols")).toInt();
        r.key = rs->text(QStringLiteral("ColsSign"));
        r.printSign = rs->value(QStringLiteral("PrintSign"));
        r.printWidth = rs->value(QStringLiteral("PrintWidth")).toDouble();
        rows.append(r);
    }
    return rows;
}

// The added tools go behind the standard positions 0 to 20, so captions set by position still
// reach the right tools. Their captions must equal the texts compared in toolClick(). Contents (0)
// and Find (6) are switched off.
GridReport::GridReport() : m_pageLayout(loadPageLayout(QStringLiteral("rpt_jbxx"))) {
    m_toolbar.insert(21, {QStringLiteral("页面设置"), QStringLiteral("页面设置"), ToolRole::Custom});
    m_toolbar.insert(22, {QStringLiteral("纸张选择"), QStringLiteral("纸张选择"), ToolRole::Custom});
    m_toolbar.tool(0).enabled = false;
    m_toolbar.tool(6).enabled = false;
}

// Only the division into pages and the footers are redone; the bands built by the last run stay as
// they are.
void GridReport::setPageLayout(const QPageLayout& l) {
    m_pageLayout = l;
    paginateRows();
}

// The height between the margins in twips, 20 to a point: 700 points give 14000. Pagination and
// the footer's place both rely on it, so they must use the same value.
int GridReport::bodyHeight() const {
    return int(m_pageLayout.paintRect(QPageLayout::Point).height() * 20);
}

BuildResult GridReport::run() {
    m_layout = ReportLayout();
    m_decimals = session::JeDecimals;
    ElementTable elements;
    m_result = readElements(FormName, elements);
    if (m_result == BuildResult::NoLayout)
        ui::message(m_messageParent, QStringLiteral("尚未添加此报表的打印信息，请添加！"),
                    ui::Icon::Information);
    if (m_result == BuildResult::Built) {
        // Texts given by the caller win over the stored ones. This has to happen before build(),
        // which takes the elements as they then are.
        for (ReportElement& e : elements)
            if (m_texts.contains(e.obj)) e.objName = m_texts.value(e.obj);
        const ui::GridColumns columns = m_grid ? m_grid->sourceColumns() : ui::GridColumns();
        m_layout.build(elements, resolvePrintColumns(columns, readPrintRows(FormName, GridName)));
    }
    // Also done after a failed reading, so that pages, sums and footers match the now empty layout
    // and nothing of an earlier run remains.
    paginateRows();
    return m_result;
}

BuildResult GridReport::rebuild() {
    m_layout = ReportLayout();
    m_pages.clear();
    return run();
}

// Recomputes the page ranges and, index for index with them, the subtotals, running totals and
// footers. It must run again whenever the layout, the page height or the grid's rows change.
void GridReport::paginateRows() {
    const int rows = m_grid ? m_grid->sourceRowCount() : 0;
    m_pages = paginate(bodyHeight(), m_layout.pageHeader().height, m_layout.pageFooter().height,
                       m_layout.detail().height, rows);
    m_subtotals.clear();
    m_totals.clear();
    m_footers.clear();
    const int col = m_layout.amountColumn();
    double total = 0;
    double e = m_layout.amountRight();
    for (int i = 0; i < m_pages.size(); ++i) {
        double sub = 0;
        // Without an amount column or a grid the sums stay 0. Rows that are not data rows take up
        // space on the page but are not added, which keeps total rows from being counted twice.
        if (col >= 0 && m_grid) {
            const PageRange& r = m_pages[i];
            for (int row = r.first; row < r.first + r.count; ++row)
                if (m_grid->sourceIsDataRow(row)) sub += m_grid->sourceNumber(row, col);
        }
        // The total runs on over the pages: subtotals of 100 and 50 show totals of 100 and 150.
        total += sub;
        m_subtotals.append(sub);
        m_totals.append(total);
        m_footers.append(m_layout.completeFooter(
            {i + 1, int(m_pages.size()), sub, total}, e, m_decimals));
    }
}

// A page outside the range gives an empty footer here, and 0 from the two sum getters below.
QVector<LayoutItem> GridReport::footerOf(int page) const { return m_footers.value(page); }
double GridReport::pageSubtotal(int page) const { return m_subtotals.value(page); }
double GridReport::runningTotal(int page) const { return m_totals.value(page); }

// Fonts are cached by name, size and weight, as in "Arial|9b", because painting asks for one per
// text item and listing the installed families is costly. A stored family that is not installed is
// skipped in favour of the fallbacks.
QFont GridReport::fontFor(const ReportFont& f) const {
    const QString key = f.name + QLatin1Char('|') + QString::number(f.size) +
                        (f.bold ? QLatin1String("b") : QLatin1String(""));
    auto it = m_fonts.constFind(key);
    if (it != m_fonts.constEnd()) return *it;
    QFont font;
    QStringList families;
    if (!f.name.isEmpty() && QFontDatabase::families().contains(f.name)) families << f.name;
    families << fallbackFamilies();
    if (!families.isEmpty()) font.setFamilies(families);
    // One point is 20 twips, so size 9 becomes 180 units, which the painter's scale brings to the
    // device. Qt accepts only pixel sizes above 0, hence the lower bound.
    font.setPixelSize(std::max(1, f.size * 20));  // the painter works in twips
    font.setBold(f.bold);
    m_fonts.insert(key, font);
    return font;
}

// Item positions are relative to their band; dy moves the band to its place on the page. Text is
// passed separately because a grid field's text changes with the row.
void GridReport::paintItem(QPainter& p, const LayoutItem& it, double dy,
                           const QString& text) const {
    if (it.kind == ItemKind::Line) {
        Qt::PenStyle style = Qt::SolidLine;
        switch (it.lineStyle) {
        case 0: return;  // transparent
        case 2: style = Qt::DashLine; break;
        case 3: style = Qt::DotLine; break;
        case 4: style = Qt::DashDotLine; break;
        case 5: style = Qt::DashDotDotLine; break;
        default: break;
        }
        QPen pen(Qt::black);
        pen.setStyle(style);
        // A weight step is 15 twips, one pixel at 96 dpi. Width 0 gives Qt's cosmetic pen, one
        // device pixel wide at any scale.
        pen.setWidthF(it.lineWeight > 0 ? it.lineWeight * 15.0 : 0.0);
        p.setPen(pen);
        p.drawLine(QPointF(it.left, it.top + dy), QPointF(it.x2, it.y2 + dy));
        return;
    }
    if (text.isEmpty() || it.width <= 0) return;
    const QFont font = fontFor(it.font);
    p.setFont(font);
    p.setPen(Qt::black);
    // Alignment 1 is right and 2 is centre, any other value left; vertically 1 is centre and 2 is
    // bottom, any other value top.
    int flags = it.alignment == 1 ? Qt::AlignRight : it.alignment == 2 ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
    flags |= it.vAlignment == 1 ? Qt::AlignVCenter : it.vAlignment == 2 ? Qt::AlignBottom
                                                                         : Qt::AlignTop;
    if (it.wordWrap) flags |= Qt::TextWordWrap;
    QRectF box(it.left, it.top + dy, it.width, it.height);
    if (it.column >= 0) {
        // At most a quarter of the width goes on each side, so a narrow column keeps at least half
        // for text: 80 twips wide gets 20 of padding instead of 30.
        const double pad = std::min(kCellPadding, it.width / 4);
        box.adjust(pad, 0, -pad, 0);
    }
    const QFontMetricsF fm(font);
    // The clip is set only where text can leave the box sideways; short single lines skip the save
    // and restore.
    const bool clip = it.wordWrap || fm.horizontalAdvance(text) > box.width();
    if (clip) {
        // Text stays inside its box across; the font's line height may exceed the box.
        p.save();
        // The clip reaches one font size above and below the box, so tall glyphs are not cut in a
        // low row. TextDontClip is needed for the same reason, as drawText would otherwise clip to
        // the box itself.
        p.setClipRect(box.adjusted(0, -it.font.size * 20, 0, it.font.size * 20),
                      Qt::IntersectClip);
    }
    p.drawText(box, flags | Qt::TextDontClip, text);
    if (clip) p.restore();
}

void GridReport::paintPage(QPainter& p, int page) const {
    if (page < 0 || page >= m_pages.size()) return;
    const QPaintDevice* dev = p.device();
    p.save();
    // From here on one unit is a twip: at 600 dpi, 1440 units cover 600 device pixels. The preview
    // and the PDF thus share the same coordinates.
    p.scale(dev->logicalDpiX() / kTwipsPerInch, dev->logicalDpiY() / kTwipsPerInch);
    for (const LayoutItem& it : m_layout.pageHeader().items) paintItem(p, it, 0, it.text);

    const PageRange& r = m_pages[page];
    const double top = m_layout.pageHeader().height;
    const double d = m_layout.detail().height;
    for (int i = 0; i < r.count; ++i) {
        const int row = r.first + i;
        const double y = top + i * d;
        for (const LayoutItem& it : m_layout.detail().items) {
            // Fields are fetched from the grid on each paint, so the grid must stay alive and keep
            // its rows in step with the page ranges.
            const QString text = it.kind == ItemKind::Field && m_grid
                                     ? m_grid->sourceText(row, it.column) : it.text;
            paintItem(p, it, y, text);
        }
    }

    // The footer sits at the bottom of the body whatever the number of rows, so a short last page
    // leaves a gap above it.
    const double fy = bodyHeight() - m_layout.pageFooter().height;
    for (const LayoutItem& it : m_footers.value(page)) paintItem(p, it, fy, it.text);
    p.restore();
}

// Returns true for the report's own two tools even when their dialog is cancelled, so that the
// viewer does not go on to handle the click.
bool GridReport::toolClick(ReportViewer& viewer, const ReportTool& tool) {
    if (tool.caption == QStringLiteral("页面设置")) {
        // The dialog takes its window and grid through static members, so they are set before it
        // is constructed; its outcome comes back the same way in bz.
        PageSetupDialog::FormName = FormName;
        PageSetupDialog::GridName = GridName;
        PageSetupDialog dlg(&viewer);
        ui::execDialog(dlg);
        if (PageSetupDialog::bz == 0) return true;
        // The stored title, as the dialog just saved it, is printed from now on.
        m_texts.remove(QStringLiteral("PageHeader_bt"));
        setMessageParent(&viewer);
        rebuild();
        viewer.refresh();
        return true;
    }
    if (tool.caption == QStringLiteral("纸张选择")) {
        PaperDialog dlg(m_pageLayout, &viewer);
        if (ui::execDialog(dlg) != QDialog::Accepted) return true;
        m_pageLayout = dlg.pageLayout();
        // Stored under the report's name before the rebuild. The rebuild is needed because another
        // paper height changes the rows per page, and with them the subtotals and footers.
        savePageLayout(reportName(), m_pageLayout);
        setMessageParent(&viewer);
        rebuild();
        // Comes after the rebuild, since the viewer then shows the new pages from the first one.
        viewer.refresh();
        return true;
    }
    return false;
}

}  // namespace print
