/*
 * Pins the arithmetic of the report layout with hand-computed numbers: where header, detail and
 * footer boxes land, how rows split into pages, and how column widths and cell texts are fitted.
 * Most layout tests start from the same small element table and column set, change one thing,
 * build a ReportLayout and compare boxes by name; the footer tests then call completeFooter for a
 * page's totals. Lengths are twips, so a 10-point character counts 200 and a 5-point one 100 in
 * the expected text widths. Builds given a page width are also checked for texts that leave the
 * page or overlap, while builds without one keep the plain placement even where texts collide. The
 * fitting tests need no layout and call the width, wrapping and scaling functions directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "db/AmountText.h"
#include "print/CellFit.h"
#include "print/ReportLayout.h"
#include "support/QtPrint.h"

using namespace print;

namespace {

// Sets only what the tests vary; a test that needs left, width or x1 assigns it afterwards. The
// expected boxes take the font size times 20 per character plus the element's height as padding,
// so a 10-point text of height 30 gives a box 230 high.
ReportElement el(const char* obj, const char* text, int top, int height, int fontSize = 10) {
    ReportElement e;
    e.obj = QString::fromLatin1(obj);
    // Object names are plain ASCII, but the texts are Chinese literals and must be read as UTF-8,
    // or each character would count as several and widen its box.
    e.objName = QString::fromUtf8(text);
    e.visible = true;
    e.top = top;
    e.height = height;
    e.fontSize = fontSize;
    e.fontName = QStringLiteral("宋体");
    return e;
}

// Every element visible, with small numbers that are easy to follow.
ElementTable baseElements() {
    // The expected positions stack these values downwards. The title takes 100 + 200 + 50 = 350;
    // each field row adds its top of 20 and 200 of text, reaching 570 and 790; the line sits 10
    // lower at 800, the column headers start at 840 and end at 1140. Changing a top or height here
    // shifts the expected numbers of nearly every layout test.
    ElementTable t;
    t << el("PageHeader_bt", "标题", 100, 50);
    const char* fields[] = {"甲", "乙", "丙", "丁", "戊", "己"};
    // Six fields make two rows of three: left, centred and right. A row's boxes are 230 high but
    // the next row starts only 220 lower, at 590 after 370, so neighbouring rows overlap by 10.
    for (int i = 0; i < 6; ++i)
        t << el(QStringLiteral("PageHeader_field%1").arg(i + 1).toLatin1().constData(), fields[i],
                20, 30);
    ReportElement l1 = el("PageHeader_Prtline1", "页头_线1", 10, 0);
    l1.x1 = 30;
    t << l1 << el("PageHeader_GridHade", "", 40, 300) << el("PageHeader_Prtline2", "", 0, 0)
      << el("Detail_Grid", "", 60, 40) << el("Detail_GridLine", "", 20, 0)
      << el("PageFooter_prtline1", "", 10, 0) << el("PageFooter_xiaoji", "小计", 20, 40)
      << el("PageFooter_prtline2", "", 10, 0) << el("PageFooter_field1", "制单人：王", 20, 30)
      << el("PageFooter_field2", "经办人", 20, 30) << el("PageFooter_field3", "签字", 20, 30)
      << el("PageFooter_field4", "第1页", 20, 40);
    return t;
}

// Returns a reference into the table so that a case can edit the element in place; it is valid
// only until the table is changed in size. An unknown name throws, so a misspelt name fails the
// test instead of leaving the table unedited.
ReportElement& find(ElementTable& t, const char* obj) {
    for (ReportElement& e : t)
        if (e.obj == QLatin1String(obj)) return e;
    throw std::runtime_error(obj);
}

// Removes the element altogether, which the layout treats differently from visible = false:
// without its title the page header comes out empty, whereas hidden fields only drop their own
// row.
void drop(ElementTable& t, const char* obj) {
    t.removeIf([&](const ReportElement& e) { return e.obj == QLatin1String(obj); });
}

PrintColumns baseColumns() {
    PrintColumns c;
    // The first number is the column's index in the grid, not its place in this list. Index 3 is
    // skipped on purpose: the amount column is third here but must be reported as column 4.
    c.printed = {{1, "spbh", "编号", 1000, Qt::AlignLeft},
                 {2, "spmc", "名称", 1200, Qt::AlignHCenter},
                 {4, "je", "金额", 800, Qt::AlignRight}};
    // Kept as a separate value, equal here to 1000 + 1200 + 800. Tests change it alone to model a
    // print width that differs from the sum of the printed columns.
    c.printWidth = 3000;
    return c;
}

// Finds the nth item of a name, counting from 0; the counter drops only on a name match because
// the && stops earlier. Repeated names occur for the column headers, which all share
// PageHeader_GridHade. The pointer refers into the section, so the layout must outlive it and must
// not be rebuilt meanwhile.
const LayoutItem* item(const ReportSection& s, const QString& name, int nth = 0) {
    for (const LayoutItem& it : s.items)
        if (it.name == name && nth-- == 0) return &it;
    return nullptr;
}

// One expected item. A text box with width 0 has its width left unchecked in the first table test,
// which is how the capitals' box is listed there.
struct Box {
    char section;  // 'h', 'd' or 'f'
    const char* name;
    int nth;
    double left, top, width, height;  // for lines: x1, y, x2, (unused)
};

struct LayoutCase {
    const char* what;
    std::function<void(ElementTable&, PrintColumns&)> change;
    // Expected heights of page header, detail and page footer, then the print width. All four are
    // compared in each case, so a change that should touch only one section also proves that the
    // others stayed put.
    int H, D, F, P;
    std::vector<Box> boxes;
    int headerItems = -1;  // -1: not checked
    int detailItems = -1;
};

}  // namespace

TEST(ReportLayout, SectionsAreBuiltAsTheElementsAndColumnsSay) {
    const std::vector<LayoutCase> cases = {
        {"every element visible", [](ElementTable&, PrintColumns&) {}, 1140, 320, 500, 3000,
         {{'h', "PageHeader_bt", 0, 1300, 100, 400, 250},
          {'h', "PageHeader_field1", 0, 0, 370, 200, 230},
          {'h', "PageHeader_field2", 0, 1400, 370, 200, 230},
          {'h', "PageHeader_field3", 0, 2800, 370, 200, 230},
          {'h', "PageHeader_field4", 0, 0, 590, 200, 230},
          {'h', "PageHeader_field6", 0, 2800, 590, 200, 230},
          {'h', "PageHeader_Prtline1", 0, 30, 800, 2970, 0},
          {'h', "PageHeader_GridHade", 0, 0, 840, 1000, 300},
          {'h', "PageHeader_GridHade", 2, 2200, 840, 800, 300},
          {'h', "PageHeader_Prtline2", 0, 0, 1140, 3000, 0},
          {'d', "col1", 0, 0, 30, 1000, 240},
          {'d', "col2", 0, 1000, 30, 1200, 240},
          {'d', "hj", 0, 2200, 30, 800, 240},
          {'d', "Detail_GridLine", 0, 0, 310, 3000, 0},
          {'f', "PageFooter_prtline1", 0, 0, 10, 3000, 0},
          {'f', "xjdx", 0, 0, 30, 0, 240},
          {'f', "PageFooter_prtline2", 0, 0, 280, 3000, 0},
          {'f', "PageFooter_field1", 0, 0, 300, 1000, 230},
          {'f', "PageFooter_field2", 0, 750, 300, 600, 230},
          {'f', "PageFooter_field3", 0, 1500, 300, 400, 230},
          {'f', "pageCount", 0, 2400, 300, 600, 240},
          {'f', "slash", 0, 2200, 300, 200, 240},
          {'f', "pageNumber", 0, 1600, 300, 600, 240}}},
        {"a title wider than P starts at 0",
         [](ElementTable& t, PrintColumns&) { find(t, "PageHeader_bt").objName = QString(20, QChar(0x5E93)); },
         1140, 320, 500, 3000, {{'h', "PageHeader_bt", 0, 0, 100, 4000, 250}}},
        {"the title's Width widens its box and Left shifts it",
         [](ElementTable& t, PrintColumns&) {
             // Width adds to the text's 400, giving 600; centring gives (3000 - 600) / 2 = 1200,
             // and Left then moves the box to 1300. That this equals the unchanged title's left
             // edge is a coincidence of the numbers.
             find(t, "PageHeader_bt").width = 200;
             find(t, "PageHeader_bt").left = 100;
         },
         1140, 320, 500, 3000, {{'h', "PageHeader_bt", 0, 1300, 100, 600, 250}}},
        {"no printed column: P is 0, centred texts sit on Left, lines run to -x1",
         [](ElementTable&, PrintColumns& c) { c = PrintColumns(); },
         800, 20, 500, 0,
         {{'h', "PageHeader_bt", 0, 0, 100, 400, 250},
          {'h', "PageHeader_field2", 0, -100, 370, 200, 230},
          {'h', "PageHeader_field3", 0, -200, 370, 200, 230},
          {'h', "PageHeader_Prtline1", 0, 30, 800, -30, 0},
          {'d', "Detail_GridLine", 0, 0, 10, 0, 0}},
         -1, 1},
        {"a flagged row-number column widens P",
         [](ElementTable&, PrintColumns& c) { c.printWidth += 500; },
         1140, 320, 500, 3500,
         {{'h', "PageHeader_bt", 0, 1550, 100, 400, 250},
          {'h', "PageHeader_field3", 0, 3300, 370, 200, 230},
          {'h', "PageHeader_GridHade", 0, 0, 840, 1000, 300},
          {'f', "pageCount", 0, 2900, 300, 600, 240}}},
        {"the column-header row starts at its Left, the detail at 0",
         [](ElementTable& t, PrintColumns&) { find(t, "PageHeader_GridHade").left = 200; },
         1140, 320, 500, 3000,
         {{'h', "PageHeader_GridHade", 0, 200, 840, 1000, 300},
          {'d', "col1", 0, 0, 30, 1000, 240}}},
        {"hidden footer texts: the footer ends above the page number",
         [](ElementTable& t, PrintColumns&) {
             // With no visible footer text the height stops at the second line, y 280, although
             // the page number is still placed at 300. The page number's box therefore lies below
             // the reported footer height.
             for (const char* f : {"PageFooter_field1", "PageFooter_field2", "PageFooter_field3"})
                 find(t, f).visible = false;
         },
         1140, 320, 280, 3000, {{'f', "pageNumber", 0, 1600, 300, 600, 240}}},
        {"a missing title leaves the whole page header empty",
         [](ElementTable& t, PrintColumns&) { drop(t, "PageHeader_bt"); },
         0, 320, 500, 3000, {{'d', "hj", 0, 2200, 30, 800, 240}}, 0},
        {"a missing row line drops only the line",
         [](ElementTable& t, PrintColumns&) { drop(t, "Detail_GridLine"); },
         1140, 300, 500, 3000, {{'f', "PageFooter_field1", 0, 0, 300, 1000, 230}}, -1, 3},
        {"a hidden row line keeps the row at its boxes' height",
         [](ElementTable& t, PrintColumns&) { find(t, "Detail_GridLine").visible = false; },
         1140, 300, 500, 3000, {}, -1, 3},
        {"a header row without visible text leaves H as it was",
         [](ElementTable& t, PrintColumns&) {
             // Hiding the whole first row takes out its 220, so the second row moves up from 590
             // to 370, the line from 800 to 580 and the header height from 1140 to 920.
             for (const char* f : {"PageHeader_field1", "PageHeader_field2", "PageHeader_field3"})
                 find(t, f).visible = false;
         },
         920, 320, 500, 3000,
         {{'h', "PageHeader_field4", 0, 0, 370, 200, 230},
          {'h', "PageHeader_Prtline1", 0, 30, 580, 2970, 0}}},
    };

    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own fresh copies, so no edit leaks into the next case.
        ElementTable t = baseElements();
        PrintColumns cols = baseColumns();
        c.change(t, cols);
        ReportLayout l;
        // Built without a page width, so texts keep their plain places even where they overlap:
        // the first footer text spans 0 to 1000 while the second starts at P / 4 = 750.
        l.build(t, cols);
        EXPECT_EQ(l.pageHeader().height, c.H);
        EXPECT_EQ(l.detail().height, c.D);
        EXPECT_EQ(l.pageFooter().height, c.F);
        EXPECT_EQ(l.printWidth(), c.P);
        if (c.headerItems >= 0) { EXPECT_EQ(l.pageHeader().items.size(), c.headerItems); }
        if (c.detailItems >= 0) { EXPECT_EQ(l.detail().items.size(), c.detailItems); }
        for (const Box& b : c.boxes) {
            SCOPED_TRACE(b.name);
            const ReportSection& s = b.section == 'h' ? l.pageHeader()
                                     : b.section == 'd' ? l.detail() : l.pageFooter();
            const LayoutItem* it = item(s, QString::fromLatin1(b.name), b.nth);
            ASSERT_NE(it, nullptr);
            EXPECT_DOUBLE_EQ(it->left, b.left);
            EXPECT_DOUBLE_EQ(it->top, b.top);
            // A line has no box: its expected right end is held in the width field, and its end
            // must lie at the same height as its start.
            if (it->kind == ItemKind::Line) {
                EXPECT_DOUBLE_EQ(it->x2, b.width);
                EXPECT_DOUBLE_EQ(it->y2, b.top);
            } else {
                if (b.width > 0) { EXPECT_DOUBLE_EQ(it->width, b.width); }
                EXPECT_DOUBLE_EQ(it->height, b.height);
            }
        }
    }
}

// Grid alignments turn into the report's own codes: left is 0, right is 1 and centred is 2. Column
// headers don't follow the grid: the second one stays at 0 although its column is centred. The
// amount column's detail box is named hj instead of col plus a number, so code that looks boxes up
// by name must handle it apart.
TEST(ReportLayout, DetailBoxesFollowTheGridColumnsAlignmentAndFindTheAmountColumn) {
    ReportLayout l;
    l.build(baseElements(), baseColumns());
    const LayoutItem* headers = item(l.pageHeader(), "PageHeader_GridHade", 1);
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(headers->text, QString("名称"));
    EXPECT_EQ(headers->alignment, 0);  // the element's own alignment
    EXPECT_EQ(item(l.detail(), "col1")->alignment, 0);
    EXPECT_EQ(item(l.detail(), "col2")->alignment, 2);
    EXPECT_EQ(item(l.detail(), "hj")->alignment, 1);
    EXPECT_EQ(item(l.detail(), "hj")->column, 4);
    EXPECT_EQ(l.amountColumn(), 4);
    // The right edge of the amount column, 1000 + 1200 + 800; the footer subtotals are aligned to
    // it.
    EXPECT_EQ(l.amountRight(), 3000);
    for (const char* key : {"bcsk", "bcfk", "金额", "je"}) EXPECT_TRUE(isAmountKey(QString::fromUtf8(key))) << key;
    EXPECT_FALSE(isAmountKey("dj"));
}

TEST(ReportLayout, FooterSubtotalsArePlacedPageByPage) {
    // Expected texts and left edges of subtotal (xj) and total (zj) on one page. Widths aren't
    // listed since they follow from the text at 100 per character.
    struct Page { double sub, total; const char* xj; double xjLeft; const char* zj; double zjLeft; };
    struct Case {
        const char* what;
        PrintColumns cols;
        int decimals;
        std::vector<Page> pages;
    };
    PrintColumns middle;  // amount column ends at 2600 of 3000
    middle.printed = {{1, "spbh", "编号", 1000, Qt::AlignLeft}, {4, "je", "金额", 1600, Qt::AlignRight},
                      {2, "spmc", "名称", 400, Qt::AlignLeft}};
    middle.printWidth = 3000;
    PrintColumns noAmount;
    noAmount.printed = {{1, "spbh", "编号", 1000, Qt::AlignLeft}, {2, "spmc", "名称", 1200, Qt::AlignLeft}};
    noAmount.printWidth = 2200;
    // Worked for the first page: 小计：12.00 has 8 characters, 800 wide, so it starts at 2600 - 800 =
    // 1800 and the total at 1800 - 800 = 1000. On the second page both texts have 11 characters,
    // giving 1500 and 400. Without an amount column the subtotal starts at 2200 * 3 / 5 = 1320 and
    // the bare three-character label puts the total behind it at 1620.
    const std::vector<Case> cases = {
        {"the subtotal ends at the amount column, the total beside or left of it", middle, 2,
         {{12, 12, "小计：12.00", 1800, "总计：12.00", 1000},
          {1234.5, 1246.5, "小计：1,234.50", 1500, "总计：1,246.50", 400}}},
        {"without an amount column the first subtotal starts at three fifths of P", noAmount, 2,
         {{0, 0, "小计：", 1320, "总计：", 1620}, {0, 0, "小计：", 1320, "总计：", 1620}}},
        {"no amount decimals: the totals end in a point", middle, 0,
         {{12, 12, "小计：12.", 2000, "总计：12.", 1400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementTable t = baseElements();
        // Five points make a character 100 wide, so left edges can be worked out by counting
        // characters. It must be set before build, which takes the font size from the table.
        find(t, "PageFooter_xiaoji").fontSize = 5;
        ReportLayout l;
        l.build(t, c.cols);
        // Declared outside the page loop so that one variable serves all pages in order, starting
        // at the amount column's right edge.
        double e = l.amountRight();
        for (int p = 0; p < int(c.pages.size()); ++p) {
            const Page& pg = c.pages[p];
            const QVector<LayoutItem> items =
                l.completeFooter({p + 1, int(c.pages.size()), pg.sub, pg.total}, e, c.decimals);
            // Returns a copy, or an empty item when the name is absent, so a lost text shows up as
            // a failed comparison rather than a null pointer.
            auto get = [&](const char* n) {
                for (const LayoutItem& it : items)
                    if (it.name == QLatin1String(n)) return it;
                return LayoutItem();
            };
            EXPECT_EQ(get("xj").text, QString::fromUtf8(pg.xj));
            EXPECT_DOUBLE_EQ(get("xj").left, pg.xjLeft);
            EXPECT_DOUBLE_EQ(get("xj").width, get("xj").text.size() * 100.0);
            EXPECT_EQ(get("zj").text, QString::fromUtf8(pg.zj));
            EXPECT_DOUBLE_EQ(get("zj").left, pg.zjLeft);
            // The amount in capitals is written only when there is an amount column; otherwise the
            // caption stands alone.
            const QString capitals = l.amountColumn() >= 0 ? db::AmountToDx(pg.sub) : QString();
            EXPECT_EQ(get("xjdx").text, QStringLiteral("本页小计(大写):") + capitals);
            EXPECT_EQ(get("pageNumber").text, QString::number(p + 1));
            EXPECT_EQ(get("pageCount").text, QString::number(c.pages.size()));
        }
    }
}

// Rows are matched to grid columns by key, ignoring case (SPBH finds spbh). A flag decides over
// the grid's own visibility, so the hidden ggxh is printed when flagged; a column with no row
// falls back to whether it is shown. The row-number column hh is never among the printed ones, yet
// its width adds to the print width when it is flagged.
TEST(ReportLayout, PrintColumnsComeFromTheStoredLayoutByKey) {
    ui::GridColumns grid = {{"hh", "", 400, Qt::AlignCenter, false},
                            {"spbh", "编号", 1100, Qt::AlignLeft, false},
                            {"spmc", "名称", 1300, Qt::AlignLeft, false},
                            {"ggxh", "规格", 900, Qt::AlignLeft, true},
                            {"je", "金额", 900, Qt::AlignRight, false},
                            {"bz", "备注", 1500, Qt::AlignLeft, false}};
    struct Case {
        const char* what;
        QVector<GridSetPrintRow> rows;
        QStringList printed;
        QVector<int> widths;
        int P;
    };
    // A null flag isn't the same as having no row: je with a null flag is left out, while bz
    // without a row is printed at its grid width of 1500.
    const QVariant yes(1), no(0), null;
    const std::vector<Case> cases = {
        {"flags and widths of the layout; no row: printed when shown",
         {{0, "hh", yes, 500}, {1, "spbh", yes, 1000}, {2, "spmc", no, 1200},
          {3, "ggxh", yes, 800}, {4, "je", null, 900}},
         {"spbh", "ggxh", "bz"}, {1000, 800, 1500}, 500 + 1000 + 800 + 1500},
        {"no stored layout: the shown columns at their screen widths", {},
         {"spbh", "spmc", "je", "bz"}, {1100, 1300, 900, 1500}, 1100 + 1300 + 900 + 1500},
        {"layout rows without a grid column change nothing",
         {{1, "spbh", no, 1000}, {2, "spmc", no, 0}, {3, "ggxh", no, 0}, {4, "je", no, 0},
          {5, "bz", no, 0}, {6, "xxx", yes, 5000}},
         {}, {}, 0},
        {"an unflagged row-number column does not widen P",
         {{0, "hh", no, 700}, {1, "SPBH", yes, 1000}, {2, "spmc", no, 0}, {4, "je", no, 0},
          {5, "bz", no, 0}},
         {"spbh"}, {1000}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintColumns pc = resolvePrintColumns(grid, c.rows);
        QStringList keys;
        QVector<int> widths;
        for (const PrintColumn& p : pc.printed) {
            keys << p.key;
            widths << p.width;
        }
        EXPECT_EQ(keys, c.printed);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(pc.printWidth, c.P);
    }
}

// The arguments are page height, header, footer, row height and row count. Of 10000 there remain
// 8000, which hold 26 rows of 300. The edges matter as much: no rows still give one empty page, a
// row height of 0 puts all rows on one page, and header and footer larger than the page still
// leave one row per page, so paging always moves on.
TEST(ReportLayout, RowsArePaginatedBetweenHeaderAndFooter) {
    struct Case { int body, h, f, d, rows; QVector<int> counts; };
    const Case cases[] = {
        {10000, 1000, 1000, 300, 100, {26, 26, 26, 22}},
        {10000, 1000, 1000, 300, 26, {26}},
        {10000, 1000, 1000, 300, 27, {26, 1}},
        {10000, 1000, 1000, 300, 0, {0}},
        {10000, 1000, 1000, 0, 500, {500}},
        {1000, 800, 800, 300, 3, {1, 1, 1}},
    };
    // Rows taller by wrapped texts take their height; a row taller than the page gets a page.
    const QHash<int, int> taller{{1, 600}, {5, 300}, {8, 9000}};
    // The hash gives extra height by zero-based row, added to the common 300. In the 12-row case
    // rows 0 to 7 need 8 * 300 + 600 + 300 = 3300; row 8 needs 9300, more than the 8000 there is,
    // so it stands alone on a page and the last three rows follow on the next.
    const struct { int rows; QVector<int> counts; } wrapped[] = {
        {4, {4}},                 // 300 + 900 + 300 + 300 of 8000
        {12, {8, 1, 3}},
    };
    for (const auto& c : wrapped) {
        QVector<int> counts;
        // Each page must start where the one before ended, so no row is printed twice or skipped;
        // the counts alone wouldn't show that.
        int next = 0;
        for (const PageRange& p : paginate(10000, 1000, 1000, 300, c.rows, taller)) {
            counts << p.count;
            EXPECT_EQ(p.first, next);
            next += p.count;
        }
        EXPECT_EQ(counts, c.counts) << c.rows << " rows, some taller";
    }
    for (const Case& c : cases) {
        const QVector<PageRange> pages = paginate(c.body, c.h, c.f, c.d, c.rows);
        QVector<int> counts;
        int next = 0;
        for (const PageRange& p : pages) {
            counts << p.count;
            EXPECT_EQ(p.first, next);
            next += p.count;
        }
        EXPECT_EQ(counts, c.counts) << c.rows << " rows of " << c.d;
    }
}

namespace {

// The text boxes of a section that keep inside the page: everything but lines and grid cells.
QVector<LayoutItem> pageTexts(const QVector<LayoutItem>& items) {
    // Grid cells are recognised by a column index of 0 or more. They are left out because the grid
    // keeps its stored widths even past the page edge; boxes without width take up no room.
    QVector<LayoutItem> out;
    for (const LayoutItem& it : items)
        if (it.kind != ItemKind::Line && it.column < 0 && it.width > 0) out << it;
    return out;
}

// Every text inside 0..W, and no two texts on one line share any part of their width (boxes
// of neighbouring rows may overlap by their padding).
void expectInsideAndApart(const QVector<LayoutItem>& items, double W) {
    const QVector<LayoutItem> texts = pageTexts(items);
    for (int i = 0; i < texts.size(); ++i) {
        const LayoutItem& a = texts[i];
        SCOPED_TRACE(a.name.toStdString());
        EXPECT_GE(a.left, 0);
        EXPECT_LE(a.left + a.width, W);
        for (int j = i + 1; j < texts.size(); ++j) {
            const LayoutItem& b = texts[j];
            // Height shared by the two boxes, negative when they lie apart. More than half of the
            // lower box counts as one line: header rows at 370 and 590, each 230 high, share only
            // 10 and pass.
            const double meet = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
            const bool sameLine = meet > std::min(a.height, b.height) / 2;
            // Strict comparisons let boxes touch, as the page number ending at 3200 and the slash
            // starting there do.
            const bool across = a.left < b.left + b.width && b.left < a.left + a.width;
            EXPECT_FALSE(sameLine && across) << "overlaps " << b.name.toStdString();
        }
    }
}

}  // namespace

TEST(ReportLayout, TextsKeepThePartsPlacesWhereTheyFitInsideThePage) {
    // P 3000 on a page of 10,000: the header texts fit as placed; the footer texts overlap
    // ("制单人：王" runs into "经办人" at P / 4) and move apart, one em at a time, on their line.
    ReportLayout wide;
    // The same elements without a page width serve as the reference for the places that the header
    // texts must keep.
    wide.build(baseElements(), baseColumns());
    ReportLayout l;
    l.build(baseElements(), baseColumns(), 10000);
    for (const LayoutItem& it : l.pageHeader().items) {
        const LayoutItem* same = item(wide.pageHeader(), it.name);
        ASSERT_NE(same, nullptr);
        // Column headers share one name, so the lookup returns the first of them for each;
        // comparing left edges would fail for the others.
        if (it.column < 0) { EXPECT_DOUBLE_EQ(it.left, same->left) << it.name.toStdString(); }
    }
    EXPECT_EQ(l.pageHeader().height, wide.pageHeader().height);
    EXPECT_EQ(l.pageFooter().height, 500);
    // Each text wants its plain place but must start one character (200) after its neighbour. The
    // first ends at 1000, so the second goes from 750 to 1200 and ends at 1800; the third goes to
    // 2000 and ends at 2400; the page number goes to 2600. Slash and page count follow directly
    // behind it, as the three move as one group.
    const struct { const char* name; double left; } footer[] = {
        {"PageFooter_field1", 0},  {"PageFooter_field2", 1200}, {"PageFooter_field3", 2000},
        {"pageNumber", 2600},      {"slash", 3200},             {"pageCount", 3400}};
    for (const auto& f : footer) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(item(l.pageFooter(), f.name)->left, f.left);
        EXPECT_DOUBLE_EQ(item(l.pageFooter(), f.name)->top, 300);
    }
    expectInsideAndApart(l.pageHeader().items, 10000);
    expectInsideAndApart(l.pageFooter().items, 10000);
}

TEST(ReportLayout, TextsPastThePageMoveInsideOrToTheNextLine) {
    struct Case {
        const char* what;
        std::function<void(ElementTable&, PrintColumns&)> change;
        double W;
        int H, F;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases = {
        {"P wider than the page: right-hand texts end at the page; the page number takes a second "
         "footer line", [](ElementTable&, PrintColumns&) {}, 2500, 1140, 740,
         {{'h', "PageHeader_field3", 0, 2300, 370, 200, 230},
          {'h', "PageHeader_field6", 0, 2300, 590, 200, 230},
          {'f', "PageFooter_field3", 0, 2000, 300, 400, 230},
          {'f', "pageNumber", 0, 1100, 540, 600, 240},
          {'f', "pageCount", 0, 1900, 540, 600, 240}}},
        {"a title wider than the page wraps inside it and pushes the header down",
         [](ElementTable& t, PrintColumns&) { find(t, "PageHeader_bt").objName = QString(20, QChar(0x5E93)); },
         2500, 1390, 740,
         {{'h', "PageHeader_bt", 0, 0, 100, 2500, 500},
          {'h', "PageHeader_field1", 0, 0, 620, 200, 230}}},
        {"a header row that does not fit on one line gets a second",
         [](ElementTable& t, PrintColumns&) {
             // Both texts become 1600 wide, so the second can't follow the first within 2500. It
             // drops one row of 230 to y 600 and keeps its place centred on the print width, (3000
             // - 1600) / 2 = 700, not on the page. The third text still fits on the first line,
             // ending at the page edge.
             find(t, "PageHeader_field1").objName = QString(8, QChar(0x7532));
             find(t, "PageHeader_field2").objName = QString(8, QChar(0x4E59));
         },
         2500, 1370, 740,
         {{'h', "PageHeader_field1", 0, 0, 370, 1600, 230},
          {'h', "PageHeader_field2", 0, 700, 600, 1600, 230},
          {'h', "PageHeader_field3", 0, 2300, 370, 200, 230},
          {'h', "PageHeader_field4", 0, 0, 820, 200, 230}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementTable t = baseElements();
        PrintColumns cols = baseColumns();
        c.change(t, cols);
        ReportLayout l;
        l.build(t, cols, c.W);
        EXPECT_EQ(l.pageHeader().height, c.H);
        EXPECT_EQ(l.pageFooter().height, c.F);
        for (const Box& b : c.boxes) {
            SCOPED_TRACE(b.name);
            const ReportSection& s = b.section == 'h' ? l.pageHeader() : l.pageFooter();
            const LayoutItem* it = item(s, QString::fromLatin1(b.name), b.nth);
            ASSERT_NE(it, nullptr);
            EXPECT_DOUBLE_EQ(it->left, b.left);
            EXPECT_DOUBLE_EQ(it->top, b.top);
            EXPECT_DOUBLE_EQ(it->width, b.width);
            EXPECT_DOUBLE_EQ(it->height, b.height);
        }
        expectInsideAndApart(l.pageHeader().items, c.W);
        expectInsideAndApart(l.pageFooter().items, c.W);
        // The grid keeps its stored widths (the amount column still ends at 3000).
        EXPECT_DOUBLE_EQ(item(l.detail(), "hj")->left + item(l.detail(), "hj")->width, 3000);
    }
}

TEST(ReportLayout, TheSubtotalGroupMovesApartPageByPage) {
    // The amount column is placed before the last one so that there is free print width to its
    // right, and the subtotal's end at 2600 can be told from the end of the print width.
    PrintColumns middle;  // amount column ends at 2600 of 3000
    middle.printed = {{1, "spbh", "编号", 1000, Qt::AlignLeft}, {4, "je", "金额", 1600, Qt::AlignRight},
                      {2, "spmc", "名称", 400, Qt::AlignLeft}};
    middle.printWidth = 3000;
    struct Case {
        double W;
        double xjLeft, zjLeft, xjdxLeft, xjdxTop;
        int extra;
    };
    // The capitals (本页小计(大写):壹仟贰佰叁拾肆元伍角, 2,000 wide) overlap the total at
    // 400..1500: after the subtotal on a wide page, on a line of their own on a narrow one.
    const Case cases[] = {{10000, 1500, 400, 2700, 30, 0}, {3000, 1500, 400, 0, 170, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        ElementTable t = baseElements();
        find(t, "PageFooter_xiaoji").fontSize = 5;
        ReportLayout l;
        l.build(t, middle, c.W);
        double e = l.amountRight();
        // Starts at a value that no case expects, so the test fails if completeFooter does not
        // write the extra height.
        int extra = -1;
        const QVector<LayoutItem> items = l.completeFooter({1, 1, 1234.5, 1246.5}, e, 2, &extra);
        auto get = [&](const char* n) {
            for (const LayoutItem& it : items)
                if (it.name == QLatin1String(n)) return it;
            return LayoutItem();
        };
        EXPECT_EQ(extra, c.extra);
        EXPECT_DOUBLE_EQ(get("xj").left, c.xjLeft);
        EXPECT_DOUBLE_EQ(get("zj").left, c.zjLeft);
        EXPECT_DOUBLE_EQ(get("xjdx").left, c.xjdxLeft);
        EXPECT_DOUBLE_EQ(get("xjdx").top, c.xjdxTop);
        // What lies below the group moves down with it.
        EXPECT_DOUBLE_EQ(get("PageFooter_field1").top, 200 + c.extra);
        EXPECT_DOUBLE_EQ(get("PageFooter_prtline2").y2, 180 + c.extra);
        expectInsideAndApart(items, c.W);
    }
}

// Checks only the rule, without fixed positions: over print widths from 0 to far past the page,
// all texts stay on the page and apart. The widths include one equal to the wider page, where an
// off-by-one at the edge would show.
TEST(ReportLayout, EveryTextStaysInsideAndApartWhateverThePrintWidth) {
    for (int P : {0, 600, 1500, 3000, 6000, 9000, 10466, 14000, 30000}) {
        for (double W : {10466.0, 4000.0}) {
            SCOPED_TRACE(std::to_string(P) + " on " + std::to_string(int(W)));
            ElementTable t = baseElements();
            find(t, "PageFooter_field1").objName = QStringLiteral("制单人：系统管理员");
            find(t, "PageFooter_field3").objName = QStringLiteral("收货单位(签字)");
            find(t, "PageFooter_xiaoji").fontSize = 9;
            PrintColumns cols = baseColumns();
            // Only the print width changes; the printed columns still add up to 3000, so the
            // amount column's edge and the print width drift apart in both directions.
            cols.printWidth = P;
            ReportLayout l;
            l.build(t, cols, W);
            expectInsideAndApart(l.pageHeader().items, W);
            expectInsideAndApart(l.pageFooter().items, W);
            double e = l.amountRight();
            // Larger amounts lengthen the figures and the capitals together, which forces the
            // group through its different arrangements on one built layout.
            for (double sub : {0.0, 1234.5, 98765432.1}) {
                int extra = 0;
                expectInsideAndApart(l.completeFooter({1, 2, sub, sub * 3}, e, 2, &extra), W);
                EXPECT_GE(extra, 0);
            }
        }
    }
}

// The widths of columns known only by their stored widths, their widest texts' needs and whether
// their texts stay on one line.
QVector<int> fitWidths(const QVector<int>& widths, const QVector<int>& needs, int room,
                       const QVector<bool>& oneLine = {}) {
    QVector<ColumnNeed> columns;
    // The need is passed twice, as the widest text and as what most rows hold, so these cases have
    // no outlier; the floor is 0. The value() calls supply 0 or false past the end of a list,
    // which lets callers leave out oneLine.
    for (int i = 0; i < widths.size(); ++i)
        columns.append({widths[i], needs.value(i), needs.value(i), 0, oneLine.value(i, false)});
    return fitColumnWidths(columns, room);
}

// Column widths for the texts: grown into the page's free width, then from the surplus of
// columns wider than their texts, the smallest shortfalls served whole first.
TEST(CellFit, ColumnsTakeWhatTheirTextsNeedWithinThePage) {
    // Traces: with 600 short and surpluses of 300 and 900, each wide column gives half, leaving
    // 650 and 750. A shortfall of 101 over three equal surpluses rounds up to 34 each, so the sum
    // is 2499 and never above the room. With 500 free and shortfalls of 2000, 150 and 2000, the
    // 150 is met whole and the other 350 split into 175 each.
    const struct {
        const char* what;
        QVector<int> widths, needs;
        int room;
        QVector<int> fitted;
    } cases[] = {
        {"all fit", {1000, 800}, {900, 500}, 3000, {1000, 800}},
        {"grows into the free width", {1000, 800}, {1500, 500}, 3000, {1500, 800}},
        {"surplus given back in its shares", {1000, 800, 1200}, {1600, 500, 300}, 3000, {1600, 650, 750}},
        {"shares that do not come out even still cover the shortfall", {500, 500, 500, 1000},
         {400, 400, 400, 1101}, 2500, {466, 466, 466, 1101}},
        {"small shortfall whole, the rest shared", {1000, 800, 1000}, {3000, 950, 3000}, 3300,
         {1175, 950, 1175}},
        {"surplus down to the texts, no lower", {1000, 1000}, {5000, 400}, 2000, {1600, 400}},
        {"a hidden column stays hidden", {0, 1000}, {900, 1500}, 3000, {0, 1500}},
        {"without room nothing moves", {1000, 800}, {1500, 500}, 0, {1000, 800}},
        {"stored widths past the page keep", {2000, 2000}, {2500, 2500}, 3000, {2000, 2000}},
    };
    for (const auto& c : cases) EXPECT_EQ(fitWidths(c.widths, c.needs, c.room), c.fitted) << c.what;
}

// Only names, specifications, remarks and other free texts wrap in their cells; numbers, dates,
// codes and document numbers keep one line (a code breaks only where it would be drawn below
// 70% of its size: fitCell).
TEST(CellFit, OnlyNamesSpecificationsAndRemarksWrap) {
    // The uppercase key shows that case doesn't matter. A key wrongly taken for text would let its
    // column wrap, and one wrongly taken for a number would have its names shrunk.
    for (const char* key : {"spmc", "dwmc", "ckmc", "bmmc", "ygmc", "shck", "jbr", "zdr", "spdw", "ggxh",
                            "bz", "dwdz", "fjsx2", "djlx", "SPMC"})
        EXPECT_EQ(ui::columnKind(QString::fromLatin1(key)), ui::ColumnKind::Text) << key;
    // Only asserts that these aren't free text, not which of the other kinds each one is.
    for (const char* key : {"djh", "autodjh", "spbh", "dwbh", "ywrq", "sl", "dj", "je", "hjje", "hjsl", "pjjj",
                            "kcje", "lrze", "tm", "dh", "lxrsj", "yhzh", "sh", "email", "hh", "金额"})
        EXPECT_NE(ui::columnKind(QString::fromUtf8(key)), ui::ColumnKind::Text) << key;
}

// Lines break at blanks and beside Chinese characters; a number, date, code or document
// number takes a line of its own, whole where it can be drawn at 70% of its size or more, else
// broken after its separators; only a cell's free text breaks a run inside where it is wider
// than the line by itself. A code breaks after "-", "/", "_", "." and blanks, and between
// characters where one part is still too wide.
TEST(CellFit, LinesBreakNumbersDatesAndCodesOnlyWhereTooWideForTheLeastSize) {
    // Real font metrics decide the breaks here, so the cases depend on the face that the report
    // font resolves to.
    const TwipMetrics m(printFont(QStringLiteral("宋体"), 10, false));
    const double em = 200;  // 10 points
    // With Breaks::Words a run may be wider than the line as long as 70% of it fits. The code
    // GDFM09001-7777777 measures about 2001: a line of 1600 allows 1600 / 0.7 = 2285 and keeps it
    // whole, a line of 1000 allows only 1428 and breaks it. Breaks::Code grants no such allowance,
    // so the same code already breaks at 1400 and stays whole at 2200.
    const struct {
        const char* what;
        const char* text;
        double width;
        Breaks breaks;
        QStringList lines;  // empty: more than two lines
    } cases[] = {
        {"fits", "单据号:CGJH-20241231-003", 30 * em, Breaks::Words, {"单据号:CGJH-20241231-003"}},
        {"a name breaks between its characters", "华东地区机械配件", 5 * em, Breaks::Words, {"华东地区机", "械配件"}},
        {"a document number goes to a line of its own, whole", "单据号:CGJH-20241231-003", 7 * em, Breaks::Words,
         {"单据号:", "CGJH-20241231-003"}},
        {"a document number too wide even at 70% breaks after its separators", "单据号:CGJH-20241231-003", 6 * em,
         Breaks::Words, {"单据号:", "CGJH-", "20241231-", "003"}},
        {"blanks break; an amount and a date stay whole", "小计：18,264.3600 日期 2024-03-01至2024-03-15",
         7 * em, Breaks::Words, {"小计：", "18,264.3600 日", "期 2024-03-01", "至2024-03-15"}},
        {"a time is no caption", "时间09:30:15", 3 * em, Breaks::Words, {"时间", "09:30:15"}},
        {"a run wider than the line stays whole on its own", "编号GDFM09001-7777777", 8 * em, Breaks::Words,
         {"编号", "GDFM09001-7777777"}},
        {"a run too wide for 70% breaks after its separator, then between characters", "编号GDFM09001-7777777",
         5 * em, Breaks::Words, {}},
        {"a free text breaks a run wider than the line", "M12x1.25-120-8.8级镀锌", 3 * em, Breaks::WordsOrInside,
         {}},
        {"a code breaks after its separator", "GDFM09001-7777777", 7 * em, Breaks::Code, {"GDFM09001-", "7777777"}},
        {"a code breaks after each kind of separator and blank", "AB-CD/EF_GH.IJ KL", 2 * em, Breaks::Code,
         {"AB-", "CD/", "EF_", "GH.", "IJ", "KL"}},
        {"a code's part too wide breaks between characters", "GDFM09001-7777777", 4 * em, Breaks::Code, {}},
        {"a code that fits stays", "GDFM09001-7777777", 11 * em, Breaks::Code, {"GDFM09001-7777777"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = m.wrap(QString::fromUtf8(c.text), c.width, c.breaks);
        if (!c.lines.isEmpty()) EXPECT_EQ(lines, c.lines);
        else EXPECT_GT(lines.size(), 2);
        // Wrapping must not lose, repeat or reorder characters. Blanks are taken out on both sides
        // because a break at a blank may drop it.
        EXPECT_EQ(lines.join(QString()).remove(' '), QString::fromUtf8(c.text).remove(' '));
        // A line wider than the line's width is a run drawn smaller, down to 70%.
        const double widest = c.breaks == Breaks::Words ? c.width / kMinTextScale : c.width;
        for (const QString& l : lines) EXPECT_LE(m.width(l), widest) << l.toStdString();
    }
}

// Where the page runs short, the columns whose texts never wrap are served first.
TEST(CellFit, NumbersAndCodesTakeTheRoomBeforeNames) {
    // name 1000 needing 2000; amount 1000 needing 1500; 600 to spare.
    const QVector<int> widths{1000, 1000}, needs{2000, 1500};
    // Treated alike, both shortfalls exceed an even share of the 600, so each gets 300. Once the
    // amount may not wrap, it takes its 500 first and the name gets the remaining 100.
    EXPECT_EQ(fitWidths(widths, needs, 2600), (QVector<int>{1300, 1300}));
    EXPECT_EQ(fitWidths(widths, needs, 2600, {false, true}), (QVector<int>{1100, 1500}));
    EXPECT_EQ(fitWidths(widths, needs, 3000, {false, true}), (QVector<int>{1500, 1500}));
    // Two amounts share what there is; the name keeps its stored width.
    EXPECT_EQ(fitWidths({1000, 1000, 1000}, {2000, 1500, 1500}, 3400, {false, true, true}),
              (QVector<int>{1000, 1200, 1200}));
    // Where the room cannot make them whole, the texts that never wrap are drawn at one scale
    // (of their widths inside the cells' margins of 60): the far longer code grows to the small
    // amount's share rather than the amount being served whole first and the code left far
    // smaller.
    EXPECT_EQ(fitWidths({1000, 1000}, {1100, 3000}, 2400, {true, true}), (QVector<int>{1000, 1400}));
    // Here neither stored width is enough at the common scale: (3000 - 120) / (1940 + 2940) is
    // about 0.59, so the columns become 1940 * 0.59 + 60 = 1205 and 2940 * 0.59 + 60 = 1795.
    EXPECT_EQ(fitWidths({1000, 1000}, {2000, 3000}, 3000, {true, true}), (QVector<int>{1205, 1795}));
}

// What a column asks: its widest text whole, what most of its rows hold (one text far longer
// than the rest left out, the widest of a number column never), for numbers and dates the room
// for their widest at 70%, for codes the room for what most rows hold at 70% (twips; cells have
// inner margins of 60).
TEST(CellFit, AColumnAsksForWhatMostOfItsRowsHold) {
    using ui::ColumnKind;
    // Closely spaced widths, so that one added value is either clearly an outlier (5000) or still
    // one of the group (1300).
    const QVector<double> codes{1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090};
    // Margins are added after scaling: the widest code of 1090 needs 1150, and its floor is 1090 *
    // 0.7 + 60 = 823. The head is compared as passed, without added margins, and doesn't raise the
    // floor: a head of 860 over cells of 400 gives a need of 860 but a floor of 400 * 0.7 + 60 =
    // 340.
    const struct {
        const char* what;
        ColumnKind kind;
        QVector<double> texts;
        int head;
        int need, most, floor;
        bool oneLine;
    } cases[] = {
        {"codes alike", ColumnKind::Code, codes, 460, 1150, 1150, 823, true},
        {"one code far longer than the rest", ColumnKind::Code, codes + QVector<double>{5000}, 460, 5060, 1150, 823, true},
        {"a code a little longer is one of the rest", ColumnKind::Code, codes + QVector<double>{1300}, 460, 1360, 1360, 970,
         true},
        {"a name far longer than the rest", ColumnKind::Text, {800, 5000}, 460, 5060, 860, 0, false},
        {"a number far longer still sets the column", ColumnKind::Number, codes + QVector<double>{5000}, 460, 5060, 5060,
         3560, true},
        {"dates keep room for 70%", ColumnKind::Date, {1000, 1000}, 460, 1060, 1060, 760, true},
        {"a head wider than the cells", ColumnKind::Number, {400}, 860, 860, 860, 340, true},
        {"no cells: the head", ColumnKind::Code, {}, 860, 860, 860, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnNeed n = columnNeed(c.kind, 900, c.texts, c.head);
        EXPECT_EQ(n.width, 900);
        EXPECT_EQ(n.need, c.need);
        EXPECT_EQ(n.most, c.most);
        EXPECT_EQ(n.floor, c.floor);
        EXPECT_EQ(n.oneLine, c.oneLine);
    }
}

// The room goes first to what most rows hold, the texts far longer than the rest growing only
// with what is left; before that numbers and dates get room for their widest at 70%: from the
// free width, from numbers and dates wider than their cells, from names, and last from codes.
TEST(CellFit, NumbersComeFirstAndAFarLongerTextOnlyTakesWhatIsLeft) {
    // Positional values: stored width, need of the widest text, need of most rows, floor, then
    // whether the texts keep one line. The long code needs 5000, but most of its rows only 900.
    const ColumnNeed docs{900, 2000, 2000, 0, true, 2000};
    const ColumnNeed longCode{750, 5000, 900, 0, true, 5000};
    const ColumnNeed shortNumber{500, 1500, 1500, 1000, true, 1500};
    const ColumnNeed name{1000, 3000, 3000, 0, false, 3000};
    // In the first case the document numbers get 2000 and the code 900 of 3100, and only then does
    // the code take the 200 left; without the outlier those 200 stay unused. In the last case the
    // number lacks 500 to its floor of 1000: the name gives 400, down to 600, and the code the
    // other 100. Columns that give way supply the floor only, not the full need of 1500.
    const struct {
        const char* what;
        QVector<ColumnNeed> columns;
        int room;
        QVector<int> fitted;
    } cases[] = {
        {"the far longer code grows only with the room the document numbers leave", {docs, longCode}, 3100,
         {2000, 1100}},
        {"without the far longer code alike", {docs, {750, 900, 900, 0, true, 900}}, 3100, {2000, 900}},
        {"a number takes its floor from a name", {shortNumber, {2000, 2000, 2000, 0, false, 2000}}, 2500, {1000, 1500}},
        {"a number wider than its cells gives way first", {shortNumber, {1500, 1500, 1500, 400, true, 600}, name},
         3000, {1000, 1000, 1000}},
        {"a code gives way after the names", {shortNumber, name, {1000, 1200, 1200, 0, true, 1200}}, 2500,
         {1000, 600, 900}},
    };
    for (const auto& c : cases) EXPECT_EQ(fitColumnWidths(c.columns, c.room), c.fitted) << c.what;
}

// A cell too narrow for its text: a name wraps, a number or date is drawn smaller, a code drawn
// smaller down to 70% and broken after its separators below that; sizes in steps of half a
// percent.
TEST(CellFit, ACellTooNarrowIsFittedAsItsColumnsKindWants) {
    using ui::ColumnKind;
    const TwipMetrics m(printFont(QStringLiteral("宋体"), 10, false));
    const QString code = QStringLiteral("GDFM09001-7777777");
    // Cell widths below are fractions of this measured width plus the margins, so the wanted scale
    // stays the same should the face measure differently.
    const double w = m.width(code);  // 2001.5
    const struct {
        const char* what;
        ColumnKind kind;
        double width;  // of the cell, inner margins of 30 included
        int lines;
        // A cell is either scaled or broken, never both in these cases: broken cells keep scale 1,
        // and unbroken ones return no lines at all, so a caller must then draw the original text.
        double scale;
    } cases[] = {
        {"fits", ColumnKind::Code, w + 60, 0, 1},
        {"a number drawn smaller", ColumnKind::Number, 0.5 * w + 60, 0, 0.5},
        {"a date drawn smaller", ColumnKind::Date, 0.8 * w + 60, 0, 0.8},
        {"a code at 70%", ColumnKind::Code, 0.71 * w + 60, 0, 0.71},
        {"a code below 70% breaks", ColumnKind::Code, 0.69 * w + 60, 2, 1},
        {"a text wraps", ColumnKind::Text, 0.9 * w + 60, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedCell f = fitCell(c.kind, m, code, w, c.width);
        EXPECT_EQ(f.lines.size(), c.lines);
        // The scale may fall short of the exact ratio by up to half a percent but must not exceed
        // it; rounding up would draw the text wider than its cell.
        EXPECT_NEAR(f.scale, c.scale, 0.005);
        EXPECT_LE(f.scale, c.scale);
        EXPECT_EQ(f.lines.join(QString()), c.lines ? code : QString());
    }
    EXPECT_DOUBLE_EQ(fitScale(1000, 1000), 1);
    EXPECT_DOUBLE_EQ(fitScale(1000, 734), 0.73);
    // Rounds down to the step: 0.738 becomes 0.735, not 0.74.
    EXPECT_DOUBLE_EQ(fitScale(1000, 738), 0.735);
}

// A header text wider than the page breaks into lines inside it only between words: the
// partner's name breaks, the document number after it stays whole on its line.
TEST(ReportLayout, AHeaderTextWiderThanThePageKeepsItsNumberWhole) {
    ElementTable t = baseElements();
    const QString number = QStringLiteral("CGJH-20241231-003");
    // The blank before 单据号 is a place to break and may vanish there, which is why the comparison
    // below removes blanks.
    find(t, "PageHeader_field1").objName = QStringLiteral("供应商:华东地区机械配件制造 单据号:") + number;
    ReportLayout l;
    l.build(t, baseColumns(), 2000);
    const LayoutItem* f1 = item(l.pageHeader(), QStringLiteral("PageHeader_field1"));
    ASSERT_NE(f1, nullptr);
    EXPECT_DOUBLE_EQ(f1->left, 0);
    EXPECT_DOUBLE_EQ(f1->width, 2000);
    // Stops the test here if the text was not broken, since reading the last entry of an empty
    // list would be invalid.
    ASSERT_GT(f1->lines.size(), 1);
    EXPECT_EQ(f1->lines.last(), number);
    EXPECT_EQ(f1->lines.join(QString()).remove(' '), QStringLiteral("供应商:华东地区机械配件制造单据号:") + number);
    // One line of the row's height each.
    EXPECT_DOUBLE_EQ(f1->height, 230 + (f1->lines.size() - 1) * 230.0);
    expectInsideAndApart(l.pageHeader().items, 2000);
}
