/*
 * Works out where each text, data box and line of a printed grid report goes, in twips, without
 * painting. resolvePrintColumns merges the stored print settings with the grid's columns, and
 * ReportLayout::build turns its result and the element table into header, detail and footer
 * sections. The detail step records the amount column, whose right edge is the natural start value
 * for the position completeFooter carries from page to page. Rows of free text go through
 * fitTextRow, which moves or breaks them to stay inside the page. wrapColumnHeads changes the
 * header's height, so it has to run before that height is given to paginate.
 */
#include "print/ReportLayout.h"

#include <algorithm>
#include <cmath>

#include "db/AmountText.h"
#include "print/CellFit.h"
#include "ui/NumberFormat.h"

namespace print {

namespace {

// Returns the first element whose id matches exactly, letter case included, or null. The pointer
// refers into the table and is valid only while the table is not changed.
const ReportElement* findElement(const ElementTable& t, const QString& obj) {
    for (const ReportElement& e : t)
        if (e.obj == obj) return &e;
    return nullptr;
}

[[noreturn]] void missing(const QString& obj) {
    throw LayoutError(("missing element " + obj).toStdString());
}

// For elements a step cannot do without: a missing one throws LayoutError, which ends the current
// build step and is caught in build.
const ReportElement& element(const ElementTable& t, const QString& obj) {
    if (const ReportElement* e = findElement(t, obj)) return *e;
    missing(obj);
}

ReportFont fontOf(const ReportElement& e) { return {e.fontName, e.fontSize, e.fontBold}; }

LayoutItem textBox(const ReportElement& e, ItemKind kind) {
    LayoutItem it;
    it.kind = kind;
    it.name = e.obj;
    it.font = fontOf(e);
    it.alignment = e.alignment;
    it.vAlignment = e.vAlignment;
    return it;
}

LayoutItem line(const ReportElement& e, double x1, double y, double xEnd) {
    LayoutItem it;
    it.kind = ItemKind::Line;
    it.name = e.obj;
    it.left = x1;
    it.top = y;
    it.x2 = xEnd;
    it.y2 = y;
    it.lineWeight = e.lineWeight;
    it.lineStyle = e.lineStyle;
    return it;
}

// Converts Qt flags to the codes used by LayoutItem: 2 centre, 1 right, 0 left. Flags with neither
// centre nor right, such as justify, fall through to 0.
int alignmentOf(Qt::Alignment a) {
    if (a & Qt::AlignHCenter) return 2;
    if (a & Qt::AlignRight) return 1;
    return 0;
}

// The size each line of the fixed texts of `items` is drawn at: smaller where it is wider than
// its box. Grid cells (column heads) are broken to fit their columns instead.
void fitTextSizes(QVector<LayoutItem>& items) {
    for (LayoutItem& it : items) {
        // An empty list means full size, so results of an earlier pass have to go before the item
        // is judged again.
        it.scales.clear();
        if (it.kind == ItemKind::Line || it.column >= 0 || it.text.isEmpty()) continue;
        const TwipMetrics m(printFont(it.font.name, it.font.size, it.font.bold));
        // `lines` is filled only for a text broken into two or more lines; otherwise the whole
        // text is measured as one line.
        const QStringList lines = it.lines.size() > 1 ? it.lines : QStringList{it.text};
        QVector<double> scales;
        bool smaller = false;
        for (const QString& l : lines) {
            scales.append(fitBoxScale(m.width(l), it.width));
            smaller = smaller || scales.last() < 1;
        }
        // Stored only when at least one line shrinks, and then with an entry for every line, so
        // that the indexes of `scales` match those of `lines`.
        if (smaller) it.scales = scales;
    }
}

}  // namespace

// Counts UTF-16 units, each as one full em whatever the glyph: four characters at 9 points give 4
// x 9 x 20 = 720 twips.
int textWidth(const QString& text, int fontSize) { return int(text.size()) * fontSize * 20; }

// Works in three passes over the units: collect their bounds, bring each one inside the page, then
// place them one by one on the lines of the row. Items are changed in place, and the result covers
// only the added lines, so a row that stays on one line returns 0.
int fitTextRow(QVector<LayoutItem>& items, const QVector<QVector<int>>& units, double pageWidth) {
    const double W = pageWidth;
    if (W <= 0) return 0;
    struct Unit {
        QVector<int> items;
        double left = 0, right = 0, em = 0;
        int span = 1;  // lines of the row it takes
    };
    QVector<Unit> us;
    double pitch = 0;
    for (const QVector<int>& u : units) {
        if (u.isEmpty()) continue;
        Unit x;
        x.items = u;
        x.left = items[u.first()].left;
        x.right = x.left;
        for (int i : u) {
            const LayoutItem& it = items[i];
            x.left = std::min(x.left, it.left);
            x.right = std::max(x.right, it.left + it.width);
            x.em = std::max(x.em, it.font.size * 20.0);
            // Taken before any text is broken, so the line distance is the tallest original box
            // and does not grow with a text that takes several lines.
            pitch = std::max(pitch, it.height);
        }
        us.append(x);
    }
    if (us.isEmpty()) return 0;
    // Shifts the items of a unit together and keeps its cached left and right in step, since the
    // placing pass below reads those and not the items.
    auto move = [&](Unit& u, double dx, double dy) {
        for (int i : u.items) {
            LayoutItem& it = items[i];
            it.left += dx;
            it.top += dy;
        }
        u.left += dx;
        u.right += dx;
    };

    // Into the page: a text wider than the page takes its width, on as many lines as its
    // words need there (measured in twips, so that every device breaks it alike); any other
    // moves inside.
    for (Unit& u : us) {
        // Only a unit of one item can be broken; a group such as the page number is merely
        // shifted.
        if (u.right - u.left > W && u.items.size() == 1) {
            LayoutItem& it = items[u.items.first()];
            const QStringList lines =
                it.text.isEmpty() ? QStringList()
                                  : TwipMetrics(printFont(it.font.name, it.font.size, it.font.bold))
                                        .wrap(it.text, W, Breaks::Words);
            // An empty text yields no lines but still takes up one line of the row.
            u.span = std::max(1, int(lines.size()));
            it.lines = u.span > 1 ? lines : QStringList();
            it.width = W;
            // Adds one pitch per extra line: a 220 twip box broken into three lines at a pitch of
            // 220 becomes 660 high.
            it.height += (u.span - 1) * pitch;
            u.right = u.left + W;
        }
        double dx = 0;
        // The right edge is corrected first and the left edge second, so the left edge wins where
        // both cannot hold. With W = 10000, a text at 9500 to 10400 moves by -400 and ends at
        // 10000.
        if (u.right > W) dx = W - u.right;
        if (u.left + dx < 0) dx = -u.left;
        move(u, dx, 0);
    }

    // Apart: in the given order, each text on the first line where it fits, at its place or
    // one em after the texts in its way.
    struct Placed {
        double left, right;
    };
    QVector<QVector<Placed>> placed;  // per line of the row
    int lines = 1;
    for (Unit& u : us) {
        const double width = u.right - u.left;
        // Tries the lines from the top. The search ends because a line on which nothing has been
        // placed yet is accepted without the width test.
        for (int k = 0;; ++k) {
            double left = u.left;
            bool empty = true;
            // A shift can bring the text into the way of another one, also one already passed, so
            // the scan repeats until a full pass moves nothing. Each shift goes to the right,
            // which makes the loop finite.
            for (bool moved = true; moved;) {
                moved = false;
                for (int l = k; l < k + u.span && l < placed.size(); ++l) {
                    for (const Placed& o : placed[l]) {
                        empty = false;
                        // Strict comparisons: texts that merely touch do not overlap and keep
                        // their places.
                        if (left < o.right && o.left < left + width) {
                            left = o.right + u.em;
                            moved = true;
                        }
                    }
                }
            }
            // The next line is tried from the unit's own left again, not from the shifted one.
            // With W = 1000 and a text at 0 to 600, a 300 wide text at 500 with an em of 180 would
            // move to 780 and end at 1080, so it goes one line down and stays at 500.
            if (!empty && left + width > W) continue;
            move(u, left - u.left, k * pitch);
            if (placed.size() < k + u.span) placed.resize(k + u.span);
            // A broken text occupies each line it spans, so later units keep clear of all of them.
            for (int l = k; l < k + u.span; ++l) placed[l].append({u.left, u.right});
            lines = std::max(lines, k + u.span);
            break;
        }
    }
    return int(std::lround((lines - 1) * pitch));
}

// createDetail takes the first printed column accepted here as the amount column. The Latin keys
// match in either letter case.
bool isAmountKey(const QString& key) {
    return key.compare(QLatin1String("bcsk"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("bcfk"), Qt::CaseInsensitive) == 0 ||
           key == QStringLiteral("金额") ||
           key.compare(QLatin1String("je"), Qt::CaseInsensitive) == 0;
}

// Returns the first item of that name, or null. Column heads all carry the id of their common
// element, so a search for it gives the leftmost head. The pointer does not survive changes to
// `items`.
const LayoutItem* ReportSection::find(const QString& name) const {
    for (const LayoutItem& it : items)
        if (it.name == name) return &it;
    return nullptr;
}

// Starts from what the grid shows, lets the stored rows override flag and width, and then collects
// the flagged columns in grid order, whatever the order of the stored rows.
PrintColumns resolvePrintColumns(const ui::GridColumns& columns,
                                 const QVector<GridSetPrintRow>& rows) {
    const int n = int(columns.size());
    QVector<bool> flag(n), rowNumber(n);
    QVector<int> width(n);
    for (int i = 0; i < n; ++i) {
        rowNumber[i] = columns[i].key.compare(QLatin1String("hh"), Qt::CaseInsensitive) == 0;
        flag[i] = !columns[i].hidden && !rowNumber[i];
        width[i] = columns[i].widthTwips;
    }
    PrintColumns out;
    QVector<bool> matched(n);
    for (const GridSetPrintRow& r : rows) {
        const bool signed_ = !r.printSign.isNull();
        // A Null sign gives false here, so a matched stored row switches off even a column that is
        // visible on the grid.
        const bool printed = signed_ && r.printSign.toDouble() != 0;
        const int w = int(std::lround(r.printWidth));
        // The row-number width has to be added here because the final loop leaves that column out.
        // With 500 for row numbers and two printed columns of 1000, P is 2500 while the column
        // boxes cover 2000.
        if (r.cols == 0 || r.key.compare(QLatin1String("hh"), Qt::CaseInsensitive) == 0) {
            if (printed) out.printWidth += w;
            continue;
        }
        int idx = -1;
        // Each grid column is matched once, so when a key occurs twice, the second stored row with
        // it goes to the second such column instead of overwriting the first.
        for (int i = 0; i < n && idx < 0; ++i)
            if (!matched[i] && !rowNumber[i] &&
                columns[i].key.compare(r.key, Qt::CaseInsensitive) == 0)
                idx = i;
        if (idx < 0) continue;  // no such column on the grid
        matched[idx] = true;
        width[idx] = w;
        flag[idx] = printed;
    }
    for (int i = 0; i < n; ++i) {
        if (!flag[i] || rowNumber[i]) continue;
        out.printWidth += width[i];
        // `i` is the index in the full grid, not among the printed columns; items later carry it
        // as `column`.
        out.printed.append({i, columns[i].key, columns[i].caption, width[i], columns[i].alignment});
    }
    return out;
}

void ReportLayout::build(const ElementTable& elements, const PrintColumns& columns,
                         double pageWidth) {
    // Everything a former build left is reset first, since the steps append to their sections and
    // createDetail takes an amount column only while none is set.
    m_pageWidth = pageWidth;
    m_header = {};
    m_detail = {};
    m_footer = {};
    m_p = columns.printWidth;
    m_amountRight = 0;
    m_amountColumn = -1;
    m_xiaojiFontSize = 9;
    // Each step has its own catch, so a missing header element does not cost the report its detail
    // or footer.
    try { createPageHeader(elements, columns); } catch (const LayoutError&) {}
    // Runs even after the header step stopped early. The footer is not sized here because its
    // amounts and page numbers are filled in per page; completeFooter does it.
    fitTextSizes(m_header.items);
    try { createDetail(elements, columns); } catch (const LayoutError&) {}
    try { createPageFooter(elements); } catch (const LayoutError&) {}
}

// H is the bottom of what has been laid out so far, and each block is placed relative to it. The
// section height is written after every block, so it covers the finished blocks if a later element
// is missing. Positions derive from the print width P, while fitTextRow limits texts to the page
// width.
void ReportLayout::createPageHeader(const ElementTable& t, const PrintColumns& c) {
    const double P = m_p;
    int H = 0;

    const ReportElement& bt = element(t, QStringLiteral("PageHeader_bt"));
    if (bt.visible) {
        LayoutItem it = textBox(bt, ItemKind::Label);
        it.text = bt.objName;
        it.width = textWidth(it.text, bt.fontSize) + bt.width;
        it.height = bt.fontSize * 20 + bt.height;
        // Centred on P with `left` as an offset: P = 10000, width 4000 and left 100 give 100 +
        // 3000 = 3100. A title as wide as P or wider starts at 0.
        it.left = P > it.width ? bt.left + (P - it.width) / 2 : 0;
        it.top = bt.top;
        m_header.items.append(it);
        fitTextRow(m_header.items, {{int(m_header.items.size()) - 1}}, m_pageWidth);
        // Read back from the stored item, not from the local copy, because fitTextRow raises the
        // height of a title it breaks.
        H = bt.top + int(m_header.items.last().height);
        m_header.height = H;
    }

    // Two rows of three: fields 1 to 3, then 4 to 6. The second row starts below the first,
    // including any lines the first one gained.
    for (int row = 0; row < 2; ++row) {
        bool started = false;
        int rowEnd = H;
        QVector<QVector<int>> units;  // the row's texts
        auto fit = [&] { return fitTextRow(m_header.items, units, m_pageWidth); };
        auto need = [&](const QString& obj) -> const ReportElement& {
            if (const ReportElement* e = findElement(t, obj)) return *e;
            fit();  // the texts added so far stay, inside the page
            missing(obj);
        };
        for (int i = 1; i <= 3; ++i) {
            const ReportElement& f = need(QStringLiteral("PageHeader_field%1").arg(row * 3 + i));
            if (!f.visible) continue;
            LayoutItem it = textBox(f, ItemKind::Label);
            it.text = f.objName;
            it.width = textWidth(it.text, f.fontSize);
            it.height = f.fontSize * 20 + f.height;
            it.top = f.top + H;
            // The first field starts at its offset, the second is centred on P / 2 and the third
            // ends at P plus its offset. With P = 9000, a width of 720 and offset 0, the second
            // starts at 4500 - 360 = 4140.
            if (i == 1) it.left = f.left;
            else if (i == 2) it.left = P / 2 + f.left - it.width / 2;
            else it.left = P + f.left - it.width;
            // The first visible field alone decides where the row ends; a row without visible
            // fields takes no height.
            if (!started) {
                rowEnd = H + f.top + f.fontSize * 20;
                started = true;
            }
            units.append(QVector<int>{int(m_header.items.size())});
            m_header.items.append(it);
        }
        rowEnd += fit();
        if (started) H = rowEnd;
        m_header.height = H;
    }

    const ReportElement& l1 = element(t, QStringLiteral("PageHeader_Prtline1"));
    if (l1.visible) {
        // The line is inset by x1 at both ends, so its length follows the print width and not the
        // element's stored x2.
        m_header.items.append(line(l1, l1.x1, l1.top + H, P - l1.x1));
        H = l1.top + H;
        m_header.height = H;
    }

    const ReportElement& gh = element(t, QStringLiteral("PageHeader_GridHade"));
    if (gh.visible) {
        // Heads lie edge to edge and are not passed to fitTextRow, so they stay over their columns
        // even beyond the page width.
        double x = gh.left;
        bool started = false;
        int rowEnd = H;
        for (const PrintColumn& col : c.printed) {
            LayoutItem it = textBox(gh, ItemKind::Label);
            it.name = gh.obj;
            it.text = col.caption;
            it.left = x;
            it.top = gh.top + H;
            it.width = col.width;
            it.height = gh.height;
            // A column of 0 or more marks the box as a grid cell: fitTextSizes skips it and
            // wrapColumnHeads picks it up.
            it.column = col.source;
            if (!started) {
                rowEnd = gh.top + H + gh.height;
                started = true;
            }
            x += col.width;
            m_header.items.append(it);
        }
        if (started) H = rowEnd;
        m_header.height = H;
    }

    const ReportElement& l2 = element(t, QStringLiteral("PageHeader_Prtline2"));
    if (l2.visible) {
        m_header.items.append(line(l2, l2.x1, l2.top + H, P - l2.x1));
        H = l2.top + H;
        m_header.height = H;
    }
}

// Lays out a single data row as a pattern; its boxes have no text, only the source column from
// which their value comes.
void ReportLayout::createDetail(const ElementTable& t, const PrintColumns& c) {
    int D = 0;
    const ReportElement& g = element(t, QStringLiteral("Detail_Grid"));
    if (g.visible) {
        double x = 0;
        bool started = false;
        for (const PrintColumn& col : c.printed) {
            LayoutItem it = textBox(g, ItemKind::Field);
            it.alignment = alignmentOf(col.alignment);
            it.height = g.fontSize * 20 + g.height;
            it.width = col.width;
            it.left = x;
            // Half of `top` lies above the text and, as D counts all of it, half below. With top
            // 60, size 9 and height 40, the box is 220 high, starts at 30 and ends at 250 in a row
            // of 280.
            it.top = g.top / 2.0;
            it.column = col.source;
            x += col.width;
            // Only the first amount column counts. `x` has already been advanced, so it is that
            // column's right edge: widths of 1000, 1500 and 1200 with the amount third give 3700.
            if (isAmountKey(col.key) && m_amountColumn < 0) {
                m_amountRight = int(x);
                m_amountColumn = col.source;
                it.name = QStringLiteral("hj");
            } else {
                it.name = QStringLiteral("col%1").arg(col.source);
            }
            if (!started) {
                D = int(it.height) + g.top;
                started = true;
            }
            m_detail.items.append(it);
        }
        m_detail.height = D;
    }

    const ReportElement& gl = element(t, QStringLiteral("Detail_GridLine"));
    if (gl.visible) {
        // Drawn in the middle of its own gap: the row grows by the full `top`, and the line sits
        // at half of it.
        m_detail.items.append(line(gl, gl.x1, gl.top / 2.0 + D, m_p - gl.x1));
        D = gl.top + D;
        m_detail.height = D;
    }
}

// F is the running bottom, as H is in the header. The subtotal boxes are only prepared here; their
// texts, widths and final places depend on the page and come from completeFooter.
void ReportLayout::createPageFooter(const ElementTable& t) {
    const double P = m_p;
    int F = 0;

    const ReportElement& l1 = element(t, QStringLiteral("PageFooter_prtline1"));
    if (l1.visible) {
        m_footer.items.append(line(l1, l1.x1, l1.top, P - l1.x1));
        F = l1.top;
        m_footer.height = F;
    }

    const ReportElement& xj = element(t, QStringLiteral("PageFooter_xiaoji"));
    if (xj.visible) {
        // Kept because completeFooter no longer has the element table but sizes the three boxes by
        // this font size.
        m_xiaojiFontSize = xj.fontSize;
        const int h = xj.fontSize * 20 + xj.height;
        // The order matters: completeFooter walks the items in it, and the total (zj) is placed
        // from the right end that the subtotal (xj) has just set.
        for (const char* name : {"xj", "xjdx", "zj"}) {
            LayoutItem it = textBox(xj, ItemKind::Field);
            it.name = QString::fromLatin1(name);
            it.height = h;
            it.top = xj.top + F;
            if (it.name == QLatin1String("xjdx")) it.left = xj.left;
            m_footer.items.append(it);
        }
        F = F + xj.top + h;
        m_footer.height = F;
    }

    const ReportElement& l2 = element(t, QStringLiteral("PageFooter_prtline2"));
    if (l2.visible) {
        m_footer.items.append(line(l2, l2.x1, l2.top + F, P - l2.x1));
        F = l2.top + F;
        m_footer.height = F;
    }

    bool started = false;
    int rowEnd = F;
    QVector<QVector<int>> units;  // the row's texts, the page number last
    auto fit = [&] { return fitTextRow(m_footer.items, units, m_pageWidth); };
    auto need = [&](const QString& obj) -> const ReportElement& {
        if (const ReportElement* e = findElement(t, obj)) return *e;
        fit();  // the texts added so far stay, inside the page
        missing(obj);
    };
    for (int i = 1; i <= 3; ++i) {
        const ReportElement& f = need(QStringLiteral("PageFooter_field%1").arg(i));
        if (!f.visible) continue;
        LayoutItem it = textBox(f, ItemKind::Label);
        it.text = f.objName;
        it.width = textWidth(it.text, f.fontSize);
        it.height = f.fontSize * 20 + f.height;
        it.top = f.top + F;
        // The fields start at 0, a quarter and half of P plus their offsets, which leaves the
        // right part to the page number: 0, 2400 and 4800 for P = 9600.
        it.left = f.left + (i == 1 ? 0 : i == 2 ? P / 4 : P / 2);
        if (!started) {
            rowEnd = F + f.top + f.fontSize * 20;
            started = true;
        }
        units.append(QVector<int>{int(m_footer.items.size())});
        m_footer.items.append(it);
    }

    const ReportElement& pn = need(QStringLiteral("PageFooter_field4"));
    if (pn.visible) {
        const int s = pn.fontSize * 20;
        // Built from right to left, ending at P. At 9 points an em is 180, so the count takes 540,
        // the slash 180 and the page 540, together the last 1260 twips. The page number is
        // right-aligned and the count left-aligned so that both sit close to the slash.
        LayoutItem count = textBox(pn, ItemKind::Field);
        count.name = QStringLiteral("pageCount");
        count.alignment = 0;
        count.width = 3 * s;
        count.height = s + pn.height;
        count.top = pn.top + F;
        count.left = P - count.width;
        LayoutItem slash = count;
        slash.name = QStringLiteral("slash");
        slash.kind = ItemKind::Label;
        slash.text = QStringLiteral("/");
        slash.alignment = 1;
        slash.width = s;
        slash.left = count.left - slash.width;
        LayoutItem page = count;
        page.name = QStringLiteral("pageNumber");
        page.alignment = 1;
        page.left = slash.left - page.width;
        const int first = int(m_footer.items.size());
        m_footer.items.append(count);
        m_footer.items.append(slash);
        m_footer.items.append(page);
        // One unit for all three boxes, so that they shift or change line together.
        units.append(QVector<int>{first, first + 1, first + 2});
    }
    const int extra = fit();

    m_footer.height = started ? rowEnd + extra : F;
}

// Works on a copy of the footer items, so one layout serves all pages. Only `e` carries over
// between calls, which is why pages have to be completed in order.
QVector<LayoutItem> ReportLayout::completeFooter(const FooterValues& v, double& e,
                                                 int decimals, int* extraHeight) const {
    if (extraHeight) *extraHeight = 0;
    QVector<LayoutItem> items = m_footer.items;
    const bool amounts = m_amountColumn >= 0;
    const QString sub = amounts ? ui::formatNumber(v.subtotal, decimals) : QString();
    const QString total = amounts ? ui::formatNumber(v.total, decimals) : QString();
    const double P = m_p;
    for (LayoutItem& it : items) {
        if (it.name == QLatin1String("xj")) {
            it.text = QStringLiteral("小计：") + sub;
            it.width = textWidth(it.text, m_xiaojiFontSize);
            // The subtotal ends at `e`, under the amount column. When `e` is 0 it starts at three
            // fifths of P instead, and its right end is kept for the next page: with P = 10000 and
            // a width of 540 it starts at 6000 and `e` becomes 6540.
            it.left = e != 0 ? e - it.width : P * 3 / 5;
            e = it.left + it.width;
        } else if (it.name == QLatin1String("xjdx")) {
            // Converted from the formatted subtotal and not from the raw value, so the words agree
            // with the rounded digits printed beside them.
            it.text = QStringLiteral("本页小计(大写):") +
                      (amounts ? db::AmountToDx(ui::parseNumber(sub).value_or(0)) : QString());
            it.width = textWidth(it.text, m_xiaojiFontSize);
        } else if (it.name == QLatin1String("zj")) {
            it.text = QStringLiteral("总计：") + total;
            it.width = textWidth(it.text, m_xiaojiFontSize);
            // The total follows the subtotal directly. Where it would pass P, it goes to the left:
            // with P = 10000, e = 9500 and a width of 900 it starts at 7700 and ends at 8600, just
            // where a subtotal of the same width begins.
            it.left = (e + it.width > P || e == P) ? e - 2 * it.width : e;
        } else if (it.name == QLatin1String("pageNumber")) {
            // The box keeps the width of three em given in createPageFooter; a number wider than
            // that is drawn smaller by fitTextSizes.
            it.text = QString::number(v.page);
        } else if (it.name == QLatin1String("pageCount")) {
            it.text = QString::number(v.pages);
        }
    }

    // The subtotal group as one row of texts; what lies below it moves down by its added lines.
    // The subtotal keeps its place at the amount column first, then the total, then the
    // capitals.
    QVector<QVector<int>> units;
    for (const char* name : {"xj", "zj", "xjdx"})
        for (int i = 0; i < items.size(); ++i)
            if (items[i].kind != ItemKind::Line && items[i].name == QLatin1String(name))
                units.append(QVector<int>{i});
    // Without a page width or a subtotal group nothing moves and the extra height stays 0, but the
    // texts still need their sizes.
    if (units.isEmpty() || m_pageWidth <= 0) {
        fitTextSizes(items);
        return items;
    }
    // Has to be read before fitTextRow, which may move the first box of the group to a lower line.
    const double rowTop = items[units.first().first()].top;
    QVector<bool> inRow(items.size());
    for (const QVector<int>& u : units) inRow[u.first()] = true;
    const int extra = fitTextRow(items, units, m_pageWidth);
    if (extra > 0) {
        for (int i = 0; i < items.size(); ++i) {
            // The group's own boxes were already placed by fitTextRow and must not move twice;
            // what lies level with or above the group stays.
            if (inRow[i] || items[i].top <= rowTop) continue;
            items[i].top += extra;
            if (items[i].kind == ItemKind::Line) items[i].y2 += extra;
        }
    }
    if (extraHeight) *extraHeight = extra;
    // Comes last because fitTextRow can change the width and lines of a text, and the sizes are
    // measured against those.
    fitTextSizes(items);
    return items;
}

// Finds the head with the most lines and gives every head that height, so their lower edges stay
// level. Call it once after build: heights and positions are added to, so a second call would add
// them again.
void ReportLayout::wrapColumnHeads(const TwipMetrics& metrics) {
    int most = 1;
    double headTop = -1;
    for (LayoutItem& it : m_header.items) {
        if (it.kind != ItemKind::Label || it.column < 0) continue;
        headTop = it.top;
        const QStringList lines = cellLines(metrics, it.text, it.width);
        if (lines.size() > 1) it.lines = lines;
        most = std::max(most, int(lines.size()));
    }
    const int extra = linesExtra(metrics, most);
    if (extra <= 0) return;
    for (LayoutItem& it : m_header.items) {
        if (it.kind == ItemKind::Label && it.column >= 0) {
            it.height += extra;
        } else if (it.top > headTop) {
            // Whatever starts below the heads moves down; a line has to move with both ends or it
            // would slant.
            it.top += extra;
            if (it.kind == ItemKind::Line) it.y2 += extra;
        }
    }
    m_header.height += extra;
}

// Uses one of two ways: with extra row heights the rows are added up one by one, otherwise a fixed
// number per page is computed by division.
QVector<PageRange> paginate(int bodyHeight, int headerHeight, int footerHeight, int detailHeight,
                            int rows, const QHash<int, int>& rowExtra) {
    QVector<PageRange> pages;
    if (!rowExtra.isEmpty() && detailHeight > 0 && rows > 0) {
        const int room = bodyHeight - headerHeight - footerHeight;
        for (int first = 0; first < rows;) {
            int used = 0, count = 0;
            while (first + count < rows) {
                const int h = detailHeight + rowExtra.value(first + count);
                // The first row of a page is taken even when it is taller than the room, otherwise
                // the loop would never advance. With room 1000, a row height of 300 and 200 extra
                // on the second row, two rows use 800 and the third would reach 1100, so it starts
                // the next page.
                if (count > 0 && used + h > room) break;
                used += h;
                ++count;
            }
            pages.append({first, count});
            first += count;
        }
        return pages;
    }
    int perPage = rows;
    // Rounds down to whole rows: (10000 - 2000 - 1000) / 300 gives 23. At least 1, as a step of 0
    // would keep the loop below from advancing.
    if (detailHeight > 0)
        perPage = std::max(1, (bodyHeight - headerHeight - footerHeight) / detailHeight);
    // A report without rows still gets one page, with a count of 0, so that header and footer have
    // a place.
    if (rows <= 0 || perPage <= 0) {
        pages.append({0, 0});
        return pages;
    }
    // The last page takes the remainder: 50 rows at 23 per page give 23, 23 and 4.
    for (int first = 0; first < rows; first += perPage)
        pages.append({first, std::min(perPage, rows - first)});
    return pages;
}

}  // namespace print
