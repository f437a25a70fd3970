/*
 * Lays out and previews a printed form with two blocks of goods lines, one before and one after.
 * The constructor gathers texts and page setup, and run() then fits the columns, places the
 * labels, builds bands of texts and rules, and divides the bands into pages. A page is a list of
 * band indexes, which painting and textsOf walk from the top while adding up band heights.
 * Positions are twips from the band's top until paintBand scales them to the device. A changed
 * page setup needs run() again before the viewer refreshes.
 */
#include "documents/ui/AssemblyForm.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPrinterInfo>

#include <cmath>
#include <functional>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "print/CellFit.h"
#include "print/PreviewPaperDialog.h"
#include "print/PreviewWindow.h"
#include "print/PrintGrid.h"
#include "print/ReportLayout.h"
#include "print/ReportSettings.h"
#include "ui/ColumnKind.h"
#include "ui/MessageService.h"

namespace documents {

namespace {
constexpr double kTwipsPerInch = 1440.0;
// The height of one text row in twips, a little under 0.2 inch (283 / 1440).
constexpr int kRow = 283;
// Band heights, twips.
constexpr int kPageHeader = 870, kBeforeHeading = 600, kAfterHeading = 570, kFooter = 300;

// The left edges and widths of the elements the placement does not move.
struct Fixed {
    const char* element;
    int left, width;
};
// In the footer each left edge is the sum of the widths before it: 850, then 850 + 1843 = 2693,
// then 3543, then 5669. A changed width therefore means moving the elements after it. Label14 and
// Label13 stand in the block headings and start at 0 there.
constexpr Fixed kFixed[] = {{"Label14", 0, 1417}, {"Label13", 0, 1559}, {"Label18", 0, 850},
                            {"lblzdr", 850, 1843}, {"Label17", 2693, 850}, {"lbljbr", 3543, 2126},
                            {"Label19", 5669, 1701}};

QFont formFont(double points, bool bold, const QString& face = QStringLiteral("宋体")) {
    return print::printFont(face, points, bold);
}

// Keeps the horizontal part of a column's alignment, with left as the default; paintBand adds the
// vertical centring itself.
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
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        m_pageLayout = print::loadPageLayout(c, reportName());
    } catch (const db::DbError&) {
        // Unreadable: the default page.
    }
    print::InitReportToolbar(*this);
    // The page setup after the standard tools; no contents and no find.
    m_toolbar.insert(m_toolbar.count(), {QStringLiteral("页面设置"), QStringLiteral("页面设置")});
    // The page setup tool was appended at the end, so the indexes of the standard tools have not
    // shifted.
    m_toolbar.tool(0).enabled = false;
    m_toolbar.tool(6).enabled = false;
    // Comes last because the layout needs the texts, the columns and the page setup.
    run();
}

// Measures with the same 10 point font that addCells draws with, so the two must change together.
// Empty cells are left out of the measuring, and a hidden column asks for width 0, which addCells
// later skips.
QVector<int> AssemblyFormReport::fitColumns(const ui::GridSource& g, const ui::GridColumns& cols,
                                            double room) const {
    const print::TwipMetrics m(formFont(10, false));
    QVector<print::ColumnNeed> needs;
    for (int c = 0; c < cols.size(); ++c) {
        QVector<double> widths;
        for (int r = 0; r < g.sourceRowCount(); ++r)
            if (const QString t = g.sourceText(r, c); !t.isEmpty()) widths << m.width(t);
        needs << print::columnNeed(ui::columnKind(cols[c].key), cols[c].hidden ? 0 : qMax(0, cols[c].widthTwips),
                                   widths, print::cellNeed(m, cols[c].caption));
    }
    return print::fitColumnWidths(needs, int(room));
}

FormText AssemblyFormReport::label(const QString& element, double top, Qt::Alignment a, bool bold,
                                   double points) const {
    FormText t;
    t.text = m_texts.value(element);
    t.font = formFont(points, bold, element == QLatin1String("lblzdr") ? QStringLiteral("Arial") : QStringLiteral("宋体"));
    t.alignment = a;
    // The box of the text itself, aligned in its element as the element aligns it; no wider than
    // the page.
    const FormPlacement at = m_placement.value(element);
    const double full = print::TwipMetrics(t.font).width(t.text);
    // The measured width is enlarged by the device rounding allowance and rounded up, so the text
    // is not cut on a device with slightly wider glyphs. When the page width caps the box, the
    // scale shrinks the text to fit.
    const double w = qMin(m_bodyWidth, std::ceil(full * (1 + print::kDeviceRounding)));
    t.scale = print::fitBoxScale(full, w);
    // The box may be narrower or wider than its element and is anchored by the alignment. For an
    // element at 1000 with width 3000 and a box of 1200, right gives 2800, centre gives 1900 and
    // left gives 1000.
    const double left = a & Qt::AlignRight     ? at.left + at.width - w
                        : a & Qt::AlignHCenter ? at.left + (at.width - w) / 2
                                               : at.left;
    t.box = QRectF(left, top, w, kRow);
    return t;
}

