/*
 * Turns a window's stored element rows and its grid's displayed texts into pages and paints them
 * on a paint device. A run goes one way: the stored rows are read, fitCells() sets the column
 * widths, the layout is built from them, wrapCells() decides line breaks and sizes, and
 * paginateRows() counts the pages and completes their footers. The stages hand their results on
 * through members, so their order cannot be changed. Painting only reads those results, and
 * positions stay in twips until they are scaled to the device.
 */
#include "print/GridReport.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "print/CellFit.h"
#include "print/PageSetupDialog.h"
#include "print/PreviewPaperDialog.h"
#include "print/PreviewWindow.h"
#include "print/ReportSettings.h"
#include "ui/MessageService.h"

namespace print {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// The first row with the id decides: a hidden element gives null just as a missing one does, so
// callers treat both as not printed. The pointer leads into the table and holds only while the
// table is unchanged.
const ReportElement* shownElement(const ElementTable& t, const QString& obj) {
    for (const ReportElement& e : t)
        if (e.obj == obj) return e.visible ? &e : nullptr;
    return nullptr;
}

ReportFont fontOf(const ReportElement& e) { return {e.fontName, e.fontSize, e.fontBold}; }

// The word matches in any case after trimming, the numbers only as written: " True " and "-1" are
// true, while "2", "yes" and an empty text are false.
bool boolText(const QString& s) {
    const QString t = s.trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           t == QLatin1String("-1") || t == QLatin1String("1");
}

void failed(QWidget* parent, const db::DbError& e) {
    ui::message(parent, db::failureText(e.message()), ui::Icon::Critical);
}

// After a tool changed the stored layout or the paper: the report runs again, its messages over
// the viewer, and the viewer shows the new pages.
void rebuildIn(GridReport& report, ReportViewer& viewer) {
    // Set before the run, because run() shows its own message over this parent.
    report.setMessageParent(&viewer);
    try {
        report.rebuild();
    } catch (const db::DbError& e) {
        failed(&viewer, e);
    }
    // Refreshed after a failure too: rebuild() has dropped the pages by then, and the viewer would
    // otherwise go on showing the old ones.
    viewer.refresh();
}

}  // namespace

PrintTexts PrintTexts::standard(const QString& operatorName) {
    PrintTexts t;
    for (int i = 1; i <= 6; ++i)
        t.set(QStringLiteral("PageHeader_field%1").arg(i), QStringLiteral("字段%1").arg(i));
    t.set(QStringLiteral("PageFooter_field1"), QStringLiteral("制单人：") + operatorName);
    t.set(QStringLiteral("PageFooter_field2"), QStringLiteral("经办人"));
    t.set(QStringLiteral("PageFooter_field3"), QStringLiteral("收货单位(签字)"));
    return t;
}

BuildResult readElements(db::Connection& c, const QString& formName, ElementTable& out) {
    // Emptied first, so that NoLayout and a failing query leave no elements of an earlier call
    // behind.
    out.clear();
    db::Recordset rs = c.query(
        QStringLiteral("select * from  Reportset where frmName=? order by rowid"), {formName});
    if (rs.recordCount() == 0) return BuildResult::NoLayout;
    static const char* const columns[] = {
        "frmName", "obj", "obj_Name", "visble", "Left", "top", "Height", "Width", "Font_Size",
        "Font_Name", "Font_Bold", "Font_WordWrap", "VerticalAlignment", "Alignment", "x1", "x2",
        "y1", "y2", "Lineweight", "LineStyle"};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Tested before the row is read: nineteen rows pass, and a twentieth empties the table, so
        // a caller never gets part of a layout.
        if (out.size() == 19) {
            out.clear();
            return BuildResult::Failed;
        }
        // Nulls are looked for before any conversion, because toInt() would turn them into 0 and
        // the element would land at the edge with no size.
        for (const char* col : columns) {
            if (rs.value(QString::fromLatin1(col)).isNull()) {
                out.clear();
                return BuildResult::Failed;
            }
        }
        auto num = [&](const char* col) { return rs.value(QString::fromLatin1(col)).toInt(); };
        ReportElement e;
        e.obj = rs.text(QStringLiteral("obj"));
        e.objName = rs.text(QStringLiteral("obj_Name"));
        e.visible = rs.value(QStringLiteral("visble")).toDouble() != 0;
        e.left = num("Left");
        e.top = num("top");
        e.height = num("Height");
        e.width = num("Width");
        e.fontSize = num("Font_Size");
        e.fontName = rs.text(QStringLiteral("Font_Name")).trimmed();
        e.fontBold = rs.value(QStringLiteral("Font_Bold")).toDouble() != 0;
        // Read as text, unlike the two flags above, so that the word "true" counts as well as a
        // number.
        e.wordWrap = boolText(rs.text(QStringLiteral("Font_WordWrap")));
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
    return BuildResult::Built;
}

