/*
 * Pins down how a Grid, its GridModel and the grid helpers work together: widths and elision,
 * numbers, sorting, painting, fills from a database, merged runs and cell editing. The usual path
 * is to fill the model, act on the grid or its model, and read back either model state or pixels.
 * Two row numberings meet throughout: gridModel() calls count the header as row 0, while index(),
 * visualRect() and rowViewportPosition() start at the first row below it. Tests that look at
 * pixels or click first show the grid and wait until it is exposed, since geometry and painting
 * are settled only then. Database tests build their own rows and open the file again where they
 * read it.
 */
#include <gtest/gtest.h>

#include <QStyleOptionViewItem>

#include "support/QtPrint.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/NumberFormat.h"
#include "ui/Twips.h"

namespace {

using ui::Grid;
using ui::GridColumn;
using ui::GridColumns;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// AlignCenter already joins the horizontal and the vertical centre, so it needs no AlignVCenter as
// the two above do.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The columns many tests share, as key, caption, width in twips, alignment and hidden flag. Tests
// address them by position (hh 0, id 1, spmc 2, je 3), so a change of order or number breaks them.
// Column id is out of sight for two reasons at once, its width 0 and its hidden flag, and the
// tests of hiding rely on both.
GridColumns layout() {
    return {
        {"hh", "行号", 500, kCentre, false},
        {"id", "编号", 0, kLeft, true},
        {"spmc", "名称", 2000, kLeft, false},
        {"je", "金额", 1200, kRight, false},
    };
}

// Starts at row 1 to leave the header out, so element i of the list is grid row i + 1. A grid that
// has its header alone gives an empty list.
QStringList columnTexts(const Grid& g, int col) {
    QStringList out;
    for (int r = 1; r < g.gridModel()->rows(); ++r) out << g.gridModel()->text(r, col);
    return out;
}

// Writes texts[i] to grid row i + 1 and only ever adds rows: 7 texts need 8 rows with the header.
// A grid that already has more keeps them, together with what stands below the last text, so
// several columns can be filled one after another without cutting each other.
void fillColumn(Grid& g, int col, const QStringList& texts) {
    if (g.gridModel()->rows() < texts.size() + 1) g.gridModel()->setRows(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i) g.gridModel()->setText(i + 1, col, texts[i]);
}

// ---- layout

// A column sized to its texts is as wide as its widest text measured whole (bold in a bold
// cell), whatever the texts' scripts and order: kerned Latin, CJK, marks, surrogate pairs.
TEST(Grid, AutoSizeGivesTheWidestTextMeasuredWhole) {
    const struct {
        const char* what;
        QStringList texts;
        QVector<int> boldRows;  // 1-based
    } cases[] = {
        {"kerned Latin pairs against their plain letters", {"AVAVAVAV", "WAWAWAWA", "To To To", "mmmm", "iiii"}, {}},
        {"CJK names of one length and longer", {"螺丝刀", "六角螺母M8", "十字螺丝刀（大号）", "锤"}, {}},
        {"the widest text first, last and twice", {"宽宽宽宽宽宽宽宽", "a", "宽宽宽", "宽宽宽宽宽宽宽宽"}, {}},
        {"marks and surrogate pairs measured whole", {"e\u0301e\u0301e\u0301", "\U00020000\U00020001", "ab"}, {}},
        {"a bold cell with its bold font", {"WWWWWW", "WWWWWW", "12345"}, {2}},
        {"digits only", {"1", "22", "333333", "4444"}, {}},
        {"empty cells and a wide header", {"", "x", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g;
        g.gridModel()->setCols(2);
        g.gridModel()->setCaption(0, "名称");
        // Column 1 gets a very long caption and no cell texts, so its width has to come from the
        // header alone.
        g.gridModel()->setCaption(1, "宽宽宽宽宽宽宽宽宽宽宽宽宽宽宽宽宽宽宽宽");
        fillColumn(g, 0, c.texts);
        // The range begins and ends at the same cell, so one cell turns bold and not its row.
        for (int r : c.boldRows) g.gridModel()->setCellBold(r, 0, r, 0);
        g.autoSize(0, 1);
        QFont boldFont = g.font();
        boldFont.setBold(true);
        const QFontMetrics fm(g.font()), fmBold(boldFont), fmHeader(g.horizontalHeader()->font());
        // The caption takes part in the comparison, with 12 pixels added where a cell's text gets
        // 8. Starting from it also covers a column whose cells are empty, which the loop below
        // passes over.
        int widest = fmHeader.horizontalAdvance("名称") + 12;
        for (int r = 1; r < g.gridModel()->rows(); ++r) {
            const QString t = g.gridModel()->text(r, 0);
            if (!t.isEmpty())
                widest = std::max(widest, (c.boldRows.contains(r) ? fmBold : fm).horizontalAdvance(t) + 8);
        }
        // The model holds widths in twips, 15 to the pixel, so the pixels measured here are
        // converted before they are compared: 100 pixels stand for 1500 twips.
        EXPECT_EQ(g.gridModel()->colWidth(0), ui::twips(widest));
        EXPECT_EQ(g.gridModel()->colWidth(1),
                  ui::twips(fmHeader.horizontalAdvance(g.gridModel()->caption(1)) + 12));
    }
}

// In a number column a text wider than its room is elided, a number never, whatever its font,
// sign or separators: it draws whole.
TEST(Grid, ANumberIsNeverElidedATextWiderThanItsRoomIs) {
    const struct {
        const char* text;
        bool bold;
        bool elided;
    } cases[] = {
        {"1,234,567.8900", false, false}, {"-1,234,567.89", true, false}, {"100001", true, false},
        {"123456789.", false, false},     {"螺丝刀螺丝刀螺丝刀", false, true}, {"SP000123456789", true, true},
        {"合计数量合计数量", true, true},
    };
    // One grid holds all the cases, case i in row i + 1 of the amount column. Nothing but the text
    // and its bold flag differs between the rows, so these alone decide whether a text is elided.
    Grid g;
    g.gridModel()->setColumns(layout());
    g.gridModel()->setColWidth(3, 300);  // 20 pixels
    g.gridModel()->setRows(int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        g.gridModel()->setText(i + 1, 3, QString::fromUtf8(cases[i].text));
        g.gridModel()->setCellBold(i + 1, 3, i + 1, 3, cases[i].bold);
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].text);
        const QString shown = g.shownText(i + 1, 3);
        EXPECT_EQ(shown != QString::fromUtf8(cases[i].text), cases[i].elided) << shown.toStdString();
        // U+2026 is the ellipsis character. The line above tells that the text was changed, this
        // one that it was changed by eliding and not by a plain cut.
        EXPECT_EQ(shown.contains(QChar(0x2026)), cases[i].elided);
    }
}

// A column is known by its key: only a number column (row numbers, quantities, prices,
// amounts) widens to its numbers and shows them whole; a code, a specification or a date of
// digits is a text, elided in its room and leaving its column as it is. Without a key column 0
// holds the row numbers and any other column texts.
TEST(Grid, OnlyNumberColumnsWidenToTheirNumbersAndShowThemWhole) {
    const struct {
        const char* key;
        int col;
        const char* text;
        bool number;
    } cases[] = {
        {"je", 1, "1,219,326,234,425.1200", true}, {"sl", 1, "123456789.00", true},
        {"hh", 0, "123456789", true},              {"", 0, "123456789", true},
        {"spbh", 1, "0021234567890123456789", false}, {"djh", 1, "20240105000000001", false},
        {"ggxh", 1, "1.5000000000000", false},      {"ywrq", 1, "2024.01.05.2024", false},
        {"", 1, "1,219,326,234,425.12", false},     {"je", 1, "合计合计合计合计合计", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        Grid g;
        // The tested key goes to the column named by col and the other column gets an ordinary
        // key. Position matters for the empty key: in column 0 its digits count as row numbers, in
        // column 1 as text.
        g.gridModel()->setColumns({{c.col == 0 ? c.key : "hh", "a", 300, kRight, false},
                                   {c.col == 1 ? c.key : "spmc", "b", 300, kRight, false}});
        g.gridModel()->setRows(2);
        g.gridModel()->setText(1, c.col, QString::fromUtf8(c.text));
        EXPECT_EQ(g.shownText(1, c.col) == QString::fromUtf8(c.text), c.number);
        g.fitNumbers();
        EXPECT_EQ(g.gridModel()->colWidth(c.col) > 300, c.number);
        if (c.number) {
            // textRoom leaves out the cell's margins, so this asks for more than a column as wide
            // as the number: the number has to fit between the margins as well.
            EXPECT_GE(g.textRoom(c.col), g.fontMetrics().horizontalAdvance(QString::fromUtf8(c.text)));
        }
    }
}

// A picture of the grid's cells.
QImage shotOf(Grid& g) { return g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Where the text is in a part of a picture: the extent of its dark pixels (empty: none).
QRect inkIn(const QImage& shot, const QRect& r) {
    // Starts as a null rectangle. Uniting a null QRect with another gives the other one, so the
    // first dark pixel sets the extent and later ones widen it. Lightness runs from 0 to 255, and
    // a pixel counts as ink below 110. With no such pixel the null rectangle is returned, which
    // callers test with isEmpty().
    QRect ink;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (shot.pixelColor(x, y).lightness() < 110) ink |= QRect(x, y, 1, 1);
    return ink;
}

// A long code of digits and an amount too wide for its cell paint only their own cells: the
// cells beside them hold the same pixels as without them. The code is elided; the amount is
// drawn whole, smaller, between its cell's margins.
TEST(Grid, AValueNeverPaintsIntoAnotherCell) {
    Grid g;
    g.gridModel()->setColumns({{"hh", "行号", 500, kCentre, false},
                               {"spbh", "货品编号", 1200, kLeft, false},
                               {"spmc", "货品名称", 1500, kLeft, false},
                               {"dj", "单价", 1200, kRight, false},
                               {"je", "金额", 1200, kRight, false}});
    g.gridModel()->setRows(3);
    const QStringList row1{"1", "SP0001", "螺丝", "2.50", "12.50"}, row2{"2", "SP0002", "螺母", "3.00", "7.50"};
    for (int c = 0; c < 5; ++c) {
        g.gridModel()->setText(1, c, row1[c]);
        g.gridModel()->setText(2, c, row2[c]);
    }
    g.resize(500, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // The reference picture, taken with short texts in place. Size and column widths stay as they
    // are from here on, so a pixel that differs later in the name's or the price's cell can only
    // come from the new code or amount.
    const QImage plain = shotOf(g);
    // Row 0 of the view's model is grid row 1, the row whose code and amount are changed below.
    const QRect name = g.visualRect(g.model()->index(0, 2)), price = g.visualRect(g.model()->index(0, 3));
    const QRect amountCell = g.visualRect(g.model()->index(0, 4));
    const QString code = "0021234567890123456789", amount = "1,219,326,234,425.1200";
    const struct {
        const char* what;
        QString code, amount;
    } cases[] = {{"a long code of digits", code, row1[4]},
                 {"an amount too wide", row1[1], amount},
                 {"both", code, amount}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g.gridModel()->setText(1, 1, c.code);
        g.gridModel()->setText(1, 4, c.amount);
        QCoreApplication::processEvents();
        const QImage wide = shotOf(g);
        EXPECT_TRUE(wide.copy(name) == plain.copy(name)) << "the name's cell";
        EXPECT_TRUE(wide.copy(price) == plain.copy(price)) << "the price's cell";
        // The code has to be elided exactly when the long one is in the cell. In the second case
        // the cell still holds SP0001, which must stay whole while the amount beside it is too
        // wide.
        EXPECT_EQ(g.shownText(1, 1).contains(QChar(0x2026)), c.code != row1[1]);
        EXPECT_EQ(g.shownText(1, 4), c.amount);
        // With the ordinary 12.50 in the cell there is no scaled number to measure, so the first
        // case ends here.
        if (c.amount == row1[4]) continue;
        // Whole between the margins: cut at the cell's side, it would reach that side.
        const int margin = (g.columnWidth(4) - g.textRoom(4)) / 2;
        // The cell's last column and last row of pixels hold its grid lines, so they are cut off
        // before the ink is measured. Otherwise a line could be taken for the number's right end.
        const QRect ink = inkIn(wide, amountCell.adjusted(0, 0, -1, -1));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), amountCell.left() + margin - 1);
        EXPECT_LE(ink.right(), amountCell.right() - margin + 1);
        // The number must not shrink further than it has to: with 70 pixels of room its ink has to
        // be at least 70 * 4 / 5 = 56 pixels wide.
        EXPECT_GE(ink.width(), g.textRoom(4) * 4 / 5) << "the whole number, scaled to its room";
    }
}

// Fitting the numbers widens a column (never narrows one) until its widest number fits in the
// font it is drawn in: over a thousand rows with bold subtotal rows, the row numbers hold in
// bold and in the normal font; a column of texts keeps its width.
TEST(Grid, FitNumbersGivesEveryNumberItsRoomInItsFont) {
    Grid g;
    g.gridModel()->setColumns(layout());
    // The columns start from opposite sides. Row numbers and names get 20 pixels (300 / 15), the
    // amounts 400 (6000 / 15), so a single fitNumbers() call has to widen the first, pass over the
    // second because it holds texts, and leave the third alone because it has room to spare.
    g.gridModel()->setColWidth(0, 300);
    g.gridModel()->setColWidth(2, 300);
    g.gridModel()->setColWidth(3, 6000);
    const int rows = 1200;
    g.gridModel()->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        g.gridModel()->setText(r, 2, QStringLiteral("螺丝刀%1").arg(r));
        g.gridModel()->setText(r, 3, ui::formatNumber(r * 1.5, 2));
        // Every third row is bold, 400 of the 1200, and row 1200 is one of them. The loop that
        // measures the row numbers below uses the same r % 3 test to choose the font, so the two
        // have to be changed together.
        if (r % 3 == 0) g.gridModel()->setRowBold(r);
    }
    ui::NumberGridRows(g);
    g.fitNumbers();
    QFont boldFont = g.font();
    boldFont.setBold(true);
    const QFontMetrics fm(g.font()), fmBold(boldFont);
    int widestPlain = 0, widestBold = 0;
    for (int r = 1; r <= rows; ++r) {
        const int w = (r % 3 == 0 ? fmBold : fm).horizontalAdvance(g.gridModel()->text(r, 0));
        (r % 3 == 0 ? widestBold : widestPlain) = std::max(r % 3 == 0 ? widestBold : widestPlain, w);
    }
    EXPECT_GE(g.textRoom(0), widestBold);
    EXPECT_GE(g.textRoom(0), widestPlain);
    EXPECT_GT(fmBold.horizontalAdvance("1200"), fm.horizontalAdvance("1199")) << "the bold numbers are the wider";
    // The width in the model and the width on the screen have to agree to the pixel, so the
    // widened column is stored as a whole number of pixels.
    EXPECT_EQ(g.gridModel()->colWidth(0), ui::twips(g.columnWidth(0)));
    EXPECT_EQ(g.gridModel()->colWidth(2), 300) << "texts are not numbers";
    EXPECT_EQ(g.gridModel()->colWidth(3), 6000) << "a column is never narrowed";
    // A number written later in bold widens its column again.
    g.gridModel()->setText(rows, 3, "123,456,789,012.00");
    g.fitNumbers();
    // Row 1200 is a multiple of 3 and therefore bold, so the new number is measured in the bold
    // font. The 400 pixels kept above may not be enough for it, in which case this second call has
    // to widen the column.
    EXPECT_GE(g.textRoom(3), fmBold.horizontalAdvance("123,456,789,012.00"));
}

// A grid that fits its numbers widens a number column after a fill, after a cell written (to
// that cell's number) and when it is handed a filled model, never for a code; a column narrowed
// by hand stays so until its cells change.
TEST(Grid, AGridThatFitsItsNumbersWidensThemWhenTheirCellsChange) {
    Grid g;
    g.gridModel()->setColumns({{"hh", "行号", 300, kCentre, false},
                               {"spbh", "货品编号", 300, kLeft, false},
                               {"je", "金额", 300, kRight, false}});
    g.setFitsNumbers(true);
    const QFontMetrics fm(g.font());
    // Measures in the plain font, which is right here because no row of these grids is bold.
    const auto fits = [&](int col, const QString& text) { return g.textRoom(col) >= fm.horizontalAdvance(text); };

    // With redraw off, writing cells does not widen anything yet. The fit is made when
    // setRedraw(true) ends the fill, which is why the amount column is checked once before that
    // call and once after it.
    g.setRedraw(false);
    g.gridModel()->setRows(3);
    for (int r = 1; r <= 2; ++r) {
        g.gridModel()->setText(r, 1, "0021234567890123456789");
        g.gridModel()->setText(r, 2, ui::formatNumber(r * 1234567.5, 2));
    }
    ui::NumberGridRows(g);
    EXPECT_EQ(g.gridModel()->colWidth(2), 300) << "not before the fill ends";
    g.setRedraw(true);
    // This is the number of row 2: 2 * 1234567.5 = 2469135, shown with two places.
    EXPECT_TRUE(fits(2, "2,469,135.00"));
    EXPECT_EQ(g.gridModel()->colWidth(1), 300) << "a code is no number";

    g.gridModel()->setText(2, 2, "1,219,326,234,425.12");
    EXPECT_TRUE(fits(2, "1,219,326,234,425.12")) << "a cell written";
    g.gridModel()->setColWidth(2, 300);
    EXPECT_EQ(g.gridModel()->colWidth(2), 300) << "narrowed by hand";
    // Writing a cell fits the column to that cell's number alone. Row 2 still holds
    // 1,219,326,234,425.12, and a search through the whole column would widen it for that number
    // and undo the narrowing by hand, which the second check rules out.
    g.gridModel()->setText(1, 2, "12,345.00");
    EXPECT_TRUE(fits(2, "12,345.00")) << "the cell written";
    EXPECT_FALSE(fits(2, "1,219,326,234,425.12")) << "the others are drawn smaller";

    // This model is filled before the grid knows it, so no change of a cell can start the fit.
    // setGridModel itself has to look at the numbers already there.
    ui::GridModel lines;
    lines.setColumns({{"hh", "行号", 300, kCentre, false}, {"sl", "数量", 300, kRight, false}});
    lines.setRows(2);
    lines.setText(1, 1, "98,765,432.0000");
    g.setGridModel(&lines);
    EXPECT_TRUE(fits(1, "98,765,432.0000")) << "a model handed in";

    // A grid on which setFitsNumbers was never called shows the default: a long amount leaves the
    // width at 300. Switching it on then has to fit the cells written earlier, without waiting for
    // the next change.
    Grid off;
    off.gridModel()->setColumns({{"hh", "行号", 300, kCentre, false}, {"je", "金额", 300, kRight, false}});
    off.gridModel()->setRows(2);
    off.gridModel()->setText(1, 1, "1,219,326,234,425.12");
    EXPECT_EQ(off.gridModel()->colWidth(1), 300) << "a grid that does not fit its numbers";
    off.setFitsNumbers(true);
    EXPECT_GT(off.gridModel()->colWidth(1), 300) << "fitted when switched on";
}

TEST(Grid, RowZeroIsTheHeaderAndColumnsAreFoundByKey) {
    Grid g;
    g.gridModel()->setColumns(layout());
    // rows() counts the header, so a grid with a layout and no data has one row.
    EXPECT_EQ(g.gridModel()->rows(), 1);
    EXPECT_EQ(g.gridModel()->cols(), 4);
    EXPECT_EQ(g.gridModel()->text(0, 2), QString("名称"));
    EXPECT_EQ(g.gridModel()->columnIndex("je"), 3);
    // Keys are found in any case, and an unknown key gives -1, so callers have to check the result
    // before using it as a column.
    EXPECT_EQ(g.gridModel()->columnIndex("SPMC"), 2);
    EXPECT_EQ(g.gridModel()->columnIndex("nope"), -1);

    // Reads the layout back from the grid. Each column property has to survive the round trip,
    // because a layout read this way can be applied again with setColumns.
    const GridColumns back = g.columns();
    ASSERT_EQ(back.size(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(back[c].key, layout()[c].key);
        EXPECT_EQ(back[c].caption, layout()[c].caption);
        EXPECT_EQ(back[c].widthTwips, layout()[c].widthTwips);
        EXPECT_EQ(back[c].alignment, layout()[c].alignment);
        EXPECT_EQ(back[c].hidden, layout()[c].hidden);
    }
    // Twips on screen: 15 to the pixel; hidden and zero-width columns are not shown.
    EXPECT_EQ(g.columnWidth(2), 2000 / 15);
    // Both reasons for hiding column 1 have to go before it appears. Clearing the flag leaves
    // width 0, which still hides it; 900 twips then show it at 900 / 15 = 60 pixels.
    EXPECT_TRUE(g.isColumnHidden(1));
    g.gridModel()->setColHidden(1, false);
    EXPECT_TRUE(g.isColumnHidden(1)) << "width 0 keeps the column out of sight";
    g.gridModel()->setColWidth(1, 900);
    EXPECT_FALSE(g.isColumnHidden(1));
    EXPECT_EQ(g.columnWidth(1), 60);

    // A hidden column keeps its key and caption, so windows still fill and find it.
    g.gridModel()->setColHidden(3, true);
    EXPECT_EQ(g.gridModel()->columnIndex("je"), 3);
    EXPECT_EQ(g.gridModel()->caption(3), QString("金额"));
    EXPECT_EQ(g.gridModel()->colWidth(3), 1200);
    // Hidden through the view's own call: still reported hidden (export and print leave it out).
    g.hideColumn(2);
    EXPECT_TRUE(g.columns()[2].hidden);
    // Column 1 started out hidden and was shown again above, so columns() reports the present
    // state and not the one given to setColumns.
    EXPECT_FALSE(g.columns()[1].hidden);
}

TEST(Grid, ALayoutAppliedAgainMovesColumnPropertiesButNotCells) {
    Grid g;
    g.gridModel()->setColumns(layout());
    g.gridModel()->setRows(2);
    g.gridModel()->setText(1, 2, "螺丝");
    g.gridModel()->setText(1, 3, "5.00");
    GridColumns moved = layout();
    // Puts je in column 2 and spmc in column 3. Key, caption, alignment and width go with the
    // column, while the cells stay where they were, so 螺丝 now stands under 金额. Code that reorders
    // columns therefore has to fill the rows again after setColumns.
    std::swap(moved[2], moved[3]);
    g.gridModel()->setColumns(moved);
    EXPECT_EQ(g.gridModel()->columnIndex("je"), 2);
    EXPECT_EQ(g.gridModel()->caption(2), QString("金额"));
    EXPECT_EQ(g.gridModel()->colAlignment(2), kRight);
    EXPECT_EQ(g.gridModel()->colWidth(3), 2000);
    EXPECT_EQ(g.gridModel()->text(1, 2), QString("螺丝")) << "cells stay until the window refills";
    // Applying the layout already in force must not swap anything back: spmc stays in column 3.
    g.gridModel()->setColumns(moved);
    EXPECT_EQ(g.gridModel()->columnIndex("spmc"), 3);
}

TEST(Grid, ColumnStateSurvivesClearingAndResizingTheGrid) {
    Grid g;
    g.gridModel()->setColumns(layout());
    g.gridModel()->setRows(4);
    g.gridModel()->setRows(1);  // cut to the header row
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.columnWidth(2), 2000 / 15);
    // Two new columns appear at the end with empty keys, and je keeps index 3. Cutting to three
    // columns afterwards removes index 3, so je can no longer be found.
    g.gridModel()->setCols(6);
    EXPECT_EQ(g.gridModel()->colKey(3), QString("je"));
    EXPECT_EQ(g.gridModel()->colKey(5), QString());
    g.gridModel()->setCols(3);
    EXPECT_EQ(g.gridModel()->columnIndex("je"), -1);
}

TEST(Grid, RowsCarryTheirDataBoldAndKindWhenInsertedOrRemoved) {
    Grid g;
    g.gridModel()->setColumns(layout());
    g.gridModel()->setRows(3);
    g.gridModel()->setText(1, 2, "a");
    g.gridModel()->setText(2, 2, "b");
    // The value 42 is kept beside the cell's text, not as its text. Together with the bold and the
    // mark as a row without data it belongs to row b, and the steps below check that all of it
    // moves along.
    g.gridModel()->setCellData(2, 1, 42);
    g.gridModel()->setRowBold(2);
    g.gridModel()->setDataRow(2, false);
    // Pushes a down to row 2 and b to row 3, with an empty row in front. Removing row 2 later
    // takes a out and brings b back up to row 2, with its 42 still attached.
    g.gridModel()->insertRow(1);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"", "a", "b"}));
    EXPECT_EQ(g.gridModel()->cellData(3, 1), QVariant(42));
    EXPECT_TRUE(g.gridModel()->cellBold(3, 0));
    EXPECT_FALSE(g.gridModel()->isDataRow(3));
    g.gridModel()->removeRow(2);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"", "b"}));
    EXPECT_EQ(g.gridModel()->cellData(2, 1), QVariant(42));
    // addRow returns the index of the new row and not the new count: with the header and two rows
    // there, the new row is 3 and the count becomes 4.
    EXPECT_EQ(g.gridModel()->addRow(), 3);
    EXPECT_EQ(g.gridModel()->rows(), 4);

    // The header cell keeps its own hidden value (the print flag).
    g.gridModel()->setCellData(0, 3, "1");
    EXPECT_EQ(g.gridModel()->cellData(0, 3), QVariant("1"));
    // Out-of-range cells read empty and ignore writes.
    g.gridModel()->setText(9, 9, "x");
    EXPECT_EQ(g.gridModel()->text(9, 9), QString());
    EXPECT_EQ(g.gridModel()->text(-1, 2), QString());
}