// Adds one row of texts to the band, moved where needed so that they fit the body width. Each unit
// lists indexes into the row that belong together, such as a caption and its value. The result is
// the extra height, which the caller must add to whatever stands below and to the band's height.
int AssemblyFormReport::addRow(Band& band, QVector<FormText> row, const QVector<QVector<int>>& units) const {
    QVector<print::LayoutItem> items;
    for (const FormText& t : row) {
        print::LayoutItem it;
        it.left = t.box.left();
        it.top = t.box.top();
        it.width = t.box.width();
        it.height = t.box.height();
        it.font.size = qRound(t.font.pointSizeF());
        items << it;
    }
    // The empty texts take no room.
    QVector<QVector<int>> shown;
    for (const QVector<int>& u : units) {
        QVector<int> v;
        for (int i : u)
            if (!row[i].text.isEmpty() || row[i].fill != FormText::Fill::Text) v << i;
        if (!v.isEmpty()) shown << v;
    }
    const int extra = print::fitTextRow(items, shown, m_bodyWidth);
    for (int i = 0; i < row.size(); ++i) row[i].box.moveTo(items[i].left, items[i].top);
    band.texts << row;
    return extra;
}

// Adds one row of grid cells starting at top and returns how far the tallest cell exceeds a single
// row. Columns of width 0 get no cell, but t.column keeps the source index, so later steps can
// still match cells by column.
int AssemblyFormReport::addCells(Band& band, const ui::GridColumns& cols, const QVector<int>& widths, int top,
                                 bool titles, const std::function<QString(int)>& text,
                                 const std::function<Qt::Alignment(int)>& alignment) const {
    const QFont font = formFont(10, false);
    const print::TwipMetrics m(font);
    // The band may already hold label texts, and the height change at the end must not touch them.
    const int first = int(band.texts.size());
    int left = 0, extra = 0;
    for (int c = 0; c < widths.size(); ++c) {
        const int w = widths[c];
        if (w > 0) {
            FormText t{QRectF(left, top, w, kRow), text(c), {}, font, alignment(c), true};
            t.key = cols.value(c).key;
            t.column = c;
            // Column titles wrap; the lines' cells as their column's kind wants.
            const print::FittedCell fit =
                titles ? print::FittedCell{print::cellLines(m, t.text, w), 1}
                       : print::fitCell(ui::columnKind(t.key), m, t.text, m.width(t.text), w);
            if (fit.lines.size() > 1) t.lines = fit.lines;
            t.scale = fit.scale;
            extra = qMax(extra, print::linesExtra(m, int(t.lines.size())));
            band.texts << t;
        }
        left += w;
    }
    // A second pass is needed because the row's height is known after its last cell. All cells
    // then share it, which keeps them centred on the same line.
    for (int i = first; i < band.texts.size(); ++i) band.texts[i].box.setHeight(kRow + extra);
    return extra;
}

// Each extra height pushes down what follows. If the caption row needs 283 more, the first rule
// and the titles stand at 566 instead of 283; with titles of one line the second rule is at 850,
// and a height of 600 becomes 883.
AssemblyFormReport::Band AssemblyFormReport::heading(const QString& captionElement, const QString& totalElement,
                                                     const ui::GridColumns& cols, const QVector<int>& widths,
                                                     bool ruleAbove, int height) const {
    Band band;
    if (ruleAbove) band.rules << 0;
    int y = addRow(band, {label(captionElement, 0, Qt::AlignLeft, true), label(totalElement, 0, Qt::AlignRight)},
                   {{0}, {1}});
    band.rules << 283 + y;
    y += addCells(band, cols, widths, 283 + y, true, [&](int c) { return cols[c].caption; },
                  [](int) { return Qt::AlignHCenter; });
    band.rules << 567 + y;
    band.height = height + y;
    return band;
}

AssemblyFormReport::Band AssemblyFormReport::lineBand(int block, const ui::GridSource& g, const ui::GridColumns& cols,
                                                      const QVector<int>& widths, int row) const {
    Band band;
    band.height = kRow + addCells(band, cols, widths, 0, false, [&](int c) { return g.sourceText(row, c); },
                                  [&](int c) { return horizontal(cols[c].alignment); });
    // The block number keeps equal column indexes of the two grids apart when run() evens out the
    // number sizes.
    for (FormText& t : band.texts) t.block = block;
    return band;
}