QVector<GridSetPrintRow> readPrintRows(db::Connection& c, const QString& formName,
                                       const QString& gridName) {
    QVector<GridSetPrintRow> rows;
    db::Recordset rs = c.query(QStringLiteral("select Cols, ColsSign, PrintSign, PrintWidth from "
                                              "gridset where formname=? and gridname=? order by cols"),
                               {formName, gridName});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        GridSetPrintRow r;
        r.cols = rs.value(QStringLiteral("Cols")).toInt();
        r.key = rs.text(QStringLiteral("ColsSign"));
        // Handed on unconverted, whereas a null PrintWidth becomes 0 in the next line.
        r.printSign = rs.value(QStringLiteral("PrintSign"));
        r.printWidth = rs.value(QStringLiteral("PrintWidth")).toDouble();
        rows.append(r);
    }
    return rows;
}

GridReport::GridReport(PrintTarget target) : m_target(std::move(target)) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    // reportName() is virtual, but called from the constructor it resolves to this class's own
    // override.
    m_pageLayout = loadPageLayout(c, reportName());
    // toolClick() recognises these two tools by their captions, so a caption changed here must be
    // changed there as well.
    m_toolbar.insert(21, {QStringLiteral("页面设置"), QStringLiteral("页面设置"), ToolRole::Custom});
    m_toolbar.insert(22, {QStringLiteral("纸张选择"), QStringLiteral("纸张选择"), ToolRole::Custom});
    m_toolbar.tool(0).enabled = false;
    m_toolbar.tool(6).enabled = false;
}

// Only the page breaks, the footers and the number sizes per page follow the new paper here.
// Column widths and line breaks stay those of the last run, so a changed body width needs run() to
// take effect.
void GridReport::setPageLayout(const QPageLayout& l) {
    m_pageLayout = l;
    paginateRows();
}

// A point is 20 twips: A4 upright with margins of 36 points leaves 842 - 72 = 770 points, which
// makes 15400 twips. The cast drops any fraction.
int GridReport::bodyHeight() const {
    return int(m_pageLayout.paintRect(QPageLayout::Point).height() * 20);
}

int GridReport::bodyWidth() const {
    return int(m_pageLayout.paintRect(QPageLayout::Point).width() * 20);
}

BuildResult GridReport::run() {
    // Earlier results go before the database is opened, so a run that throws leaves no pages to
    // paint.
    m_layout = ReportLayout();
    m_pages.clear();
    m_rowExtra.clear();
    m_rowLines.clear();
    m_cellScales.clear();
    m_numberFits.clear();
    ElementTable elements;
    QVector<GridSetPrintRow> printRows;
    {
        // The connection lives only in this block and is gone before a message is shown or a text
        // is measured.
        db::Connection c = db::Connection::open(session::yearDbPath());
        m_result = readElements(c, m_target.formName, elements);
        if (m_result == BuildResult::Built)
            printRows = readPrintRows(c, m_target.formName, m_target.gridName);
    }
    if (m_result == BuildResult::NoLayout)
        ui::message(m_messageParent, QStringLiteral("尚未添加此报表的打印信息，请添加！"),
                    ui::Icon::Information);
    if (m_result == BuildResult::Built) {
        // Presence decides, not content: a text handed over empty still replaces the stored one.
        for (ReportElement& e : elements)
            if (m_texts.contains(e.obj)) e.objName = m_texts.value(e.obj);
        const ui::GridColumns columns = m_grid ? m_grid->sourceColumns() : ui::GridColumns();
        PrintColumns printed = resolvePrintColumns(columns, printRows);
        // The order is fixed: build() needs the fitted column widths, and wrapCells() needs the
        // items that build() makes, since it compares each text with the width of its item.
        fitCells(elements, printed);
        m_layout.build(elements, printed, bodyWidth());
        wrapCells(elements, printed);
    }
    // Also done without a layout, so that subtotals, totals and footers do not remain from the run
    // before.
    paginateRows();
    return m_result;
}