TEST(Grid, GridSourceReadsRowsBelowTheHeader) {
    Grid g;
    g.gridModel()->setColumns(layout());
    g.gridModel()->setRows(3);
    g.gridModel()->setText(1, 3, "1,234.50");
    g.gridModel()->setText(2, 3, "合 计:");
    g.gridModel()->setDataRow(2, false);
    // Seen through GridSource, rows are counted from 0 below the header: the 3 grid rows are 2
    // source rows, and source row 0 is grid row 1. Callers that mix the two interfaces have to
    // shift by one.
    const ui::GridSource& s = g;
    EXPECT_EQ(s.sourceRowCount(), 2);
    EXPECT_EQ(s.sourceText(0, 3), QString("1,234.50"));
    EXPECT_DOUBLE_EQ(s.sourceNumber(0, 3), 1234.5);
    // A label that does not read as a number counts as 0 and does not fail, so a reader that needs
    // data rows alone has to ask sourceIsDataRow as well.
    EXPECT_DOUBLE_EQ(s.sourceNumber(1, 3), 0.0);
    EXPECT_TRUE(s.sourceIsDataRow(0));
    EXPECT_FALSE(s.sourceIsDataRow(1));
    EXPECT_EQ(s.sourceColumns().size(), 4);
}

// ---- numbers