// Rebuilds the whole layout from the current page setup, so it can be called repeatedly. The order
// is binding: the column widths need the body width, the placement needs the print width taken
// from both grids, and each label needs the placement.
void AssemblyFormReport::run() {
    const QRectF page = m_pageLayout.paintRect(QPageLayout::Inch);
    m_bodyWidth = page.width() * kTwipsPerInch;
    m_beforeWidths = fitColumns(m_before, m_beforeCols, m_bodyWidth);
    m_afterWidths = fitColumns(m_after, m_afterCols, m_bodyWidth);
    m_printWidth = qMax(DocPrintTexts::assemblyPrintWidth(m_beforeWidths),
                        DocPrintTexts::assemblyPrintWidth(m_afterWidths));
    m_placement = DocPrintTexts::assemblyFormPlacement(m_printWidth);
    // Inserted after the computed placement, so these fixed values win for an element named in
    // both.
    for (const Fixed& f : kFixed) m_placement.insert(QString::fromLatin1(f.element), {f.left, f.width});

    m_pageHeader = {};
    // From here y collects the extra height of the rows so far, and each later row starts that
    // much lower.
    int y = addRow(m_pageHeader, {label(QStringLiteral("lbltitle"), 0, Qt::AlignHCenter, true, 12)}, {{0}});
    y += addRow(m_pageHeader, {label(QStringLiteral("lbldjh"), 283 + y, Qt::AlignRight)}, {{0}});
    y += addRow(m_pageHeader,
                {label(QStringLiteral("lblckmc"), 567 + y, Qt::AlignLeft), label(QStringLiteral("lblywrq"), 567 + y, Qt::AlignRight)},
                {{0}, {1}});
    m_pageHeader.height = kPageHeader + y;

    m_bands.clear();
    m_bands << heading(QStringLiteral("Label14"), QStringLiteral("fldqhjje"), m_beforeCols, m_beforeWidths, false,
                       kBeforeHeading);
    for (int r = 0; r < m_before.sourceRowCount(); ++r) m_bands << lineBand(0, m_before, m_beforeCols, m_beforeWidths, r);
    m_bands << heading(QStringLiteral("Label13"), QStringLiteral("fldhhjje"), m_afterCols, m_afterWidths, true,
                       kAfterHeading);
    for (int r = 0; r < m_after.sourceRowCount(); ++r) m_bands << lineBand(1, m_after, m_afterCols, m_afterWidths, r);

    // The footer: the maker and the handler each after its caption, the signature caption, and
    // the page indicator as one unit ("n", "/", "m" in their elements).
    Band footer;
    footer.rules << 0;
    QVector<FormText> row;
    for (const char* e : {"Label18", "lblzdr", "Label17", "lbljbr", "Label19"})
        row << label(QString::fromLatin1(e), 0, Qt::AlignLeft);
    const struct { const char* element; Qt::Alignment a; FormText::Fill fill; } indicator[] = {
        {"Field1", Qt::AlignRight, FormText::Fill::PageNumber},
        {"Field2", Qt::AlignHCenter, FormText::Fill::Text},
        {"Field3", Qt::AlignLeft, FormText::Fill::PageCount}};
    for (const auto& f : indicator) {
        const FormPlacement at = m_placement.value(QString::fromLatin1(f.element));
        FormText t = label(QString::fromLatin1(f.element), 0, f.a);
        // The box label() made fits the stored text, but the numbers are filled in at painting, so
        // the indicator takes the full width of its element instead.
        t.box = QRectF(at.left, 0, at.width, kRow);
        t.fill = f.fill;
        row << t;
    }
    // The numbers are positions in row: maker with its caption, handler with its caption, the
    // signature caption, and the three parts of the page indicator.
    y = addRow(footer, row, {{0, 1}, {2, 3}, {4}, {5, 6, 7}});
    footer.height = kFooter + y;
    m_bands << footer;

    m_pages.clear();
    // Even a very small page is given room for the page header, one row and the footer height.
    const int bodyHeight = qMax(m_pageHeader.height + kRow + kFooter, int(page.height() * kTwipsPerInch));
    QVector<int> current;
    int used = m_pageHeader.height;
    for (int i = 0; i < m_bands.size(); ++i) {
        // A band is never split. With a body of 15000, a header of 870 and a heading of 600, 47
        // lines of 283 bring the page to 14771; the next would reach 15054 and starts a new page.
        // The test for an empty page lets a band taller than the body be placed alone instead of
        // producing blank pages.
        if (used + m_bands[i].height > bodyHeight && !current.isEmpty()) {
            m_pages << current;
            current.clear();
            used = m_pageHeader.height;
        }
        current << i;
        used += m_bands[i].height;
    }
    // The footer is the last band, so this page is not empty, and the footer follows the last
    // goods line instead of standing at the foot of each page.
    m_pages << current;

    // The numbers of a column on a page are drawn at one size: that at which the widest fits.
    for (const QVector<int>& bands : std::as_const(m_pages)) {
        QHash<QPair<int, int>, double> least;
        // The first pass finds the smallest scale of each number column on the page and the second
        // applies it: cells at 1.0 and 0.8 are both drawn at 0.8. A band belongs to one page, so
        // the other pages keep their own sizes.
        for (int pass = 0; pass < 2; ++pass)
            for (int i : bands) {
                for (FormText& t : m_bands[i].texts) {
                    if (t.block < 0 || ui::columnKind(t.key) != ui::ColumnKind::Number) continue;
                    const QPair<int, int> column{t.block, t.column};
                    if (pass == 0) least.insert(column, std::min(least.value(column, 1.0), t.scale));
                    else t.scale = least.value(column, 1.0);
                }
            }
    }
}