void GridReport::fitCells(const ElementTable& elements, PrintColumns& columns) {
    m_textWidths.clear();
    const int room = bodyWidth();
    // Returning here leaves the stored column widths as they are and no measured texts, so
    // wrapCells() finds no cells to fit.
    if (!m_grid || room <= 0 || columns.printed.isEmpty()) return;
    // Stays 0 for every column when the heads are not printed, so captions then ask for no width.
    QVector<int> heads(columns.printed.size());
    if (const ReportElement* head = shownElement(elements, QStringLiteral("PageHeader_GridHade"))) {
        const TwipMetrics m(fontFor(fontOf(*head)));
        for (int i = 0; i < columns.printed.size(); ++i) heads[i] = cellNeed(m, columns.printed[i].caption);
    }
    const ReportElement* cell = shownElement(elements, QStringLiteral("Detail_Grid"));
    const TwipMetrics m(fontFor(cell ? fontOf(*cell) : ReportFont()));
    const int rows = m_grid->sourceRowCount();
    QVector<ColumnNeed> needs;
    for (int i = 0; i < columns.printed.size(); ++i) {
        const PrintColumn& col = columns.printed[i];
        // Two lists from one measurement: widths has an entry for each row, 0 for an empty cell,
        // so that it can be indexed by row later; shown leaves the empty cells out. Texts of 300,
        // none and 150 twips give widths 300, 0, 150 and shown 300, 150.
        QVector<double> widths, shown;
        if (cell) {
            widths.resize(rows);
            for (int row = 0; row < rows; ++row) {
                const QString text = m_grid->sourceText(row, col.source);
                if (text.isEmpty()) continue;
                widths[row] = m.width(text);
                shown.append(widths[row]);
            }
        }
        needs.append(columnNeed(ui::columnKind(col.key), col.width, shown, heads[i]));
        // Kept under the grid's source column, the number by which wrapCells() finds the texts of
        // a layout item.
        m_textWidths.insert(col.source, widths);
    }
    const QVector<int> fitted = fitColumnWidths(needs, room);
    int total = 0;
    for (int i = 0; i < columns.printed.size(); ++i) {
        columns.printed[i].width = fitted[i];
        total += fitted[i];
    }
    // The print width only grows: a stored 9000 becomes 9600 when the fitted columns add up to
    // that, and stays 9000 when they add up to 8500.
    columns.printWidth = std::max(columns.printWidth, total);
}