TEST(Grid, NumbersShowInTheAmountFormatAndReadBack) {
    struct Case { double v; int decimals; const char* text; };
    // Halves are rounded away from zero by their decimal value: 2.675 is stored as a double
    // slightly below 2.675, yet it has to give 2.68, and -0.125 gives -0.13. With 0 places the
    // decimal point stays, so 1234.5 becomes "1,235." with thousands grouped as usual.
    const Case cases[] = {
        {2.675, 2, "2.68"},          {-0.125, 2, "-0.13"},     {1234567.891, 2, "1,234,567.89"},
        {1234.5, 0, "1,235."},       {0, 2, "0.00"},           {999.995, 2, "1,000.00"},
        {0.5, 0, "1."},              {12, 3, "12.000"},        {-1234.5, 1, "-1,234.5"},
        {0.004, 2, "0.00"},          {0.005, 2, "0.01"},       {100000, 2, "100,000.00"},
    };
    Grid g;
    g.gridModel()->setCols(2);
    g.gridModel()->setRows(2);
    for (const Case& c : cases) {
        g.gridModel()->setNumber(1, 1, c.v, c.decimals);
        EXPECT_EQ(g.gridModel()->text(1, 1), QString(c.text)) << c.v << " at " << c.decimals;
    }
    g.gridModel()->setNumber(1, 1, 1234567.89, 2);
    EXPECT_EQ(g.gridModel()->number(1, 1), 1234567.89);  // exactly
}

TEST(Grid, TellsWhichTextsReadAsNumbers) {
    struct Case { const char* text; bool number; double value; };
    // Texts that are no numbers all give the value 0, so number() alone cannot tell a real zero
    // from a label; isNumber() has to be asked too. One digit is enough beside a leading or
    // trailing point, and surrounding blanks are allowed, but an exponent such as 1e5 is refused.
    const Case cases[] = {
        {"1,234.50", true, 1234.5}, {"-5", true, -5}, {"+3", true, 3}, {" 7 ", true, 7},
        {"0.", true, 0},            {".5", true, 0.5}, {"abc", false, 0}, {"", false, 0},
        {"1.2.3", false, 0},        {"1e5", false, 0}, {".", false, 0},   {"-", false, 0},
        {"12a", false, 0},          {"合 计:", false, 0},
    };
    Grid g;
    g.gridModel()->setCols(1);
    g.gridModel()->setRows(2);
    for (const Case& c : cases) {
        g.gridModel()->setText(1, 0, c.text);
        EXPECT_EQ(g.gridModel()->isNumber(1, 0), c.number) << c.text;
        EXPECT_DOUBLE_EQ(g.gridModel()->number(1, 0), c.value) << c.text;
    }
}

// ---- sorting

TEST(Grid, SortsNumbersAsNumbersThenTexts) {
    Grid g;
    g.gridModel()->setColumns(layout());
    fillColumn(g, 3, {"1,234.50", "999.00", "", "-5.00", "abc", "10", "9"});
    for (int r = 1; r < g.gridModel()->rows(); ++r)
        g.gridModel()->setCellData(r, 1, r);  // ids travel with their rows
    g.gridModel()->sortRows(3, Qt::AscendingOrder);
    // An empty cell comes first, then the numbers by value, then other texts; descending order is
    // the exact reverse. Compared as text, 1,234.50 would come before 999.00.
    EXPECT_EQ(columnTexts(g, 3),
              QStringList({"", "-5.00", "9", "10", "999.00", "1,234.50", "abc"}));
    // The values kept beside the cells prove that whole rows moved: 1,234.50 went from row 1 to
    // row 6, and -5.00 from row 4 to row 2.
    EXPECT_EQ(g.gridModel()->cellData(6, 1), QVariant(1));
    EXPECT_EQ(g.gridModel()->cellData(2, 1), QVariant(4));
    g.gridModel()->sortRows(3, Qt::DescendingOrder);
    EXPECT_EQ(columnTexts(g, 3),
              QStringList({"abc", "1,234.50", "999.00", "10", "9", "-5.00", ""}));
}

