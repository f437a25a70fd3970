/*
 * Checks the model that holds a document's lines and serves them as grid cells. Lines go in whole
 * through appendLine() together with their amount; a column layout of keys then decides what the
 * cells show, while lineAt() still gives the full line. Line numbers are brought up to date by
 * renumber(), not by removing a line. The helpers at the top build layouts and sample lines and
 * read a row back as texts.
 */
#include <gtest/gtest.h>

#include "documents/ui/LineGridModel.h"
#include "support/QtPrint.h"

using namespace documents;

namespace {

ui::GridColumns layout(const QStringList& keys) {
    ui::GridColumns cols;
    for (const QString& k : keys) cols.append(ui::GridColumn{k, k.toUpper()});
    return cols;
}

const QStringList kStandard{"hh", "spid", "spbh", "spmc", "ggxh", "spdw", "sl", "dj", "je", "bz"};

DocLine line(qint64 spid, const QString& name, double sl, double dj, const QString& bz = {}) {
    DocLine l;
    l.spid = spid;
    l.spbh = QStringLiteral("SP%1").arg(spid);
    l.spmc = name;
    l.ggxh = "M6";
    l.spdw = "个";
    l.sl = sl;
    l.dj = dj;
    l.bz = bz;
    return l;
}

QStringList row(const LineGridModel& m, int i) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c) out << m.cellText(i, c);
    return out;
}

TEST(LineGridModel, CellsAreMadeFromTheLineByKeyInTheShownPatterns) {
    LineGridModel m(2, 4);
    m.setColumns(layout(kStandard));
    m.appendLine(line(7, "螺丝", 1234.5, 2), 2469);
    DocLine noGoods = line(0, "手写", -3, 3.5);
    // line() builds the code from the id it was given, so the code stays SP0; the missing id shows
    // as an empty cell, not as 0.
    noGoods.spid.reset();
    m.appendLine(noGoods, -10.5);
    m.renumber();
    EXPECT_EQ(row(m, 0), (QStringList{"1", "7", "SP7", "螺丝", "M6", "个", "1,234.50", "2.0000",
                                      "2,469.0000", ""}));
    EXPECT_EQ(row(m, 1), (QStringList{"2", "", "SP0", "手写", "M6", "个", "-3.00", "3.5000",
                                      "-10.5000", ""}));
}

TEST(LineGridModel, NumbersAreKeptRoundedAsShown) {
    LineGridModel m(2, 2);
    m.setColumns(layout(kStandard));
    // 2.675 is held in binary as slightly less, yet must become 2.68, as a person would round it.
    // The amount is rounded as given, 0.334375 to 0.33; worked out from the rounded 0.13 x 2.68 it
    // would be 0.35.
    m.appendLine(line(1, "a", 0.125, 2.675), 0.334375);
    EXPECT_DOUBLE_EQ(m.lineAt(0).line.sl, 0.13);
    EXPECT_DOUBLE_EQ(m.lineAt(0).line.dj, 2.68);
    EXPECT_DOUBLE_EQ(m.lineAt(0).je, 0.33);
    ASSERT_TRUE(m.total());
    EXPECT_DOUBLE_EQ(*m.total(), 0.33);
}

TEST(LineGridModel, ARemovedLineLeavesAGapInTheNumbersUntilRenumbered) {
    LineGridModel m(2, 2);
    m.setColumns(layout(kStandard));
    for (int i = 1; i <= 3; ++i) m.appendLine(line(i, QString::number(i), i, 1), i);
    m.renumber();
    m.removeLine(1);
    EXPECT_EQ(m.cellText(0, 0), "1");
    EXPECT_EQ(m.cellText(1, 0), "3");
    EXPECT_DOUBLE_EQ(*m.total(), 4);
    m.renumber();
    EXPECT_EQ(m.cellText(1, 0), "2");
}

TEST(LineGridModel, ANewLayoutKeepsEveryLineUnderItsKey) {
    LineGridModel m(2, 2);
    m.setColumns(layout(kStandard));
    DocLine a = line(5, "垫片", 1234.5, 3);
    a.ggxh.clear();
    m.appendLine(a, 3703.5);
    m.appendLine(line(6, "螺母", 2, 1.5, "急"), 3);
    m.renumber();
    // The quantity before the name, the specification hidden, the remark gone.
    m.setColumns(layout({"hh", "sl", "spmc", "spid", "je", "ggxh", "dj"}));
    EXPECT_EQ(row(m, 0), (QStringList{"1", "1,234.50", "垫片", "5", "3,703.50", "", "3.00"}));
    EXPECT_EQ(row(m, 1), (QStringList{"2", "2.00", "螺母", "6", "3.00", "M6", "1.50"}));
    EXPECT_EQ(m.lineAt(1).line.bz, "急");  // kept though not shown
    m.setColumns(layout({"hh", "spmc"}));
    EXPECT_FALSE(m.total()) << "no amount column, no total";
}

TEST(LineGridModel, ReorderFollowsTheGridsSortAndKeepsTheCurrentLine) {
    LineGridModel m(2, 2);
    m.setColumns(layout(kStandard));
    for (int i = 1; i <= 3; ++i) m.appendLine(line(i, QString::number(i), i, 1), i);
    m.setCurrent(0);
    // Each entry names the old row that moves to that place: old row 2 comes first, then 0 and 1.
    // The current line was row 0, so it is now row 1.
    m.reorder({2, 0, 1});
    EXPECT_EQ(m.lineAt(0).line.spmc, "3");
    EXPECT_EQ(m.lineAt(1).line.spmc, "1");
    EXPECT_EQ(m.current(), 1);
    m.reorder({0, 0, 0, 0});  // not a permutation of the lines: ignored
    EXPECT_EQ(m.lineAt(0).line.spmc, "3");
}

TEST(LineGridModel, ServesTheReportAsAGrid) {
    LineGridModel m(2, 2);
    m.setColumns(layout(kStandard));
    m.appendLine(line(1, "a", 2, 1234.5), 2469);
    const ui::GridSource& g = m;
    EXPECT_EQ(g.sourceRowCount(), 1);
    // Column 8 is je in kStandard.
    EXPECT_EQ(g.sourceText(0, 8), "2,469.00");
    EXPECT_DOUBLE_EQ(g.sourceNumber(0, 8), 2469);
    EXPECT_TRUE(g.sourceIsDataRow(0));
}

}  // namespace