void GridReport::wrapCells(const ElementTable& elements, const PrintColumns& columns) {
    m_rowExtra.clear();
    m_rowLines.clear();
    m_cellScales.clear();
    m_numberFits.clear();
    // Done before the early return below, so the heads are wrapped even when the detail texts are
    // hidden or there is no grid.
    if (const ReportElement* head = shownElement(elements, QStringLiteral("PageHeader_GridHade")))
        m_layout.wrapColumnHeads(TwipMetrics(fontFor(fontOf(*head))));
    const ReportElement* cell = shownElement(elements, QStringLiteral("Detail_Grid"));
    if (!cell || !m_grid) return;
    QHash<int, ui::ColumnKind> kindOf;
    // A layout item knows only its source column, so the kind has to be looked up through the
    // printed column's key.
    for (const PrintColumn& col : columns.printed) kindOf.insert(col.source, ui::columnKind(col.key));
    const TwipMetrics m(fontFor(fontOf(*cell)));
    for (const LayoutItem& it : m_layout.detail().items) {
        if (it.kind != ItemKind::Field) continue;
        const ui::ColumnKind kind = kindOf.value(it.column, ui::ColumnKind::Text);
        const QVector<double> widths = m_textWidths.value(it.column);
        // Padding is taken off both sides: a width of 2000 with a padding of 40 leaves 1920, and a
        // text of exactly 1920 still fits.
        const double room = it.width - 2 * cellPadding(it.width);
        for (int row = 0; row < widths.size(); ++row) {
            // Cells that fit get no entry; paintPage() falls back to scale 1 for them unless their
            // column's numbers shrink on that page.
            if (widths[row] <= room) continue;
            const FittedCell fit = fitCell(kind, m, m_grid->sourceText(row, it.column), widths[row], it.width);
            if (fit.lines.size() > 1) {
                m_rowLines[row].insert(it.column, fit.lines);
                // The tallest cell decides, not the sum: a cell of two lines and one of three in
                // the same row add the height for three. The entry starts at 0 when the row is
                // first seen.
                int& extra = m_rowExtra[row];
                extra = std::max(extra, linesExtra(m, int(fit.lines.size())));
            } else if (kind == ui::ColumnKind::Number) {
                // Collected rather than applied, because the common size depends on which rows
                // share a page. Rows are appended upwards, an order paginateRows() relies on.
                m_numberFits[it.column].append({row, fit.scale});
            } else if (fit.scale < 1) {
                m_cellScales[row].insert(it.column, fit.scale);
            }
        }
    }
    m_textWidths.clear();
}

// Grid, texts, target and paper are kept; only what was built from them is dropped.
BuildResult GridReport::rebuild() {
    m_layout = ReportLayout();
    m_pages.clear();
    return run();
}

void GridReport::paginateRows() {
    const int rows = m_grid ? m_grid->sourceRowCount() : 0;
    const int col = m_layout.amountColumn();
    // A subtotal group that needs more than its line makes every page's footer that much
    // higher; the pages are counted again with it until no page needs more.
    int extra = 0;
    // The extra height only rises from round to round, so the search cannot swing back and forth,
    // and four rounds bound it. If the first round finds 240 twips needed, the second counts the
    // pages with 240 and stops when no page needs more.
    for (int round = 0; round < 4; ++round) {
        m_pages = paginate(bodyHeight(), m_layout.pageHeader().height,
                           m_layout.pageFooter().height + extra, m_layout.detail().height, rows,
                           m_rowExtra);
        // Filled anew in each round, since a higher footer moves rows to other pages and changes
        // their subtotals.
        m_subtotals.clear();
        m_totals.clear();
        m_footers.clear();
        double total = 0;
        double e = m_layout.amountRight();
        int needed = 0;
        for (int i = 0; i < m_pages.size(); ++i) {
            double sub = 0;
            // Without an amount column or a grid the subtotals stay 0. Rows that the grid does not
            // call data rows are left out of the sums. Pages of 100 and 50 get the subtotals 100
            // and 50 and the running totals 100 and 150.
            if (col >= 0 && m_grid) {
                const PageRange& r = m_pages[i];
                for (int row = r.first; row < r.first + r.count; ++row)
                    if (m_grid->sourceIsDataRow(row)) sub += m_grid->sourceNumber(row, col);
            }
            total += sub;
            m_subtotals.append(sub);
            m_totals.append(total);
            int pageExtra = 0;
            m_footers.append(m_layout.completeFooter(
                {i + 1, int(m_pages.size()), sub, total}, e, m_decimals, &pageExtra));
            // The largest need of any page counts, because one footer height serves them all. A
            // footer that ends above the layout's height gives a negative difference, which has no
            // effect.
            needed = std::max({needed, pageExtra, footerReach(m_footers.last()) - m_layout.pageFooter().height});
        }
        if (needed <= extra) break;
        extra = needed;
    }
    m_footerHeight = m_layout.pageFooter().height + extra;
    // The numbers of a column on a page are drawn at one size: that at which the widest fits.
    m_pageScales = QVector<QHash<int, double>>(m_pages.size());
    // With 0.9 needed in row 3 and 0.7 in row 8 of the same page, the column is drawn at 0.7
    // there. The page index starts again for each column and only moves forward, which works
    // because the fits are in row order. They outlive the run so that setPageLayout() can assign
    // them to new pages.
    for (auto it = m_numberFits.cbegin(); it != m_numberFits.cend(); ++it) {
        int page = 0;
        for (const NumberFit& f : it.value()) {
            while (page + 1 < m_pages.size() && f.row >= m_pages[page + 1].first) ++page;
            QHash<int, double>& scales = m_pageScales[page];
            const auto was = scales.constFind(it.key());
            scales.insert(it.key(), was == scales.constEnd() ? f.scale : std::min(*was, f.scale));
        }
    }
}