TEST(Grid, SortIsStableAndIgnoresCase) {
    Grid g;
    g.gridModel()->setCols(3);
    fillColumn(g, 1, {"b", "A", "a", "B"});
    fillColumn(g, 2, {"1", "2", "3", "4"});
    // Column 2 holds each row's first position. A and a count as equal and keep their order 2, 3;
    // b and B follow as 1, 4. An unstable sort could swap either pair, and one that minds case
    // would separate them.
    g.gridModel()->sortRows(1, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"2", "3", "1", "4"}));
}

TEST(Grid, SortKeepsSubtotalAndTotalRowsInPlace) {
    Grid g;
    g.gridModel()->setColumns(layout());
    fillColumn(g, 2, {"A", "A", "合 计:", "B", "B", "", "总 合 计:"});
    fillColumn(g, 3, {"30.00", "1,000.00", "1,030.00", "20.00", "10.00", "", "1,060.00"});
    // Rows that hold no data act as fences: they keep their places and the rows between two of
    // them are sorted among themselves. Here rows 1 to 2 and rows 4 to 5 are the groups, so
    // 1,030.00 stays under its own two amounts in either direction.
    for (int r : {3, 6, 7}) g.gridModel()->setDataRow(r, false);
    g.gridModel()->setRowBold(3);
    g.gridModel()->setRowBold(7);
    g.gridModel()->sortRows(3, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(g, 3), QStringList({"30.00", "1,000.00", "1,030.00", "10.00", "20.00",
                                              "", "1,060.00"}));
    g.gridModel()->sortRows(3, Qt::DescendingOrder);
    EXPECT_EQ(columnTexts(g, 3), QStringList({"1,000.00", "30.00", "1,030.00", "20.00", "10.00",
                                              "", "1,060.00"}));
    EXPECT_EQ(g.gridModel()->text(3, 2), QString("合 计:"));
    EXPECT_TRUE(g.gridModel()->cellBold(3, 2));
    EXPECT_FALSE(g.gridModel()->isDataRow(3));
    // The bold has to stay with rows 3 and 7, so no sorted data row may have picked it up.
    EXPECT_FALSE(g.gridModel()->cellBold(1, 2));
    EXPECT_TRUE(g.gridModel()->cellBold(7, 0));
}

// Counts the paint events of the widgets it filters.
struct PaintCount : QObject {
    int paints = 0;
    // Adds one for a paint event and nothing for others. Returning false passes the event on, so
    // the watched widget still paints; returning true would swallow the event and change what is
    // being measured.
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// A fill made with redraw off shows in one paint of the rows: the view lays out the new rows
// when redraw comes back, not on a timer after their first paint.
TEST(Grid, AFillIsPaintedOnce) {
    Grid g;
    g.gridModel()->setColumns(layout());
    g.resize(600, 400);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    PaintCount count;
    g.viewport()->installEventFilter(&count);
    for (int round = 0; round < 3; ++round) {
        // Paints left over from showing the grid or from the round before have to run first. If
        // the counter were reset before them, they would be counted as part of this fill.
        QCoreApplication::processEvents();
        count.paints = 0;
        g.setRedraw(false);
        // Cutting to the header and growing again makes a real refill: the old rows go away before
        // the 300 new ones are written, all of it while redraw is off.
        g.gridModel()->setRows(1);
        g.gridModel()->setRows(301);
        for (int r = 1; r <= 300; ++r) g.gridModel()->setText(r, 2, QStringLiteral("货品%1-%2").arg(round).arg(r));
        g.setRedraw(true);
        // One pass may leave events that were posted while it ran, such as a delayed layout with a
        // second paint. Further passes let these arrive, so that an extra paint is counted and not
        // missed.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(count.paints, 1) << round;
    }
}

// A refill lays the scroll bars out again. The window then holds the same pixels as a whole
// repaint, whether a scroll bar stayed, showed or hid; one that stayed in place is not painted.
TEST(Grid, ARefillPaintsWhatChangedAndLeavesNoStaleScrollBar) {
    // The width of the name column decides whether the horizontal bar is needed: 12000 twips are
    // 800 pixels, more than the 600 of the grid, while 2000 are 133 and leave room. The row counts
    // 300 and 3 decide the same for the vertical bar.
    const auto columns = [](int nameTwips) {
        GridColumns c = layout();
        c[2].widthTwips = nameTwips;
        return c;
    };
    struct Case {
        const char* name;
        int rowsBefore, rowsAfter, nameTwipsBefore, nameTwipsAfter;
        // True where neither bar appears or disappears. In that case alone the widgets around the
        // bars must not be painted at all.
        bool barsStay;
    };
    const Case cases[] = {
        {"both bars stay", 300, 300, 12000, 12000, true},
        {"the vertical bar hides", 300, 3, 12000, 12000, false},
        {"the vertical bar shows", 3, 300, 12000, 12000, false},
        {"the horizontal bar hides", 300, 300, 12000, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.gridModel()->setColumns(columns(c.nameTwipsBefore));
        const auto fill = [&g](int rows, int round) {
            g.setRedraw(false);
            g.gridModel()->setRows(1);
            g.gridModel()->setRows(rows + 1);
            for (int r = 1; r <= rows; ++r) g.gridModel()->setText(r, 2, QStringLiteral("货品%1-%2").arg(round).arg(r));
            g.setRedraw(true);
        };
        fill(c.rowsBefore, 0);
        g.resize(600, 400);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        // Watches the parent widget of each bar, which is the container the scroll area puts
        // around it. It is installed after the first events have run, so the paints of the first
        // showing do not count.
        PaintCount boxes;
        for (QScrollBar* bar : {g.horizontalScrollBar(), g.verticalScrollBar()}) bar->parentWidget()->installEventFilter(&boxes);
        if (c.nameTwipsAfter != c.nameTwipsBefore) g.gridModel()->setColumns(columns(c.nameTwipsAfter));
        fill(c.rowsAfter, 1);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        if (c.barsStay) {
            EXPECT_EQ(boxes.paints, 0);
        }
        // What the screen really shows is compared with a fresh painting of the whole widget. The
        // screen picture is the result of partial repaints, so a strip left behind where a bar was
        // hidden appears in it and not in the one from grab().
        const QImage shown = g.screen()->grabWindow(0).toImage().copy(QRect(g.mapToGlobal(QPoint(0, 0)), g.size())).convertToFormat(QImage::Format_RGB32);
        const QImage whole = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(whole.isNull());
        EXPECT_TRUE(shown == whole);
    }
}

// The grid places its glyphs unshaped but otherwise takes its window's font, also when that
// font changes after the grid was made.
TEST(Grid, FollowsItsWindowsFont) {
    QWidget window;
    // The window owns the grid as its child and deletes it, so there is no delete here. Being a
    // child is also what lets the window's later font change reach the grid.
    auto* g = new Grid(&window);
    QFont big = window.font();
    big.setPointSize(21);
    big.setBold(true);
    window.setFont(big);
    EXPECT_EQ(g->font().pointSize(), 21);
    EXPECT_TRUE(g->font().bold());
    // This flag is the grid's own addition to the font. It has to be put back when a new font
    // arrives from the window, or the change would lose it.
    EXPECT_TRUE(g->font().styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(g->horizontalHeader()->font().pointSize(), 21);
}

TEST(Grid, CurrentRowFollowsItsRowThroughASort) {
    Grid g;
    g.gridModel()->setColumns(layout());
    fillColumn(g, 3, {"3", "1", "2"});
    // The current cell starts on the row with 3, the largest value, so the ascending sort takes it
    // from row 1 to row 3 and the current row has to follow.
    g.setCurrentCell(1, 3);
    g.gridModel()->sortRows(3, Qt::AscendingOrder);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 3);
}

class GridHeaderClick : public ::testing::Test {
protected:
    void SetUp() override {
        // InitGridStyle comes first because it sets the grid back to one row and four columns and
        // switches header sorting on. The layout and the rows have to follow it, and the window is
        // shown last so that the header has real positions to click on.
        ui::InitGridStyle(g, 1, 4);
        g.gridModel()->setColumns(layout());
        fillColumn(g, 3, {"20.00", "3.00", "100.00"});
        fillColumn(g, 2, {"x", "y", "z"});
        ui::NumberGridRows(g);
        g.resize(600, 300);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    }
    // Clicks the middle of the section, away from its borders, where a press could start resizing
    // the column. The event goes to the header's viewport, since that is the widget that takes the
    // mouse, and the position is in its coordinates.
    void clickHeader(int col) {
        QHeaderView* h = g.horizontalHeader();
        const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }
    Grid g;
};

TEST_F(GridHeaderClick, SortsTogglesAndRenumbers) {
    QSignalSpy spy(&g, &Grid::afterSort);
    clickHeader(3);
    ASSERT_EQ(spy.count(), 1);
    // The amounts 20.00, 3.00 and 100.00 belong to x, y and z, so ascending order is y, x, z.
    // Column 0 must still read 1, 2, 3: its texts would move along with the rows if they were not
    // written again after the sort.
    EXPECT_EQ(columnTexts(g, 2), QStringList({"y", "x", "z"}));
    EXPECT_EQ(columnTexts(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(g.horizontalHeader()->sortIndicatorSection(), 3);
    clickHeader(3);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"z", "x", "y"}));
    // The second signal's second argument is the order, so the repeated click has to report the
    // reversed direction.
    EXPECT_EQ(spy.at(1).at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);
    EXPECT_EQ(columnTexts(g, 0), QStringList({"1", "2", "3"}));
    // Another column starts in ascending order again and does not take over the descending order
    // that column 3 was left in.
    clickHeader(2);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"x", "y", "z"}));
    EXPECT_EQ(g.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(GridHeaderClick, DoesNothingWhenHeaderSortingIsOff) {
    g.setHeaderSort(false);
    QSignalSpy spy(&g, &Grid::afterSort);
    clickHeader(3);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"x", "y", "z"}));
}

// ---- set-up helpers