// Pages are counted from 0 inside and shown from 1. The count is looked up here because it is not
// known while the footer is being built.
QString AssemblyFormReport::shownText(const FormText& t, int page) const {
    switch (t.fill) {
    case FormText::Fill::PageNumber: return QString::number(page + 1);
    case FormText::Fill::PageCount: return QString::number(pageCount());
    case FormText::Fill::Text: break;
    }
    return t.text;
}

// Gives the texts as the page shows them, in twips from the top of the page; a page out of range
// gives an empty list. It works on copies, so the stored bands keep their own positions.
QVector<FormText> AssemblyFormReport::textsOf(int page) const {
    QVector<FormText> out;
    if (page < 0 || page >= m_pages.size()) return out;
    auto add = [&](const Band& band, int top) {
        for (FormText t : band.texts) {
            t.text = shownText(t, page);
            t.box.translate(0, top);
            out << t;
        }
    };
    add(m_pageHeader, 0);
    int top = m_pageHeader.height;
    for (int i : m_pages[page]) {
        add(m_bands[i], top);
        top += m_bands[i].height;
    }
    return out;
}

void AssemblyFormReport::paintBand(QPainter& p, const Band& band, int top, int page) const {
    const QPaintDevice* dev = p.device();
    // Twips become device units through the logical resolution: at 96 dpi a row of 283 is about
    // 18.9 units high.
    const double sx = dev->logicalDpiX() / kTwipsPerInch, sy = dev->logicalDpiY() / kTwipsPerInch;
    for (int y : band.rules)
        p.drawLine(QPointF(0, (top + y) * sy), QPointF(m_printWidth * sx, (top + y) * sy));
    for (const FormText& t : band.texts) {
        const QString text = shownText(t, page);
        if (text.isEmpty() || t.box.width() <= 0) continue;
        p.setFont(t.font);
        const QRectF box(t.box.left() * sx, (top + t.box.top()) * sy, t.box.width() * sx, t.box.height() * sy);
        const int flags = int(t.alignment | Qt::AlignVCenter);
        if (t.cell) print::drawCellText(p, box, print::cellPadding(t.box.width()) * sx, flags, text, t.lines, t.scale);
        else print::drawLine(p, box, flags, text, t.scale);
    }
}

// Advances top exactly as textsOf does, so the two must stay in step. The save and restore keep
// the font changes from reaching the caller's painter.
void AssemblyFormReport::paintPage(QPainter& p, int page) const {
    if (page < 0 || page >= m_pages.size()) return;
    p.save();
    paintBand(p, m_pageHeader, 0, page);
    int top = m_pageHeader.height;
    for (int i : m_pages[page]) {
        paintBand(p, m_bands[i], top, page);
        top += m_bands[i].height;
    }
    p.restore();
}

bool AssemblyFormReport::toolClick(print::ReportViewer& viewer, const print::ReportTool& tool) {
    // False means the tool was not dealt with here; a cancelled dialog still returns true, with
    // the layout unchanged.
    if (tool.caption != QStringLiteral("页面设置")) return false;
    print::PaperDialog dlg(m_pageLayout, &viewer);
    if (ui::execDialog(dlg) != QDialog::Accepted) return true;
    m_pageLayout = dlg.pageLayout();
    // The preview takes the new page; on a failure the stored one stays.
    core::writeInTransaction(session::yearDbPath(), [&](db::Transaction& t) {
        return print::savePageLayout(t, reportName(), m_pageLayout) ? core::Outcome::done()
                                                                     : core::Outcome::refused({});
    });
    // The pages must be rebuilt before the refresh, or the viewer would draw the old layout.
    run();
    viewer.refresh();
    return true;
}

// Returns true once the preview has been shown, whether or not anything was printed. Without lines
// in the first grid it returns false silently, while a missing printer is reported to the user.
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