int GridReport::footerReach(const QVector<LayoutItem>& items) const {
    // A text reaches half its line height below the middle of its box where the box is lower.
    double bottom = 0;
    for (const LayoutItem& it : items) {
        if (it.kind == ItemKind::Line) {
            // Both ends are compared, since either may be the lower one.
            bottom = std::max(bottom, std::max(it.top, it.y2));
        } else if (!it.text.isEmpty() || it.kind == ItemKind::Field) {
            // A field counts even while its text is empty. For a box at 100 of height 200 with a
            // line spacing of 300, the middle is 200 and the text reaches 350, beyond the box's
            // end at 300.
            const double middle = it.top + it.height / 2;
            const double half = TwipMetrics(fontFor(it.font)).lineSpacing() / 2;
            bottom = std::max(bottom, std::max(it.top + it.height, middle + half));
        }
    }
    return int(std::ceil(bottom));
}

// These three give an empty list or 0 for a page that does not exist, as value() does outside its
// range.
QVector<LayoutItem> GridReport::footerOf(int page) const { return m_footers.value(page); }
double GridReport::pageSubtotal(int page) const { return m_subtotals.value(page); }
double GridReport::runningTotal(int page) const { return m_totals.value(page); }

QFont GridReport::fontFor(const ReportFont& f) const {
    // The bar keeps a digit at the end of the name apart from the size: "A1" at 2 and "A" at 12
    // would otherwise share an entry. The cache is mutable because const painting and measuring
    // fill it.
    const QString key = f.name + QLatin1Char('|') + QString::number(f.size) +
                        (f.bold ? QLatin1String("b") : QLatin1String(""));
    auto it = m_fonts.constFind(key);
    if (it != m_fonts.constEnd()) return *it;
    const QFont font = printFont(f.name, f.size, f.bold);
    m_fonts.insert(key, font);
    return font;
}

// The offset dy places a section's item on the page, and grow adds a wrapped row's extra height to
// the box. The text comes separately, because a field's text is the grid's and not the item's.
void GridReport::paintItem(QPainter& p, const DeviceScale& s, const LayoutItem& it, double dy,
                           const QString& text, double grow, const QStringList& lines,
                           double scale) const {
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
        // A weight unit is 15 twips: weight 2 is 30 twips, or 2 pixels at 96 dpi. Width 0 makes Qt
        // draw a line one pixel wide at any scale.
        pen.setWidthF(it.lineWeight > 0 ? it.lineWeight * 15.0 * s.y : 0.0);
        p.setPen(pen);
        p.drawLine(QPointF(it.left * s.x, (it.top + dy) * s.y),
                   QPointF(it.x2 * s.x, (it.y2 + dy) * s.y));
        return;
    }
    if (text.isEmpty() || it.width <= 0) return;
    const QFont font = fontFor(it.font);
    p.setFont(font);
    p.setPen(Qt::black);
    const int across = it.alignment == 1 ? Qt::AlignRight : it.alignment == 2 ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
    const int flags = across | (it.vAlignment == 1   ? Qt::AlignVCenter
                                : it.vAlignment == 2 ? Qt::AlignBottom
                                                     : Qt::AlignTop);
    // The lines and their sizes are the layout's, alike on every device.
    QRectF box(it.left * s.x, (it.top + dy) * s.y, it.width * s.x, (it.height + grow) * s.y);
    if (it.column >= 0) {
        // A grid cell shows its whole text: the layout made room for it or broke it into lines.
        drawCellText(p, box, cellPadding(it.width) * s.x, flags, text, lines.isEmpty() ? it.lines : lines, scale);
        return;
    }
    // The stored lines belong to the item's own text, so any other text is drawn on one line, at
    // the first stored scale or at 1.
    if (it.lines.size() > 1 && text == it.text) drawLines(p, box, flags, it.lines, it.scales);
    else drawLine(p, box, flags, text, it.scales.value(0, 1));
}