TEST(GridHelpers, InitGridStyleGivesTheProgramWideLook) {
    Grid g;
    // Editing is switched on first, so that the check below shows InitGridStyle switching it off
    // and not just a grid that was read-only from the start. Code that wants an editable grid has
    // to call setEditable after InitGridStyle.
    g.setEditable(true);
    ui::InitGridStyle(g, 1, 7);
    EXPECT_EQ(g.gridModel()->cols(), 7);
    EXPECT_EQ(g.gridModel()->rows(), 1);
    EXPECT_TRUE(g.alternatingRowColors());
    EXPECT_EQ(g.palette().color(QPalette::AlternateBase), QColor(230, 240, 230));
    EXPECT_TRUE(g.headerSort());
    EXPECT_FALSE(g.editable());
    g.gridModel()->setRows(2);
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST(GridHelpers, NumberGridRowsNumbersEveryRowBelowTheHeader) {
    Grid g;
    g.gridModel()->setColumns(layout());
    g.gridModel()->setRows(40001);  // beyond the old 16-bit limit
    ui::NumberGridRows(g);
    EXPECT_EQ(g.gridModel()->text(0, 0), QString("行号"));
    for (int r = 1; r <= 40000; ++r) ASSERT_EQ(g.gridModel()->text(r, 0), QString::number(r)) << r;
}

TEST(GridHelpers, SumGridColAddsTheCellsThatReadAsNumbers) {
    Grid g;
    g.gridModel()->setColumns(layout());
    fillColumn(g, 3, {"1,234.50", "abc", "", "-34.50", "200.00"});
    // 1234.50 - 34.50 + 200.00 = 1400; the text and the empty cell add nothing. With row 5 marked
    // as a row without data its 200.00 drops out and 1200 remains. A column that does not exist
    // gives 0.
    EXPECT_DOUBLE_EQ(ui::SumGridCol(g, 3), 1400.0);
    g.gridModel()->setDataRow(5, false);  // a subtotal row does not count
    EXPECT_DOUBLE_EQ(ui::SumGridCol(g, 3), 1200.0);
    EXPECT_DOUBLE_EQ(ui::SumGridCol(g, 9), 0.0);
}

class GridFill : public ::testing::Test {
protected:
    // Builds the table that the fill tests read: record 2 has NULL in three fields, record 3 has
    // an empty number text and an amount of -0.125 that has to be rounded. The connection ends
    // with this method, so each test opens the file again by its path.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("fill.db");
        db::Connection c = db::Connection::create(path);
        c.execScript(
            "CREATE TABLE cgb (id INTEGER PRIMARY KEY AUTOINCREMENT, djh TEXT, ygmc TEXT,"
            " hjje REAL, sl REAL, n INTEGER);"
            "INSERT INTO cgb (djh, ygmc, hjje, sl, n) VALUES"
            " ('CG001', '张三', 1234.5, 2.5, 3), ('CG002', NULL, NULL, 0.1, NULL),"
            " ('', '李四', -0.125, 3, 7);");
    }
    // Runs after the test's own connections are gone and before the members are destroyed. The
    // pools are closed here so that no database file is still open when dir removes its folder,
    // which some systems would refuse.
    void TearDown() override { db::Connection::closeAllPools(); }
    QTemporaryDir dir;
    QString path;
};

// The fill from a record set and the fill from a query's rows stepped ahead, alike.
enum class FillSource { Records, Rows };

class GridFillFrom : public GridFill, public ::testing::WithParamInterface<FillSource> {
protected:
    // Runs the same statement through either source and returns the number of rows filled. Each
    // test that uses it runs once for each FillSource, so one list of expected texts holds both
    // fills to the same result.
    int fill(Grid& g, const QString& sql, const ui::FillByColKeyOptions& opt = {}) {
        db::Connection c = db::Connection::open(path);
        if (GetParam() == FillSource::Records) {
            db::Recordset rs = c.query(sql);
            return ui::FillByColKey(g, rs, opt);
        }
        db::Cursor cur(c, sql, {}, db::Stepping::Ahead);
        return ui::FillByColKey(g, cur, opt);
    }
};

// The function at the end names the instances Rows and Records in the test output, in place of the
// plain indexes googletest would use.
INSTANTIATE_TEST_SUITE_P(Source, GridFillFrom, ::testing::Values(FillSource::Records, FillSource::Rows),
                         [](const auto& info) {
                             return info.param == FillSource::Rows ? std::string("Rows") : std::string("Records");
                         });

TEST_P(GridFillFrom, FillsEachColumnFromTheFieldOfItsKey) {
    Grid g;
    ui::InitGridStyle(g, 1, 8);
    g.gridModel()->setColumns({{"hh", "行号"},
                               {"id", "编号", 0, kLeft, true},
                               {"djh", "单据号"},
                               {"jbr", "经办人"},
                               {"hjje", "金额"},
                               {"sl", "数量"},
                               {"zz", "未知"},
                               {"N", "件数"}});
    ui::FillByColKeyOptions opt;
    // The column jbr has no field of its own name and reads ygmc through this entry. The one below
    // gives hjje two places; sl has no entry and shows its value as it comes, so 3 stays 3 and
    // does not become 3.00.
    opt.fields["jbr"] = "ygmc";
    opt.decimals["hjje"] = 2;
    EXPECT_EQ(fill(g, "SELECT * FROM cgb ORDER BY id", opt), 3);
    // The fill leaves hh empty because no field has that name, so the row numbers are written
    // afterwards, once the number of rows is known.
    ui::NumberGridRows(g);
    ASSERT_EQ(g.gridModel()->rows(), 4);
    EXPECT_EQ(columnTexts(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(columnTexts(g, 1), QStringList({"1", "2", "3"})) << "hidden columns are filled";
    EXPECT_EQ(columnTexts(g, 2), QStringList({"CG001", "CG002", ""}));
    EXPECT_EQ(columnTexts(g, 3), QStringList({"张三", "", "李四"}));
    EXPECT_EQ(columnTexts(g, 4), QStringList({"1,234.50", "", "-0.13"}));
    EXPECT_EQ(columnTexts(g, 5), QStringList({"2.5", "0.1", "3"}));
    EXPECT_EQ(columnTexts(g, 6), QStringList({"", "", ""}));
    EXPECT_EQ(columnTexts(g, 7), QStringList({"3", "", "7"})) << "field names match in any case";
}

TEST_F(GridFill, KnownKeysAndComputedCells) {
    db::Connection c = db::Connection::open(path);
    db::Recordset rs = c.query("SELECT * FROM cgb ORDER BY id");
    Grid g;
    g.gridModel()->setColumns({{"hh", "行号"}, {"djh", "单据号"}, {"ygmc", "经办人"}, {"je", "金额"}});
    ui::FillByColKeyOptions opt;
    // With a list of known keys the other columns are passed over: ygmc stays empty although the
    // table has such a field.
    opt.keys = QStringList{"djh", "je"};
    // Returns true when it has written the text itself and false to leave the cell to its field.
    // The table has no field je, so these cells can come from here alone: 2.5, 0.1 and 3 doubled
    // give 5, 0.2 and 6.
    opt.compute = [](const db::Recordset& r, const QString& key, QString* text) {
        if (key != "je") return false;
        *text = QString::number(r.value("sl").toDouble() * 2);
        return true;
    };
    ui::FillByColKey(g, rs, opt);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"", "", ""})) << "not a known key";
    EXPECT_EQ(columnTexts(g, 3), QStringList({"5", "0.2", "6"}));

    db::Recordset empty = c.query("SELECT * FROM cgb WHERE id < 0");
    g.gridModel()->setRows(1);
    // A result without records returns 0 and must not add an empty row below the header.
    EXPECT_EQ(ui::FillByColKey(g, empty), 0);
    EXPECT_EQ(g.gridModel()->rows(), 1);
}

TEST_P(GridFillFrom, AppendsBelowTheRowsAlreadyThere) {
    Grid g;
    g.gridModel()->setColumns(
        {{"hh", "行号"}, {"djh", "单据号"}, {"ygmc", "经办人"}, {"hjje", "金额"}, {"bz", "备注"}});
    // Two rows are there before the fill, so the three records go to rows 3 to 5 and rows()
    // becomes 1 + 2 + 3 = 6. A caller that wants to replace the rows has to cut the grid to its
    // header first.
    fillColumn(g, 1, {"旧1", "旧2"});
    fillColumn(g, 4, {"备注1", "备注2"});
    ui::FillByColKeyOptions opt;
    opt.decimals["hjje"] = 2;
    EXPECT_EQ(fill(g, "SELECT * FROM cgb ORDER BY id", opt), 3);
    ui::NumberGridRows(g);
    ASSERT_EQ(g.gridModel()->rows(), 6);
    EXPECT_EQ(columnTexts(g, 0), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(columnTexts(g, 1), QStringList({"旧1", "旧2", "CG001", "CG002", ""}));
    EXPECT_EQ(columnTexts(g, 2), QStringList({"", "", "张三", "", "李四"})) << "Null leaves the cell empty";
    EXPECT_EQ(columnTexts(g, 3), QStringList({"", "", "1,234.50", "", "-0.13"}));
    EXPECT_EQ(columnTexts(g, 4), QStringList({"备注1", "备注2", "", "", ""})) << "no such field";
}

TEST_F(GridFill, ComputeIsAskedRowByRowInColumnOrderAndOverridesTheField) {
    db::Connection c = db::Connection::open(path);
    db::Recordset rs = c.query("SELECT * FROM cgb ORDER BY id");
    Grid g;
    g.gridModel()->setColumns({{"hh", "行号"}, {"djh", "单据号"}, {"sl", "数量"}, {"xx", "计算"}});
    QStringList calls;
    ui::FillByColKeyOptions opt;
    opt.decimals["sl"] = 1;
    // Notes each call before deciding, so the list shows when it was asked and not just when it
    // answered. It is asked for each of the 4 columns of the 3 records, 12 times, even for hh,
    // which has no field. For record 2 its text replaces CG002; where it returns false the field
    // fills the cell.
    opt.compute = [&calls](const db::Recordset& r, const QString& key, QString* text) {
        const QString id = r.value("id").toString();
        calls << id + key;
        if (key == "djh" && id == "2") *text = "改";
        else if (key == "xx") *text = "x" + id;
        else return false;
        return true;
    };
    EXPECT_EQ(ui::FillByColKey(g, rs, opt), 3);
    EXPECT_EQ(calls, QStringList({"1hh", "1djh", "1sl", "1xx", "2hh", "2djh", "2sl", "2xx", "3hh", "3djh", "3sl",
                                  "3xx"}));
    EXPECT_EQ(columnTexts(g, 1), QStringList({"CG001", "改", ""}));
    EXPECT_EQ(columnTexts(g, 2), QStringList({"2.5", "0.1", "3.0"}));
    EXPECT_EQ(columnTexts(g, 3), QStringList({"x1", "x2", "x3"}));
    EXPECT_EQ(columnTexts(g, 0), QStringList({"", "", ""})) << "neither computed nor a field";
}

// Many rows: each decimals column, whether its values repeat or are all different, gets every
// cell in the number format; text that is not a number stays as it is.
TEST_P(GridFillFrom, DecimalsOverManyRows) {
    db::Connection c = db::Connection::open(path);
    // Column a differs in each row, while b changes every seven rows and takes three values.
    // Column m has no declared type and mixes NULL, text, a small negative number and whole
    // numbers, chosen by i % 5. Both divisions are between integers, so (i / 7) % 3 is 1 for row 7
    // and 2 for row 14.
    c.execScript(
        "CREATE TABLE nums (i INTEGER, a REAL, b REAL, m);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
        " INSERT INTO nums SELECT i, i * 37.5, (i / 7) % 3 * 1.005,"
        " CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'abc' WHEN 2 THEN -0.005 ELSE i % 4 END FROM n;");
    Grid g;
    g.gridModel()->setColumns({{"hh", "行号"}, {"a", "甲"}, {"b", "乙"}, {"m", "丙"}});
    ui::FillByColKeyOptions opt;
    opt.decimals = {{"a", 2}, {"b", 2}, {"m", 1}};
    ASSERT_EQ(fill(g, "SELECT * FROM nums ORDER BY i", opt), 1000);
    EXPECT_EQ(g.gridModel()->text(1, 1), QString("37.50"));
    EXPECT_EQ(g.gridModel()->text(1000, 1), QString("37,500.00"));
    // 1.005 is stored as a double slightly below that value and still has to be rounded up to
    // 1.01, as in the number format.
    EXPECT_EQ(g.gridModel()->text(7, 2), QString("1.01"));
    EXPECT_EQ(g.gridModel()->text(14, 2), QString("2.01"));
    EXPECT_EQ(g.gridModel()->text(1, 3), QString("abc"));
    // -0.005 at one place rounds to zero, and the zero must not carry a minus sign.
    EXPECT_EQ(g.gridModel()->text(2, 3), QString("0.0"));
    EXPECT_EQ(g.gridModel()->text(5, 3), QString(""));
    for (int r = 1; r <= 1000; ++r) {
        ASSERT_EQ(g.gridModel()->text(r, 1), ui::formatNumber(r * 37.5, 2)) << r;
        ASSERT_EQ(g.gridModel()->text(r, 2), ui::formatNumber((r / 7) % 3 * 1.005, 2)) << r;
        // Repeats the CASE of the statement that filled the table, so a change there has to be
        // made here as well. The integer division in the line above matches the one in SQL in the
        // same way.
        const QString m = r % 5 == 0 ? QString() : r % 5 == 1 ? QString("abc")
                        : r % 5 == 2 ? ui::formatNumber(-0.005, 1) : ui::formatNumber(r % 4, 1);
        ASSERT_EQ(g.gridModel()->text(r, 3), m) << r;
    }
}

// Values of every stored type, in columns with and without places: both fills write the same
// texts.
TEST_P(GridFillFrom, EveryStoredTypeAsText) {
    db::Connection c = db::Connection::open(path);
    // Column x has no declared type, so SQLite keeps each value in the type it was written with.
    // The list covers whole numbers, floating-point numbers, texts, a blob and NULL; the blob's
    // bytes are expected to be read as UTF-8 text.
    c.execScript(
        "CREATE TABLE v (k INTEGER, x);"
        "INSERT INTO v VALUES (1, 12), (2, 0.1), (3, 1e20), (4, '  2.5 '), (5, '货品'), (6, x'41e4bda0'),"
        " (7, NULL), (8, -3.0), (9, '1,5');");
    Grid g;
    g.gridModel()->setColumns({{"k", "行"}, {"x", "原样"}, {"y", "两位"}});
    ui::FillByColKeyOptions opt;
    // Two columns read the same field, x as it is stored and y with two places. The text "  2.5 "
    // reads as a number and becomes 2.50 in y, while "1,5" does not and stays unchanged in both.
    opt.fields["y"] = "x";
    opt.decimals["y"] = 2;
    ASSERT_EQ(fill(g, "SELECT k, x FROM v ORDER BY k", opt), 9);
    EXPECT_EQ(columnTexts(g, 1), QStringList({"12", "0.1", "1e+20", "  2.5 ", "货品", "A你", "", "-3", "1,5"}));
    EXPECT_EQ(columnTexts(g, 2),
              QStringList({"12.00", "0.10", ui::formatNumber(1e20, 2), "2.50", "货品", "A你", "", "-3.00", "1,5"}));
}

// A step that fails after some rows: the rows read before it stay, the rest are cut, and the
// failure reaches the caller.
TEST_F(GridFill, AFailedStepKeepsTheRowsReadBeforeIt) {
    db::Connection c = db::Connection::open(path);
    Grid g;
    g.gridModel()->setColumns({{"hh", "行号"}, {"n", "数"}});
    // The first 3000 rows are plain numbers. For the next one SQLite has to take abs() of the
    // smallest 64-bit integer, which has no positive counterpart, and reports an overflow. The
    // error thus comes in the middle of stepping and not when the statement is prepared.
    db::Cursor cur(c,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                   "SELECT CASE WHEN i <= 3000 THEN i ELSE abs(-9223372036854775807 - 1) END AS n FROM n",
                   {}, db::Stepping::Ahead);
    EXPECT_THROW(ui::FillByColKey(g, cur), db::DbError);
    // The 3000 rows read and the header make 3001. Room made in advance for rows that never came
    // has to be cut off again.
    ASSERT_EQ(g.gridModel()->rows(), 3001);
    EXPECT_EQ(g.gridModel()->text(3000, 1), QString("3000"));
    // The fill holds drawing back while it writes. It has to be switched on again on the way out
    // of an exception too, or the grid would stay frozen.
    EXPECT_TRUE(g.redraw()) << "drawing comes back";
}

class GridLayoutDb : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
    }
    // Stores one column of the layout of grid VSFlexGrid1 on form frmtest in the year's database.
    // The three parameters fill the placeholders in order: column number, caption, key.
    void addLayoutRow(int cols, const QString& caption, const QString& key) {
        db::Connection c = db::Connection::open(yearDb());
        c.exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, Visible, Vis,"
               " ColWidth) VALUES ('frmtest', 'VSFlexGrid1', ?, ?, ?, 1, 1, 1000)",
               {cols, caption, key});
    }
};

TEST_F(GridLayoutDb, MergeGridColMarksEveryColumnWithTheKeysCaption) {
    addLayoutRow(1, "单位", "dwmc");
    Grid g;
    g.gridModel()->setColumns({{"hh", "行号"}, {"dwmc", "单位"}, {"djh", "单据号"}, {"dwmc2", "单位"}});
    // A key without a stored layout row marks nothing. With dwmc the stored caption 单位 is looked
    // up, and columns 1 and 3 are marked because both carry it, although the key of column 3 is
    // dwmc2. The grid's name is given in lower case here, so it is matched without regard to case.
    ui::MergeGridCol("frmtest", g, "vsflexgrid1", "nokey");
    EXPECT_FALSE(g.gridModel()->mergeCol(1));
    ui::MergeGridCol("frmtest", g, "vsflexgrid1", "dwmc");
    EXPECT_TRUE(g.gridModel()->mergeCol(1));
    EXPECT_FALSE(g.gridModel()->mergeCol(2));
    EXPECT_TRUE(g.gridModel()->mergeCol(3));
}