void GridReport::paintPage(QPainter& p, int page) const {
    if (page < 0 || page >= m_pages.size()) return;
    const QPaintDevice* dev = p.device();
    // Positions are twips; the painter stays in device units, so that fonts resolve for it.
    const DeviceScale s{dev->logicalDpiX() / kTwipsPerInch, dev->logicalDpiY() / kTwipsPerInch};
    // Saved and restored around the page, so that the fonts and pens set by paintItem() do not
    // stay with the caller's painter.
    p.save();
    for (const LayoutItem& it : m_layout.pageHeader().items) paintItem(p, s, it, 0, it.text);

    const PageRange& r = m_pages[page];
    const double d = m_layout.detail().height;
    double y = m_layout.pageHeader().height;
    const QHash<int, double> numberScales = m_pageScales.value(page);
    for (int row = r.first; row < r.first + r.count; ++row) {
        const int extra = m_rowExtra.value(row);
        const QHash<int, QStringList> lines = m_rowLines.value(row);
        const QHash<int, double> scales = m_cellScales.value(row);
        for (const LayoutItem& it : m_layout.detail().items) {
            if (it.kind == ItemKind::Line) {
                // A rule moves down by the row's added height instead of growing, so one drawn
                // below the cells stays below them.
                paintItem(p, s, it, y + extra, it.text);
                continue;
            }
            // Fetched from the grid while painting, though lines and sizes were stored by row
            // number during the run: the grid must still hold the same rows, or the report must be
            // run again.
            const QString text = it.kind == ItemKind::Field && m_grid
                                     ? m_grid->sourceText(row, it.column) : it.text;
            // The page's size for a number column comes first, then the cell's own, then 1. A
            // number that would fit at full size is thus drawn as small as the widest one in its
            // column on that page.
            paintItem(p, s, it, y, text, extra, lines.value(it.column),
                      numberScales.value(it.column, scales.value(it.column, 1)));
        }
        y += d + extra;
    }

    // Measured from the bottom of the body, so the footer keeps its place on a page with few rows:
    // a body of 15400 and a footer of 840 put it at 14560.
    const double fy = bodyHeight() - m_footerHeight;
    for (const LayoutItem& it : m_footers.value(page)) paintItem(p, s, it, fy, it.text);
    p.restore();
}

// True means the click was dealt with here, even when a dialog was cancelled or saving failed;
// false means the tool is neither of these two.
bool GridReport::toolClick(ReportViewer& viewer, const ReportTool& tool) {
    if (tool.caption == QStringLiteral("页面设置")) {
        PageSetupDialog dlg(m_target, &viewer);
        if (!dlg.isLoaded()) return true;
        ui::execDialog(dlg);
        if (m_target.bz == 0) return true;
        // The stored title, as the dialog just saved it, is printed from now on.
        m_texts.remove(QStringLiteral("PageHeader_bt"));
        rebuildIn(*this, viewer);
        return true;
    }
    if (tool.caption == QStringLiteral("纸张选择")) {
        PaperDialog dlg(m_pageLayout, &viewer);
        if (ui::execDialog(dlg) != QDialog::Accepted) return true;
        const QPageLayout chosen = dlg.pageLayout();
        const core::Outcome saved = core::writeInTransaction(session::yearDbPath(), [&](db::Transaction& t) {
            savePageLayout(t, reportName(), chosen);
            return core::Outcome::done();
        });
        if (!saved.ok()) {
            ui::message(&viewer, saved.message, ui::Icon::Critical);  // the stored paper stays
            return true;
        }
        // Taken over only once it is stored, so a failed save leaves the report on its former
        // paper. It must be set before the rebuild, because run() does not read the page settings
        // again.
        m_pageLayout = chosen;
        rebuildIn(*this, viewer);
        return true;
    }
    return false;
}

}  // namespace print