TEST(GridMerge, EqualNeighboursShowAsOneCellOnceFreeMergingIsOn) {
    Grid g;
    g.gridModel()->setColumns(layout());
    fillColumn(g, 2, {"A", "A", "A", "B", "", "", "A"});
    fillColumn(g, 3, {"1", "1", "2", "2", "3", "3", "3"});
    // Merging needs two switches, the mark on the column and the mode of the grid. With one of
    // them missing each cell is a range of its own, such as (2, 2).
    g.gridModel()->setMergeCol(2, true);
    EXPECT_EQ(g.gridModel()->mergedRange(2, 2), qMakePair(2, 2)) << "merging is off until switched on";
    g.gridModel()->setMergeCells(ui::MergeMode::Free);
    using R = QPair<int, int>;
    // The result is the first and the last grid row of the run, the same for any row in it. The A
    // in row 7 is not joined to rows 1 to 3, since a run consists of neighbours.
    EXPECT_EQ(g.gridModel()->mergedRange(1, 2), R(1, 3));
    EXPECT_EQ(g.gridModel()->mergedRange(3, 2), R(1, 3));
    EXPECT_EQ(g.gridModel()->mergedRange(4, 2), R(4, 4));
    EXPECT_EQ(g.gridModel()->mergedRange(5, 2), R(5, 5)) << "empty cells stay apart";
    EXPECT_EQ(g.gridModel()->mergedRange(7, 2), R(7, 7));
    EXPECT_EQ(g.gridModel()->mergedRange(1, 3), R(1, 1)) << "unmarked column";
    // A changed text has to break the run at once: row 1 now stands alone between the header and
    // the C.
    g.gridModel()->setText(2, 2, "C");
    EXPECT_EQ(g.gridModel()->mergedRange(1, 2), R(1, 1));
    // Rows that were apart become neighbours: the three A's end up in rows 3 to 5 and form a new
    // run, so runs found before the sort must not be used after it.
    g.gridModel()->sortRows(2, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(g, 2), QStringList({"", "", "A", "A", "A", "B", "C"}));
    EXPECT_EQ(g.gridModel()->mergedRange(4, 2), R(3, 5));
    g.gridModel()->setMergeCells(ui::MergeMode::FixedOnly);
    EXPECT_EQ(g.gridModel()->mergedRange(4, 2), R(4, 4));

    // Painting merged cells over part of the run must not fail.
    g.gridModel()->setMergeCells(ui::MergeMode::Free);
    g.resize(500, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // Row 3 of the view is grid row 4, the middle of the run in rows 3 to 5.
    g.scrollTo(g.model()->index(3, 2));
    g.grab();
}

// A merged run draws its text within the part of it in view: a run scrolled half out of the
// viewport shows its text in the half that is left, the run below it in its own part, on every
// screen of a long run, and a scroll leaves no text where it was drawn before.
TEST(GridMerge, ARunsTextStaysInThePartOfTheRunInView) {
    Grid g;
    g.gridModel()->setColumns(layout());
    const int rows = 3000;
    g.gridModel()->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        // Makes two runs, rows 1 to 1000 and rows 1001 to 3000, both far longer than the viewport.
        g.gridModel()->setText(r, 2, r <= 1000 ? QStringLiteral("出库统计") : QStringLiteral("入库统计"));
        g.gridModel()->setText(r, 3, ui::formatNumber(r, 2));
    }
    g.gridModel()->setColAlignment(2, kCentre);
    g.gridModel()->setMergeCol(2, true);
    g.gridModel()->setMergeCells(ui::MergeMode::Free);
    g.resize(600, 400);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const int rowH = g.rowHeight(0);
    const int height = g.viewport()->height();
    // Half the number of rows that fit in the viewport: a height of 380 and rows of 20 pixels give
    // 19 / 2 = 9. Scrolling to 9 rows before the border puts the border near the middle.
    const int half = (height / rowH) / 2;
    const int x = g.columnViewportPosition(2);

    // The first run's end in the middle of the viewport.
    g.scrollTo(g.model()->index(1000 - half, 2), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const int end = g.rowViewportPosition(999) + rowH;  // the first run's bottom
    // The checks below need a part of each run in view, so the border has to lie at least a row
    // away from the top and the bottom edge.
    ASSERT_GT(end, rowH);
    ASSERT_LT(end, height - rowH);
    for (const int row : {1, 500, 1000 - half, 1000})
        EXPECT_EQ(g.cellTextRect(row, 2), QRect(x, 0, g.columnWidth(2), end)) << row;
    // The second run goes on past the bottom of the viewport, so its rectangle starts at the
    // border and is cut at the viewport's height.
    EXPECT_EQ(g.cellTextRect(1001, 2), QRect(x, end, g.columnWidth(2), height - end));
    EXPECT_EQ(g.cellTextRect(5, 3), QRect(x + g.columnWidth(2), g.rowViewportPosition(4), g.columnWidth(3), rowH))
        << "a plain cell draws within itself";

    // Ink in the merged column above the run's end and below it: each run's text is on screen.
    const auto inkRows = [&](const QImage& shot, int top, int bottom) {
        // Counts the rows of pixels that hold at least one dark one; the break counts each row
        // once however much ink it has. Two pixels on either side are left out to keep clear of
        // the grid lines.
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, shot.height()); ++y)
            for (int px = x + 2; px < x + g.columnWidth(2) - 2; ++px)
                if (shot.pixelColor(px, y).lightness() < 110) {
                    ++n;
                    break;
                }
        return n;
    };
    const QImage shot = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(inkRows(shot, 0, end - 1), 0);
    EXPECT_GT(inkRows(shot, end + 1, height), 0);
    // Text drawn once in the run has ink in no more pixel rows than one grid row is high. Text
    // repeated in each of the rows in view would go beyond that.
    EXPECT_LE(inkRows(shot, 0, end - 1), rowH) << "one line of text";

    // Into the long second run a few rows at a time, then a screen and many screens, through the
    // scroll bar as a user scrolls: what the screen shows is what a whole repaint draws.
    for (const int step : {3, 5, 11, height / rowH, 40 * (height / rowH)}) {
        SCOPED_TRACE(step);
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->value() + step);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        // The screen holds pixels moved by the scroll next to newly painted ones, while grab()
        // paints everything afresh. Text left at its old place makes the two pictures differ.
        const QImage screen = g.screen()->grabWindow(0).toImage().copy(QRect(g.viewport()->mapToGlobal(QPoint(0, 0)), g.viewport()->size())).convertToFormat(QImage::Format_RGB32);
        const QImage whole = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(screen == whole);
        EXPECT_GT(inkRows(whole, 0, height), 0);
        const int bottomRow = g.rowAt(height - 1) + 1;
        // Once the second run's first row has scrolled out at the top its position is negative,
        // and the run's visible part then begins at 0.
        const int runTop = std::max(0, g.rowViewportPosition(1000));  // the second run's first row
        EXPECT_EQ(g.cellTextRect(bottomRow, 2), QRect(x, runTop, g.columnWidth(2), height - runTop));
    }
}

// A run's text takes the look of the run's first row on every row it crosses: a bold subtotal
// row under its middle draws it as a grid without that row's bold does.
TEST(GridMerge, ARunsTextKeepsItsFirstRowsFontOverABoldRow) {
    QImage shots[2];
    QRect column;
    int rowHeight = 0;
    for (const bool bold : {false, true}) {
        Grid g;
        g.gridModel()->setColumns(layout());
        g.gridModel()->setRows(6);
        for (int r = 1; r <= 5; ++r) g.gridModel()->setText(r, 2, QStringLiteral("出库统计"));
        g.gridModel()->setColAlignment(2, kCentre);
        g.gridModel()->setMergeCol(2, true);
        g.gridModel()->setMergeCells(ui::MergeMode::Free);
        // Row 3 is the middle of the five, where the centred text of the run lies, so its bold
        // would show in the text if the font came from the row being painted.
        if (bold) g.gridModel()->setRowBold(3);
        g.resize(600, 300);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        column = g.cellTextRect(3, 2);
        rowHeight = g.rowHeight(0);
        shots[bold] = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(column);
    }
    // Makes sure that the pictures compared below cover the whole run and not a cut part of it.
    ASSERT_EQ(column.height(), 5 * rowHeight) << "one cell over the five rows";
    EXPECT_TRUE(shots[0] == shots[1]);
}

// A run is the same whichever of its rows is asked for first: it ends where the text changes,
// where the break column changes (but for a column merged by its text alone), and at a row
// that holds no data.
TEST(GridMerge, RunsAreTheSameWhicheverRowIsAskedFirst) {
    Grid g;
    g.gridModel()->setColumns(layout());
    fillColumn(g, 1, {"1", "1", "1", "1", "2", "2", "2", "2", "2"});
    fillColumn(g, 2, {"A", "A", "A", "A", "A", "A", "A", "A", "B"});
    fillColumn(g, 3, {"X", "X", "X", "X", "X", "X", "X", "X", "X"});
    g.gridModel()->setMergeCol(2, true);
    g.gridModel()->setMergeCol(3, true);
    // Column 3 is merged by its text alone. Its run goes from row 1 to row 9 although the break
    // column changes at row 5 and row 7 holds no data; neither of them ends such a run.
    g.gridModel()->setMergeByText(3, true);
    g.gridModel()->setMergeBreakCol(1);
    g.gridModel()->setDataRow(7, false);
    using R = QPair<int, int>;
    // Column 2 holds A down to row 8. The break column ends the first run after row 4, row 7 holds
    // no data and stands alone, which leaves 5 to 6 on one side and 8 on the other, and B in row 9
    // starts anew.
    const QVector<R> byBreak{R(1, 4), R(1, 4), R(1, 4), R(1, 4), R(5, 6), R(5, 6), R(7, 7), R(8, 8), R(9, 9)};
    const QVector<R> byText(9, R(1, 9));
    // Going down, going up and jumping about: runs found for one row are used for its neighbours,
    // so a wrong start or end would show in one of these orders.
    const QVector<QVector<int>> orders{
        {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {3, 6, 1, 9, 2, 8, 4, 7, 5}};
    for (const QVector<int>& order : orders) {
        g.gridModel()->setMergeCells(ui::MergeMode::Free);  // runs found anew
        for (int row : order) {
            EXPECT_EQ(g.gridModel()->mergedRange(row, 2), byBreak[row - 1]) << "row " << row << " first " << order[0];
            EXPECT_EQ(g.gridModel()->mergedRange(row, 3), byText[row - 1]) << "row " << row << " first " << order[0];
        }
    }
}

// Each cell is drawn in its own look, whatever the cell drawn before it: its text, the selection
// over the selected row, the fixed column's brush elsewhere; a merged run shows its text once,
// in its middle row.
TEST(GridMerge, EveryCellIsDrawnInItsOwnLook) {
    Grid g;
    g.gridModel()->setColumns(layout());
    // Column 1 is hidden by its flag and by its width 0, so both have to change before its cells
    // can be looked at.
    g.gridModel()->setColHidden(1, false);
    g.gridModel()->setColWidth(1, 900);
    g.gridModel()->setRows(6);
    const QColor fixed(0x20, 0xa0, 0x60);
    g.gridModel()->setFixedColumnBrush(fixed);
    for (int r = 1; r <= 5; ++r) {
        g.gridModel()->setText(r, 0, QString::number(r));
        g.gridModel()->setText(r, 1, QStringLiteral("WW%1").arg(r));
        g.gridModel()->setText(r, 2, r <= 3 ? QStringLiteral("螺丝") : QStringLiteral("螺母%1").arg(r));
        g.gridModel()->setText(r, 3, QStringLiteral("1,234.5%1").arg(r));
    }
    g.gridModel()->setMergeCol(2, true);
    g.gridModel()->setMergeCells(ui::MergeMode::Free);
    g.resize(600, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.selectRow(4);  // grid row 5
    const QImage shot = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette pal = g.palette();
    // Tells whether a pixel inside the cell meets the condition. The outermost pixels are left
    // out, because the grid lines lie on the right and bottom edge and would otherwise be looked
    // at too.
    const auto has = [&](const QRect& cell, const std::function<bool(QColor)>& is) {
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                if (is(shot.pixelColor(x, y))) return true;
        return false;
    };
    const auto ink = [](QColor c) { return c.lightness() < 110; };
    // Accepts the highlight colour of an active and of an inactive window, since the test does not
    // wait for the window to become active.
    const auto selection = [&](QColor c) {
        return c == pal.color(QPalette::Active, QPalette::Highlight) || c == pal.color(QPalette::Inactive, QPalette::Highlight);
    };
    const auto fixedBrush = [&](QColor c) { return c == fixed; };
    for (int r = 1; r <= 5; ++r)
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(col).toStdString());
            const QRect cell = g.visualRect(g.model()->index(r - 1, col));
            // Rows 1 to 3 of column 2 are one run whose text is drawn in its middle, row 2. The
            // cells of rows 1 and 3 must therefore show none.
            const bool mergedAway = col == 2 && (r == 1 || r == 3);
            const bool selected = r == 5;
            // Over the selection, the text shows in the light highlighted-text colour.
            const auto text = [&](QColor c) { return selected ? c.lightness() > 200 : ink(c); };
            EXPECT_EQ(has(cell, text), !mergedAway) << "text";
            EXPECT_EQ(has(cell, selection), selected);
            if (col == 0) {
                // In the selected row the highlight replaces the fixed column's brush, so the
                // brush's colour must be missing there.
                EXPECT_EQ(has(cell, fixedBrush), !selected);
            }
        }
}

// Every cell's grid lines lie on its right column and its bottom row of pixels, whole, and do not
// reach into its inside.
// The grid as a window of its own, and inside a window at an odd offset (its painter then moves
// every pixel by whole pixels).
TEST(GridMerge, GridLinesLieOnEachCellsRightAndBottomEdge) {
    for (const bool inside : {false, true}) {
        SCOPED_TRACE(inside ? "inside a window" : "own window");
        QWidget window;
        window.resize(640, 340);
        // Owns the grid that is a window of its own. Inside a window the grid belongs to that
        // window, and own stays empty so that the grid is not deleted twice.
        std::unique_ptr<Grid> own(inside ? nullptr : new Grid);
        Grid* g = inside ? new Grid(&window) : own.get();
        g->gridModel()->setColumns(layout());
        g->gridModel()->setRows(8);
        for (int r = 1; r <= 7; ++r) g->gridModel()->setText(r, 2, QStringLiteral("螺丝%1").arg(r));
        g->setGeometry(13, 7, 600, 300);
        QWidget* shown = inside ? &window : g;
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        const QImage shot = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QStyleOptionViewItem opt;
        // The style gives the line colour as a plain integer, which is turned into a QRgb and then
        // into a colour that can be compared with the pixels.
        const QColor line = QColor::fromRgb(QRgb(g->style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, g)));
        // Cell rectangles are in the viewport's coordinates, but the picture is of the shown
        // widget. This offset takes in the header and, inside a window, the grid's position at 13,
        // 7.
        const QPoint origin = g->viewport()->mapTo(shown, QPoint(0, 0));
        for (int r = 0; r < 7; ++r)
            for (int col : {0, 2, 3}) {
                SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(col).toStdString());
                const QRect cell = g->visualRect(g->model()->index(r, col)).translated(origin);
                ASSERT_TRUE(shot.rect().contains(cell));
                for (int y = cell.top(); y <= cell.bottom(); ++y) ASSERT_EQ(shot.pixelColor(cell.right(), y), line) << y;
                for (int x = cell.left(); x <= cell.right(); ++x) ASSERT_EQ(shot.pixelColor(x, cell.bottom()), line) << x;
                // These two pixels lie just inside the corner where the lines meet the cell. They
                // must not have the line's colour, which holds each line to a width of one pixel.
                EXPECT_NE(shot.pixelColor(cell.right() - 1, cell.top() + 1), line);
                EXPECT_NE(shot.pixelColor(cell.left() + 1, cell.bottom() - 1), line);
            }
    }
}

TEST_F(GridLayoutDb, FillComboDistinctListsTheTrimmedDistinctValues) {
    {
        // The connection lives in a block of its own, so it is given up before the combo box reads
        // the table.
        db::Connection c = db::Connection::open(yearDb());
        c.exec("DELETE FROM fz_dwb");
        for (const QVariant& v : {QVariant("箱"), QVariant(" 个"), QVariant("个"), QVariant(""),
                                  QVariant()})
            c.exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {v});
    }
    QComboBox box;
    box.addItem("old");
    ui::FillComboDistinct(box, "dwmc", "fz_dwb");
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    // The values are distinct as they are stored and trimmed afterwards: " 个" and "个" are two
    // values, so 个 appears twice. The empty text and NULL are left out, and the item "old" is gone
    // because the box is emptied first.
    EXPECT_EQ(items, QStringList({"个", "个", "箱"}));

    // A statement that fails does not reach the caller as an exception; the box is just left
    // empty.
    ui::FillComboDistinct(box, "dwmc", "no_such_table");
    EXPECT_EQ(box.count(), 0);
    box.addItem("old");
    ui::FillComboDistinct(box, "dwmc) from fz_dwb; --", "fz_dwb");
    EXPECT_EQ(box.count(), 0) << "names that are no identifiers never reach the statement";
}

// ---- editing

TEST(GridEditing, CheckBoxAndDropDownColumns) {
    Grid g;
    ui::InitGridStyle(g, 1, 7);
    g.setEditable(true);
    g.setHeaderSort(false);
    g.gridModel()->setColComboList(4, {"左对齐", "居中对齐", "右对齐"});
    g.gridModel()->setColCheckBox(5, true);
    g.gridModel()->setRows(2);
    g.gridModel()->setChecked(1, 5, true);
    QAbstractItemModel* m = g.model();
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable) << "row numbers stay fixed";
    EXPECT_TRUE(m->flags(m->index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 5)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(m->data(m->index(0, 5), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    QSignalSpy changed(&g, &Grid::cellChanged);
    // Writes through the item model, as the view does for a click. The signal has to carry grid
    // rows, so model row 0 is reported as row 1.
    m->setData(m->index(0, 5), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(g.gridModel()->checked(1, 5));
    EXPECT_EQ(g.gridModel()->text(1, 5), QString("0"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 5);

    // The drop-down offers the column's list and writes the chosen item.
    QStyleOptionViewItem opt;
    const QModelIndex idx = m->index(0, 4);
    // The delegate is called directly and not through the view, so the view does not know this
    // editor and the test has to delete it.
    QWidget* editor = g.itemDelegate()->createEditor(g.viewport(), opt, idx);
    auto* box = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    box->setCurrentIndex(2);
    g.itemDelegate()->setModelData(box, m, idx);
    EXPECT_EQ(g.gridModel()->text(1, 4), QString("右对齐"));
    delete editor;

    // Swapping texts moves the check state with them (the layout dialog's move buttons).
    g.gridModel()->addRow();
    g.gridModel()->setChecked(2, 5, true);
    // The check state is kept in the cell's text, where "0" means not checked. Exchanging the
    // texts of two rows therefore exchanges their boxes with no further call.
    const QString t = g.gridModel()->text(1, 5);
    g.gridModel()->setText(1, 5, g.gridModel()->text(2, 5));
    g.gridModel()->setText(2, 5, t);
    EXPECT_TRUE(g.gridModel()->checked(1, 5));
    EXPECT_FALSE(g.gridModel()->checked(2, 5));

    // A column can be locked while the grid stays editable. Switching the grid off also takes the
    // check boxes away from the user, although they open no editor.
    g.gridModel()->setColEditable(4, false);
    EXPECT_FALSE(m->flags(m->index(0, 4)) & Qt::ItemIsEditable);
    g.setEditable(false);
    EXPECT_FALSE(m->flags(m->index(0, 5)) & Qt::ItemIsUserCheckable);
}

// A window-shown editable grid: columns 1 text, 2 drop-down, 3 centred and 4 right-aligned
// check boxes.
class GridEditingShown : public ::testing::Test {
protected:
    void SetUp() override {
        // InitGridStyle has to come first, since it turns editing off and header sorting on; the
        // two calls after it set both the other way.
        ui::InitGridStyle(g, 1, 5);
        g.setEditable(true);
        g.setHeaderSort(false);
        g.setSelectionBehavior(QAbstractItemView::SelectItems);
        g.gridModel()->setColumns({{"hh", "行号", 500, kCentre, false},
                                   {"mc", "列名", 2000, kLeft, false},
                                   {"dq", "对齐方式", 1500, kLeft, false},
                                   {"xs", "是否显示", 1500, kCentre, false},
                                   {"dy", "打印", 1500, kRight, false}});
        g.gridModel()->setColComboList(2, {"左对齐", "居中对齐", "右对齐"});
        g.gridModel()->setColCheckBox(3, true);
        g.gridModel()->setColCheckBox(4, true);
        // Row 1 is filled below, while row 2 stays empty with its boxes unchecked, for the test
        // that checks one by key.
        g.gridModel()->setRows(3);
        g.gridModel()->setText(1, 1, "名称");
        g.gridModel()->setText(1, 2, "左对齐");
        g.gridModel()->setChecked(1, 3, true);
        g.gridModel()->setChecked(1, 4, true);
        g.resize(600, 200);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    }
    // Takes grid rows, which count the header, and subtracts one for the view's model: cell(1, 3)
    // is index(0, 3).
    QRect cell(int row, int col) { return g.visualRect(g.model()->index(row - 1, col)); }
    void click(const QPoint& at) { QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at); }

    Grid g;
};

TEST_F(GridEditingShown, ACheckBoxSitsWhereItsColumnAlignsAndAClickOnItToggles) {
    QSignalSpy changed(&g, &Grid::cellChanged);
    const QRect centred = cell(1, 3);
    click(centred.center());
    EXPECT_FALSE(g.gridModel()->checked(1, 3));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 3);
    click(QPoint(centred.left() + 3, centred.center().y()));  // beside the box: nothing
    EXPECT_FALSE(g.gridModel()->checked(1, 3));
    click(centred.center());
    EXPECT_TRUE(g.gridModel()->checked(1, 3));

    const QRect right = cell(1, 4);
    click(right.center());  // the box is at the right end
    EXPECT_TRUE(g.gridModel()->checked(1, 4));
    // The same click at the cell's centre changed nothing just before; 8 pixels in from the right
    // edge it hits the box. The area that reacts therefore follows the column's alignment.
    click(QPoint(right.right() - 8, right.center().y()));
    EXPECT_FALSE(g.gridModel()->checked(1, 4));

    // The space bar toggles the box of the current cell, so the state can be changed without the
    // mouse.
    g.setCurrentCell(2, 3);
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_TRUE(g.gridModel()->checked(2, 3));

    g.setEditable(false);
    click(cell(2, 3).center());
    EXPECT_TRUE(g.gridModel()->checked(2, 3)) << "a read-only grid keeps its boxes";
}

TEST_F(GridEditingShown, FinishEditingKeepsWhatWasTypedOrChosen) {
    // Returns false when no editor is open and true when one was closed, so it can be called at
    // any time.
    EXPECT_FALSE(g.finishEditing());
    g.setCurrentCell(1, 1);
    g.setFocus();
    // The key opens the editor on the current cell and is its first character. It replaces the old
    // text, which is why the result is "No" and nothing of 名称 remains.
    QTest::keyClicks(&g, "N");
    auto* line = g.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "o");
    EXPECT_EQ(g.gridModel()->text(1, 1), QString("名称")) << "still in the editor";
    // The spy starts while the editor is open, so the one signal it counts comes from
    // finishEditing writing the text.
    QSignalSpy changed(&g, &Grid::cellChanged);
    EXPECT_TRUE(g.finishEditing());
    EXPECT_EQ(g.gridModel()->text(1, 1), QString("No"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(g.finishEditing());

    g.setCurrentCell(1, 2);
    g.edit(g.currentIndex());
    auto* box = g.viewport()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QString("左对齐"));
    // Chosen in the box but not yet written to the cell; finishEditing has to take over the choice
    // as it does typed text.
    box->setCurrentIndex(2);
    EXPECT_TRUE(g.finishEditing());
    EXPECT_EQ(g.gridModel()->text(1, 2), QString("右对齐"));
}

}  // namespace
