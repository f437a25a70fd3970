// Stock value and stock-in/stock-out statistics against independent queries of the stored
// goods, stock rows and document lines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <QScreen>
#include <QLabel>
#include <QFile>
#include <QDateEdit>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "db/Connection.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/EngineTestSupport.h"
#include "print/GridSet.h"
#include "support/PdfText.h"
#include "support/PrintToPdf.h"
#include "reports/ReportFrame.h"
#include "reports/stock/StockReports.h"
#include "reports/stock/StockStatistics.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridHelpers.h"
#include "ui/NumberFormat.h"

namespace {

using namespace reports::stock;
using documents::djKind;
using documents::KindCode;
using documents::Mode;

// ---- stock value

// A row eachStockValue hands on, copied out of the views that hold only while it is handed on.
struct StockValue {
    // Empty in the view over all warehouses and equal to the warehouse asked for otherwise; the
    // first test below checks both cases.
    std::optional<qint64> ckid;
    QString ckmc, spbh, spmc, ggxh, spdw, amountText;
    // Optional as handed on, so a test must assert that they hold a value before it dereferences
    // them.
    std::optional<double> quantity, price, amount;
};

// The rows eachStockValue hands on, and its total.
struct StockValues {
    // In the order they were handed on, which the tests compare by position.
    QVector<StockValue> rows;
    // What eachStockValue itself returned, not a sum formed here, so the tests can hold it against
    // the rows.
    double total = 0;
};

class StockValueTest : public enginetest::EngineTest {
protected:
    // Runs one valuation and keeps its rows. Warehouse 0 means all warehouses. amountDecimals sets
    // the places of the amount text and also the places at which amounts enter the total, so the
    // same stock can total differently at another setting.
    StockValues stockValue(qint64 warehouseId, int amountDecimals) {
        StockValues out;
        out.total = eachStockValue(conn(), warehouseId, amountDecimals,
                                   [&](const StockValueRow& r) {
                                       // Filled by position: the order must stay that of the
                                       // fields of StockValue. Six of them are strings side by
                                       // side, so a swapped pair would still compile.
                                       out.rows.push_back({r.ckid, QString::fromUtf8(r.ckmc),
                                                           QString::fromUtf8(r.spbh), QString::fromUtf8(r.spmc),
                                                           QString::fromUtf8(r.ggxh), QString::fromUtf8(r.spdw),
                                                           r.amountText.toString(), r.quantity, r.price,
                                                           r.amount});
                                   });
        return out;
    }
};

// Values the same stock for all warehouses and for each of two, and compares every row by position
// with a query that shares no code with the valuation. The total is checked against the database's
// own sum and once against plain numbers.
TEST_F(StockValueTest, AmountsAreQuantityTimesAveragePriceAndTheTotalTheirSum) {
    setGoods(m().goodsA, 12.5, 3.2);
    setGoods(m().goodsB, -4, 2.25);  // a shortfall lowers the total
    setGoods(m().goodsC, 0, 7);      // listed with 0
    // The stock rows of A add up to its goods quantity, 10 + 2.5 = 12.5. Warehouse 1 is then worth
    // 10 x 3.2 - 4 x 2.25 = 23, warehouse 2 is worth 2.5 x 3.2 = 8, and both together 31, the
    // value of the view over all warehouses.
    setStock(m().warehouse1, m().goodsA, 10);
    setStock(m().warehouse2, m().goodsA, 2.5);
    setStock(m().warehouse1, m().goodsB, -4);
    setStock(m().warehouse1, m().goodsC, 0);

    for (const qint64 wh : {qint64(0), m().warehouse1, m().warehouse2}) {
        StockValues r;
        ASSERT_NO_THROW(r = stockValue(wh, 4));
        // Independent: the stored quantities and prices, and their products summed by the database.
        const QString from = wh == 0 ? "FROM spxxb g" : "FROM ckglb_mx s JOIN spxxb g ON g.id = s.spid WHERE s.ckid = ?";
        // The view over all warehouses takes its quantity from the goods row, the view of one
        // warehouse from that warehouse's stock row. The price comes from the goods row in both.
        const QString qty = wh == 0 ? "g.dqsl" : "s.kcsl";
        const QVariantList p = wh == 0 ? QVariantList{} : QVariantList{wh};
        // Ordered by goods id because the loop pairs row i with row i; eachStockValue has to hand
        // its rows on in that order too.
        db::Recordset expect = conn().query("SELECT g.spbh, " + qty + ", g.pjjj " + from + " ORDER BY g.id", p);
        // Fatal, since the loop below indexes r.rows with the record count of the query.
        ASSERT_EQ(r.rows.size(), expect.recordCount()) << wh;
        for (int i = 0; i < expect.recordCount(); ++i) {
            expect.moveTo(i);
            const StockValue& row = r.rows[i];
            EXPECT_EQ(row.spbh, expect.value(0).toString());
            // Guards the dereferences that follow; an empty optional ends the test here instead of
            // being read.
            ASSERT_TRUE(row.quantity && row.price && row.amount);
            EXPECT_DOUBLE_EQ(*row.quantity, expect.value(1).toDouble());
            EXPECT_DOUBLE_EQ(*row.amount, expect.value(1).toDouble() * expect.value(2).toDouble());
            EXPECT_EQ(row.ckmc, wh == 0 ? QString("全部仓库") : (wh == m().warehouse1 ? "一号仓库" : "二号仓库"));
            EXPECT_EQ(row.ckid.has_value(), wh != 0);
            EXPECT_EQ(row.ckid.value_or(0), wh);
            EXPECT_EQ(row.amountText, ui::formatNumber(*row.amount, 4));
        }
        // TOTAL gives 0.0 where SUM would give NULL. It adds unrounded products, which equals the
        // reported total only because these amounts have no digits beyond the four places asked
        // for.
        const double sum = conn().scalar("SELECT TOTAL(" + qty + " * g.pjjj) " + from, p).toDouble();
        EXPECT_NEAR(r.total, sum, 1e-9) << wh;
    }
    // 40 - 9 = 31: the negative quantity of B is subtracted, not left out or counted as 0.
    EXPECT_NEAR(stockValue(0, 4).total, 12.5 * 3.2 - 4 * 2.25, 1e-9);
    EXPECT_EQ(stockValue(9999, 4).rows.size(), 0);  // a warehouse without stock rows
}

// Puts a number or NULL where a text is expected and checks what the row shows: NULL becomes an
// empty text, a number its plain digits.
TEST_F(StockValueTest, StoredValuesThatAreNotTextsShowAsTheirValues) {
    conn().exec("UPDATE spxxb SET spbh = 1234.5, spmc = NULL, ggxh = 7, spdw = '件' WHERE id = ?", {m().goodsA});
    setGoods(m().goodsA, 2, 1.5);
    const StockValues r = stockValue(0, 2);
    // Looked up by the code as text, so finding the row already proves that the stored 1234.5
    // reads as "1234.5".
    const auto row = std::find_if(r.rows.begin(), r.rows.end(), [](const StockValue& v) { return v.spbh == "1234.5"; });
    // Must be fatal: the lines below dereference the iterator.
    ASSERT_NE(row, r.rows.end());
    EXPECT_EQ(row->spmc, "");
    EXPECT_EQ(row->ggxh, "7");
    EXPECT_EQ(row->spdw, "件");
    // 2 x 1.5 = 3, written with the two places passed to stockValue.
    EXPECT_EQ(row->amountText, "3.00");
}

TEST_F(StockValueTest, TheTotalAddsTheAmountsAsShown) {
    // 1 x 0.00005 shows as 0.0001 at four places: three rows total 0.0003, not 0.00015.
    for (qint64 id : {m().goodsA, m().goodsB, m().goodsC}) setGoods(id, 1, 0.00005);
    // Four places, so that each 0.00005 sits on the rounding edge. The tolerance below is far
    // smaller than the 0.00015 between the two possible totals, so a sum of unrounded amounts
    // fails.
    const StockValues r = stockValue(0, 4);
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_NEAR(r.total, 0.0003, 1e-12);
}

// ---- stock-in and stock-out

// The kinds as the report counts them, written out here: section, header, line table, link,
// djlx filter (-1 none), label.
struct KindRow {
    const char* section;
    const char* header;
    const char* lines;
    // The column of the line table that holds the id of its header.
    const char* link;
    // One header table serves several kinds, told apart by this value: in jhb 0 is 借入, 1 借出还入, 2
    // 借出 and 3 借入还出.
    int djlx;
    const char* label;
};
// The order matters twice: oracle() emits the kinds of a section in it, and the last test compares
// it entry by entry with movementKinds(). Stock-out stands before stock-in, as in the report.
const KindRow kKinds[] = {
    {"出库统计", "xsb", "xsb_mx", "xsbid", 0, "销售出库"}, {"出库统计", "cgb", "cgb_mx", "cgbid", 1, "采购退货"},
    {"出库统计", "lyb", "lyb_mx", "lybid", 1, "领用出库"}, {"出库统计", "jhb", "jhb_mx", "jhbid", 2, "借出"},
    {"出库统计", "jhb", "jhb_mx", "jhbid", 3, "借入还出"}, {"入库统计", "cgb", "cgb_mx", "cgbid", 0, "采购进货"},
    {"入库统计", "xsb", "xsb_mx", "xsbid", 1, "销售退货"}, {"入库统计", "scb", "scb_mx", "scbid", -1, "生产入库"},
    {"入库统计", "lyb", "lyb_mx", "lybid", 0, "领用退货"}, {"入库统计", "jhb", "jhb_mx", "jhbid", 0, "借入"},
    {"入库统计", "jhb", "jhb_mx", "jhbid", 1, "借出还入"},
};

// One row as the grid shows it: section, goods id ("" on subtotals), code or "合计数量", kind, sum.
QString rowText(const QString& section, const QString& spid, const QString& code, const QString& kind, double sl) {
    // Fixed six decimals let sums be compared as text without noise in the last bits of a double.
    // The '|' separators are relied on by the tests that pick out single fields with section().
    return QStringLiteral("%1|%2|%3|%4|%5").arg(section, spid, code, kind).arg(sl, 0, 'f', 6);
}

// Saves documents through the engine, then compares two lists of text rows: report(), from the
// statistics under test, and oracle(), from plain SQL. Both go through rowText, so a difference
// shows as a readable line.
class StockMovementTest : public enginetest::EngineTest {
protected:
    // Counts the documents of one test. Each test gets a fresh fixture, so its first document is
    // T-1; tests that patch rows by SQL rely on these numbers.
    int m_number = 0;

    // Adds one document dated and placed as given, under the next T- number. Any warehouse id
    // other than warehouse1 is given the name of the second warehouse, so only these two ids may
    // be passed.
    void saveDoc(KindCode code, const QDate& date, qint64 warehouse, const QVector<documents::DocLine>& lines) {
        const documents::DjKind& k = djKind(code);
        documents::Document d = document(k, QStringLiteral("T-%1").arg(++m_number), lines);
        d.header.ywrq = date;
        // A kind whose header carries no warehouse keeps its empty list; writing to element 0
        // would then be out of range.
        if (!d.header.warehouses.isEmpty())
            d.header.warehouses[0] = {warehouse == m().warehouse1 ? "一号仓库" : "二号仓库", warehouse};
        const core::OutcomeOf<documents::DocSaved> o = save(k, Mode::Add, d);
        // A fatal failure leaves only this helper. The calling test runs on and will probably fail
        // again on its missing rows, so look at the first message.
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
    }

    // The rows computed the long way: one SUM statement per goods item and kind, in the report's
    // order of sections, goods and kinds.
    QStringList oracle(qint64 wh, const QDate& from, const QDate& to, MovementType type) {
        QStringList out;
        // Driven by the goods table, so a line that points to no goods row is never asked for. The
        // id order is the order the report must keep within a section.
        db::Recordset goods = conn().query("SELECT id, spbh FROM spxxb ORDER BY id");
        for (const char* section : {"出库统计", "入库统计"}) {
            // MovementType::All passes both checks and so yields both sections.
            if (type == MovementType::StockIn && QString(section) == "出库统计") continue;
            if (type == MovementType::StockOut && QString(section) == "入库统计") continue;
            for (int g = 0; g < goods.recordCount(); ++g) {
                goods.moveTo(g);
                const qint64 spid = goods.value(0).toLongLong();
                // Restarted for each goods item and section, so the subtotal never mixes stock-out
                // with stock-in.
                double running = 0;
                for (const KindRow& k : kKinds) {
                    if (QString(k.section) != section) continue;
                    QString sql = QString("SELECT SUM(sl) FROM %1 INNER JOIN %2 ON %1.id = %2.%3 WHERE ")
                                      .arg(k.header, k.lines, k.link);
                    // A kind with -1 gets no condition: all documents of its header table count.
                    if (k.djlx >= 0) sql += QString("djlx=%1 and ").arg(k.djlx);
                    sql += "spid=? and ywrq>=? AND ywrq<=?";
                    // Dates go in as ISO texts, which sort like the dates themselves. Both ends
                    // are included, and a start after the end matches nothing.
                    QVariantList p{spid, from.toString("yyyy-MM-dd"), to.toString("yyyy-MM-dd")};
                    // Leaves out headers with warehouse 0 and also those with NULL, since a
                    // comparison with NULL is not true in SQL.
                    if (wh == 0) sql += " AND ckid<>0";
                    else {
                        sql += " AND ckid=?";
                        p << wh;
                    }
                    const QVariant sum = conn().scalar(sql, p);
                    // SUM is NULL when no line matched or no matching line has a quantity, and
                    // then the kind has no row. A sum of 0, such as 5 and -5, is not NULL and
                    // keeps its row.
                    if (sum.isNull()) continue;
                    out << rowText(section, QString::number(spid), goods.value(1).toString(), k.label, sum.toDouble());
                    running += sum.toDouble();
                }
                bool anyRow = !out.isEmpty() && out.back().section('|', 1, 1) == QString::number(spid) &&
                              out.back().section('|', 0, 0) == section;
                // No subtotal when the kinds cancel out: 3 returned and -3 issued leave two kind
                // rows and nothing below them.
                if (anyRow && running != 0) out << rowText(section, "", "合计数量", "", running);
            }
        }
        return out;
    }

    // Runs the statistics under test and writes their rows in the same text form as oracle(). A
    // subtotal row is written without goods id and kind, whatever the row may hold there.
    QStringList report(qint64 wh, const QDate& from, const QDate& to, MovementType type) {
        const MovementResult r = stockMovements(conn(), wh, from, to, type);
        // Not fatal, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(r.ok);
        QStringList out;
        for (const MovementRow& row : r.rows) {
            if (row.subtotal)
                out << rowText(sectionLabel(row.section), "", kMovementSubtotalLabel, "", row.quantity);
            else
                out << rowText(sectionLabel(row.section), QString::number(row.spid), row.spbh.toString(), row.kind,
                               row.quantity);
        }
        return out;
    }

    // Documents of every counted kind, on both warehouses and over the edges of January, and
    // of the kinds that are never counted.
    void saveYear() {
        const QDate jan1(2024, 1, 1), jan15(2024, 1, 15), jan31(2024, 1, 31), feb1(2024, 2, 1);
        const qint64 w1 = m().warehouse1, w2 = m().warehouse2;
        const qint64 a = m().goodsA, b = m().goodsB, c = m().goodsC;
        // A stands on two lines with different prices; they must merge into one row of 100 + 20 =
        // 120.
        saveDoc(KindCode::Cgrk, jan1, w1, {line(a, 100, 2), line(b, 50, 3), line(a, 20, 2.5)});
        // One day past January. The 999 would stand out in any January result, and it is counted
        // only in the case that covers the whole year, where the purchases of A come to 120 + 999
        // = 1119.
        saveDoc(KindCode::Cgrk, feb1, w1, {line(a, 999, 2)});
        saveDoc(KindCode::Cgrk, jan31, w2, {line(c, 30, 1)});
        saveDoc(KindCode::Xsck, jan15, w1, {line(a, 40, 5), line(b, 5, 6)});
        saveDoc(KindCode::Xsck, jan15, w2, {line(c, 3, 2)});
        saveDoc(KindCode::Cgth, jan15, w1, {line(a, 2, 2)});
        saveDoc(KindCode::Xsth, jan31, w1, {line(a, 1, 5)});
        // The kind that is counted without a djlx filter.
        saveDoc(KindCode::Scrk, jan15, w2, {line(b, 8, 0)});
        saveDoc(KindCode::Lyck, jan15, w1, {line(b, 4, 0)});
        saveDoc(KindCode::Lyth, jan15, w1, {line(b, 1, 0)});
        saveDoc(KindCode::Jr, jan15, w2, {line(c, 6, 0)});
        saveDoc(KindCode::Jrhc, jan15, w2, {line(c, 2, 0)});
        saveDoc(KindCode::Jc, jan15, w1, {line(a, 7, 0)});
        saveDoc(KindCode::Jchr, jan15, w1, {line(a, 3, 0)});
        // Kinds that are not counted.
        saveDoc(KindCode::Bsby, jan15, w1, {line(a, 9, 0)});
    }
};

// Runs the same documents through each mix of warehouse, period and type and compares with the
// oracle. A few results are then checked against numbers written by hand, so that an error shared
// by report and oracle would still show.
TEST_F(StockMovementTest, TotalsPerGoodsAndKindEqualTheDocumentLines) {
    saveYear();
    const QDate jan1(2024, 1, 1), jan31(2024, 1, 31);
    const struct {
        qint64 wh;
        QDate from, to;
        MovementType type;
    } cases[] = {
        {0, jan1, jan31, MovementType::All},
        {0, jan1, jan31, MovementType::StockIn},
        {0, jan1, jan31, MovementType::StockOut},
        {m().warehouse1, jan1, jan31, MovementType::All},
        {m().warehouse2, jan1, jan31, MovementType::All},
        {0, QDate(2024, 1, 2), QDate(2024, 1, 30), MovementType::All},  // the edges fall out
        {0, QDate(2024, 1, 1), QDate(2024, 12, 31), MovementType::All},
        {0, jan31, jan1, MovementType::All},  // start after end: nothing
    };
    for (const auto& c : cases) {
        const QStringList expected = oracle(c.wh, c.from, c.to, c.type);
        EXPECT_EQ(report(c.wh, c.from, c.to, c.type), expected)
            << c.wh << " " << c.from.toString().toStdString() << " " << int(c.type);
    }
    // Stated on its own, because the comparison above would also pass if both sides returned the
    // same unwanted rows.
    EXPECT_TRUE(report(0, jan31, jan1, MovementType::All).isEmpty());

    // Spot checks by hand: the purchase of A in January is 100 + 20; A's stock-out section.
    const QStringList all = report(0, jan1, jan31, MovementType::All);
    const QString a = QString::number(m().goodsA);
    EXPECT_TRUE(all.contains(rowText("入库统计", a, "SP0001", "采购进货", 120)));
    // A regular expression given to a string list must match the whole entry, hence the trailing
    // ".*".
    const int firstIn = all.indexOf(QRegularExpression("入库统计.*"));
    // -1 would mean no stock-in row at all, and 0 that no stock-out row stands before it; either
    // would empty the check of the next line of its meaning.
    ASSERT_GT(firstIn, 0);
    // Every row before the first stock-in row is stock-out and none after it is, so the sections
    // do not interleave.
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].startsWith("出库统计"), i < firstIn) << i;
    // 40 + 2 + 7 = 49. A was never issued for use, so 领用出库 has no row between the other kinds, not
    // even one with 0.
    EXPECT_EQ(all.mid(0, 4), (QStringList{rowText("出库统计", a, "SP0001", "销售出库", 40),
                                          rowText("出库统计", a, "SP0001", "采购退货", 2),
                                          rowText("出库统计", a, "SP0001", "借出", 7),
                                          rowText("出库统计", "", "合计数量", "", 49)}));
    for (const QString& r : all) EXPECT_NE(r.section('|', 3, 3), "报损报溢") << r.toStdString();
}

// Cancels quantities in two ways: A within one kind, on two lines of one document, and B across
// two kinds. Each kind with lines keeps its row, but neither item has a subtotal.
TEST_F(StockMovementTest, KindRowsThatCancelKeepTheirRowsAndDropTheSubtotal) {
    const QDate d(2024, 1, 15);
    saveDoc(KindCode::Xsck, d, m().warehouse1, {line(m().goodsA, 5, 1), line(m().goodsA, -5, 1)});
    saveDoc(KindCode::Cgth, d, m().warehouse1, {line(m().goodsB, 3, 1)});
    saveDoc(KindCode::Lyck, d, m().warehouse1, {line(m().goodsB, -3, 0)});
    const QString a = QString::number(m().goodsA), b = QString::number(m().goodsB);
    EXPECT_EQ(report(0, d, d, MovementType::All),
              (QStringList{rowText("出库统计", a, "SP0001", "销售出库", 0),
                           rowText("出库统计", b, "SP0002", "采购退货", 3),
                           rowText("出库统计", b, "SP0002", "领用出库", -3)}));
    EXPECT_EQ(report(0, d, d, MovementType::All), oracle(0, d, d, MovementType::All));
}

// Adds by SQL what the header and line tables can hold beside ordinary documents, and expects the
// result to stay that of the one sale of 4.
TEST_F(StockMovementTest, DocumentsWithoutAWarehouseAndLinesOfDeletedGoods) {
    const QDate d(2024, 1, 15);
    saveDoc(KindCode::Xsck, d, m().warehouse1, {line(m().goodsA, 4, 1)});
    // A header without a warehouse (0 and empty) counts in no view; a line whose goods row is
    // gone counts nowhere.
    conn().exec("INSERT INTO xsb (djh, ywrq, ckid, djlx) VALUES ('X-0', '2024-01-15', 0, 0), "
                "('X-N', '2024-01-15', NULL, 0)");
    // Both headers get a line of 100, so counting one of them would give 104 and counting both
    // 204.
    conn().exec("INSERT INTO xsb_mx (xsbid, spid, sl) SELECT id, ?, 100 FROM xsb WHERE djh IN ('X-0', 'X-N')",
                {m().goodsA});
    // T-1 is the sale saved above: its header counts, yet this line must not, as no goods row has
    // the id 4711.
    conn().exec("INSERT INTO xsb_mx (xsbid, spid, sl) SELECT id, 4711, 9 FROM xsb WHERE djh = 'T-1'");
    const QString a = QString::number(m().goodsA);
    const QStringList expected{rowText("出库统计", a, "SP0001", "销售出库", 4), rowText("出库统计", "", "合计数量", "", 4)};
    EXPECT_EQ(report(0, d, d, MovementType::All), expected);
    EXPECT_EQ(report(m().warehouse1, d, d, MovementType::All), expected);
    EXPECT_TRUE(report(m().warehouse2, d, d, MovementType::All).isEmpty());
    EXPECT_EQ(report(0, d, d, MovementType::All), oracle(0, d, d, MovementType::All));
}

TEST_F(StockMovementTest, QuantitiesAddUpAsTheirSumAndLinesWithoutOneCountNowhere) {
    const QDate d(2024, 1, 15);
    saveDoc(KindCode::Xsck, d, m().warehouse1, {line(m().goodsA, 1, 1)});   // T-1
    saveDoc(KindCode::Cgrk, d, m().warehouse1, {line(m().goodsA, 1, 1), line(m().goodsA, 0.25, 1)});
    saveDoc(KindCode::Lyck, d, m().warehouse1, {line(m().goodsB, 2, 0)});   // T-3
    // A's sale has no quantity at all: its kind row stays out, and with it A's stock-out
    // subtotal; B's issue adds its one quantity.
    conn().exec("UPDATE xsb_mx SET sl = NULL");
    // B now has two lines under one issue, 2 and NULL. SUM skips the NULL, so the kind row stays
    // at 2 instead of vanishing.
    conn().exec("INSERT INTO lyb_mx (lybid, spid, sl) SELECT id, ?, NULL FROM lyb WHERE djh = 'T-3'",
                {m().goodsB});
    const QString a = QString::number(m().goodsA), b = QString::number(m().goodsB);
    // A is missing from stock-out, yet still has its stock-in rows with 1 + 0.25 = 1.25: the two
    // sections are judged separately.
    const QStringList expected{rowText("出库统计", b, "SP0002", "领用出库", 2),
                               rowText("出库统计", "", "合计数量", "", 2),
                               rowText("入库统计", a, "SP0001", "采购进货", 1.25),
                               rowText("入库统计", "", "合计数量", "", 1.25)};
    EXPECT_EQ(report(0, d, d, MovementType::All), expected);
    EXPECT_EQ(report(0, d, d, MovementType::All), oracle(0, d, d, MovementType::All));
}

// A grid laid out from the report's factory layout.
void layOut(ui::Grid& g, const QString& form, int cols) {
    // cols must equal the number of columns in the stored layout, 10 for the value report and 9
    // for the movement report; the check below fails if loading the layout changes it.
    ui::InitGridStyle(g, 1, cols);
    print::LoadGridSet(g, form, "VSFlexGrid1");
    ASSERT_EQ(g.gridModel()->cols(), cols);
}
QString cell(const ui::Grid& g, int row, const char* key) {
    const int c = g.gridModel()->columnIndex(QString::fromLatin1(key));
    // A missing column gives a visible marker rather than an empty text. Many checks expect "",
    // and they would pass unnoticed if a key were misspelt or a column dropped.
    return c < 0 ? QStringLiteral("<no column>") : g.gridModel()->text(row, c);
}

// Fills one grid several times with ever different results, which also shows that a fill replaces
// the rows of the one before it.
TEST_F(StockValueTest, TheGridShowsRowsThenABlankAndTheBoldTotal) {
    setGoods(m().goodsA, 1234.5, 2);
    setGoods(m().goodsB, -2, 1.25);
    setGoods(m().goodsC, 0, 0);
    ui::Grid g;
    layOut(g, kValueForm, 10);
    fillStockValue(conn(), 0, {2, 2}, *g.gridModel());
    // The header row, three goods, a blank row and the total. Goods rows are therefore 1 to 3, the
    // blank is 4 and the total 5.
    ASSERT_EQ(g.gridModel()->rows(), 1 + 3 + 2);
    EXPECT_EQ(cell(g, 1, "spbh"), "SP0001");
    EXPECT_EQ(cell(g, 1, "ckmc"), "全部仓库");
    EXPECT_EQ(cell(g, 1, "ckid"), "");
    EXPECT_EQ(cell(g, 1, "kcsl"), "1,234.50");
    EXPECT_EQ(cell(g, 1, "dj"), "2.00");
    EXPECT_EQ(cell(g, 1, "kcje"), "2,469.00");
    EXPECT_EQ(cell(g, 2, "kcje"), "-2.50");
    EXPECT_EQ(cell(g, 3, "kcje"), "0.00");
    EXPECT_EQ(g.gridModel()->text(1, 0), "");  // no row numbers
    for (int c = 0; c < g.gridModel()->cols(); ++c) EXPECT_EQ(g.gridModel()->text(4, c), "") << c;
    EXPECT_EQ(g.gridModel()->text(5, 2), "库 存 合 计:");
    // 2,469.00 - 2.50 + 0.00 = 2,466.50.
    EXPECT_EQ(cell(g, 5, "kcje"), "2,466.50");
    for (int c = 0; c < g.gridModel()->cols(); ++c) EXPECT_TRUE(g.gridModel()->cellBold(5, c)) << c;
    EXPECT_FALSE(g.gridModel()->cellBold(1, 2));
    // Not being a data row is what keeps the total out of column sums; if it counted as one, the
    // sum below would come to 4933.
    EXPECT_FALSE(g.gridModel()->isDataRow(5));
    EXPECT_EQ(ui::SumGridCol(g, g.gridModel()->columnIndex("kcje")),
              2466.5);  // the total row is not summed again
    EXPECT_EQ(g.gridModel()->mergeCells(), ui::MergeMode::Free);

    // One warehouse: its id and name; a warehouse without stock rows: the header row alone.
    setStock(m().warehouse2, m().goodsA, 3);
    fillStockValue(conn(), m().warehouse2, {2, 2}, *g.gridModel());
    // Only A has a stock row in warehouse 2, so the total moves up to row 3: 3 x 2 = 6.00.
    ASSERT_EQ(g.gridModel()->rows(), 1 + 1 + 2);
    EXPECT_EQ(cell(g, 1, "ckid"), QString::number(m().warehouse2));
    EXPECT_EQ(cell(g, 1, "ckmc"), "二号仓库");
    EXPECT_EQ(cell(g, 3, "kcje"), "6.00");
    // With STOCK_SHOTS naming a directory, the grid is also saved there as a picture. Nothing is
    // checked, and the next fill discards these rows again.
    if (qEnvironmentVariableIsSet("STOCK_SHOTS")) {
        fillStockValue(conn(), 0, {2, 2}, *g.gridModel());
        g.resize(1000, 200);
        g.grab().save(qEnvironmentVariable("STOCK_SHOTS") + "/stock_value_grid.png");
    }
    // With no stock rows, the blank and the total are left out as well, not shown as a total of 0.
    fillStockValue(conn(), 9999, {2, 2}, *g.gridModel());
    EXPECT_EQ(g.gridModel()->rows(), 1);
}

// Checks the filled grid cell by cell, then the text file exported from it, then that an empty
// result clears it.
TEST_F(StockMovementTest, TheGridNumbersKindAndSubtotalRowsAndBoldsSubtotals) {
    const QDate d(2024, 1, 15);
    saveDoc(KindCode::Xsck, d, m().warehouse1, {line(m().goodsA, 4, 1)});
    saveDoc(KindCode::Jc, d, m().warehouse1, {line(m().goodsA, 1.5, 0)});
    saveDoc(KindCode::Cgrk, d, m().warehouse1, {line(m().goodsB, 2, 1)});
    ui::Grid g;
    layOut(g, kMovementForm, 9);
    fillMovementGrid(*g.gridModel(), stockMovements(conn(), 0, d, d, MovementType::All), {2, 2});
    ASSERT_EQ(g.gridModel()->rows(), 1 + 5);
    QStringList rows;
    for (int r = 1; r < g.gridModel()->rows(); ++r)
        rows << QStringList{g.gridModel()->text(r, 0), cell(g, r, "tjlx"), cell(g, r, "spbh"),
                            cell(g, r, "spmc"),        cell(g, r, "djlx"), cell(g, r, "sl")}
                    .join('|');
    // Subtotals take part in the numbering: 4 + 1.5 = 5.5 stands in row 3, and the stock-in
    // section goes on with 4.
    EXPECT_EQ(rows, (QStringList{"1|出库统计|SP0001|螺丝|销售出库|4.00", "2|出库统计|SP0001|螺丝|借出|1.50",
                                 "3|出库统计|合计数量|||5.50", "4|入库统计|SP0002|螺母|采购进货|2.00",
                                 "5|入库统计|合计数量|||2.00"}));
    EXPECT_EQ(cell(g, 1, "spid"), QString::number(m().goodsA));
    // A subtotal carries no goods id, although it adds up the rows of one item.
    EXPECT_EQ(cell(g, 3, "spid"), "");
    for (int c = 0; c < g.gridModel()->cols(); ++c) EXPECT_TRUE(g.gridModel()->cellBold(3, c)) << c;
    EXPECT_FALSE(g.gridModel()->cellBold(2, 3));
    EXPECT_EQ(g.gridModel()->mergeCells(), ui::MergeMode::Free);
    // Exported as shown, subtotal rows included, the hidden goods id left out.
    const QString txt = dataDir() + "/crktj.txt";
    ASSERT_EQ(ui::WriteGridFile(g, txt, false), ui::ExportForm::Text);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The skipped empty part is the one after the last line break; the count below then is the
    // header line and five rows.
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    // Eight titles for nine grid columns, since the hidden goods id is not exported.
    EXPECT_EQ(lines[0], "行号\t统计类型\t货品编号\t货品名称\t规格型号\t单位\t单据类型\t数量");
    EXPECT_EQ(lines[3], "3\t出库统计\t合计数量\t\t\t\t\t5.50");
    if (qEnvironmentVariableIsSet("STOCK_SHOTS")) {
        g.resize(900, 200);
        g.grab().save(qEnvironmentVariable("STOCK_SHOTS") + "/stock_movement_grid.png");
    }
    // A period after the documents: the five rows from before must go and only the header row
    // stay.
    fillMovementGrid(*g.gridModel(), stockMovements(conn(), 0, d.addDays(1), d.addDays(2), MovementType::All),
                     {2, 2});
    EXPECT_EQ(g.gridModel()->rows(), 1);
}

// The two reports in the one report frame, as the user works them.
TEST_F(StockMovementTest, TheReportWindowQueriesByWarehouseTypeAndPeriod) {
    const QDate d(2024, 1, 15);
    saveDoc(KindCode::Xsck, d, m().warehouse1, {line(m().goodsA, 4, 1)});
    saveDoc(KindCode::Cgrk, d, m().warehouse2, {line(m().goodsB, 2, 1)});
    const reports::ReportDefinition def = stockMovementDefinition();
    reports::ReportFrame w(def);
    EXPECT_EQ(w.objectName(), "frmbbcx_crktj");
    auto* type = w.findChild<QComboBox*>("cbotjlx");
    auto* wh = w.findChild<QComboBox*>("cbockmc");
    ASSERT_TRUE(type && wh);
    QStringList items;
    for (int i = 0; i < type->count(); ++i) items << type->itemText(i);
    EXPECT_EQ(items, (QStringList{"全部", "入库统计", "出库统计"}));
    EXPECT_EQ(type->currentText(), "全部");
    EXPECT_EQ(wh->currentText(), "全部仓库");
    EXPECT_EQ(w.findChild<QDateEdit*>("dtpqsrq")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w.findChild<QDateEdit*>("dtpjzrq")->date(), d);
    for (const char* b : {"cmdcx", "cmdsz", "cmddy", "cmddc", "cmdtc"}) EXPECT_TRUE(w.findChild<QWidget*>(b)) << b;
    // Only the header row.
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1);  // no query on opening

    w.query();
    // Sale, its subtotal, purchase, its subtotal: two goods items in two sections.
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1 + 4);
    EXPECT_EQ(cell(*w.grid(), 1, "djlx"), "销售出库");
    EXPECT_EQ(cell(*w.grid(), 2, "spbh"), "合计数量");
    EXPECT_TRUE(w.grid()->gridModel()->cellBold(2, 0));
    EXPECT_EQ(w.grid()->gridModel()->text(4, 0), "4");
    const int tjlx = w.grid()->gridModel()->columnIndex("tjlx");
    EXPECT_TRUE(w.grid()->gridModel()->mergeCol(tjlx));
    EXPECT_EQ(w.grid()->gridModel()->mergeCells(), ui::MergeMode::Free);
    // One statistic-type cell per section, over its subtotal rows.
    EXPECT_EQ(w.grid()->gridModel()->mergedRange(1, tjlx), (QPair<int, int>(1, 2)));
    // A row inside a merged range answers with the same first and last row as the row that starts
    // it. Row 3 begins a new range because its section differs.
    EXPECT_EQ(w.grid()->gridModel()->mergedRange(2, tjlx), (QPair<int, int>(1, 2)));
    EXPECT_EQ(w.grid()->gridModel()->mergedRange(3, tjlx), (QPair<int, int>(3, 4)));
    // On a real display with CKGL_SCREENSHOTS set: the window as the user sees it.
    if (const QString dir = qEnvironmentVariable("CKGL_SCREENSHOTS");
        !dir.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        w.resize(1000, 560);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(600);  // the window manager frames the window
        EXPECT_TRUE(w.screen()->grabWindow(0).save(dir + "/crktj_screen.png"));
    }
    // The bar reads 仓库名称 before 统计类型, then the period.
    EXPECT_LT(wh->x(), type->x());
    EXPECT_LT(type->x(), w.findChild<QDateEdit*>("dtpqsrq")->x());
    for (const auto& [label, box] : {std::pair<const char*, QWidget*>{"仓库名称：", wh}, {"统计类型：", type}}) {
        QLabel* l = nullptr;
        // Labels are found by their text; the check after the loop makes sure one was found before
        // it is used.
        for (QLabel* c : w.findChildren<QLabel*>())
            if (c->text() == label) l = c;
        ASSERT_NE(l, nullptr) << label;
        EXPECT_LT(l->x(), box->x()) << label;
        // The right edge of the label may end at most 40 pixels before its list, so the label
        // cannot belong to another control further along.
        EXPECT_GT(l->x() + l->width(), box->x() - 40) << label << " stands right before its list";
    }

    type->setCurrentIndex(1);  // 入库统计
    w.query();
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1 + 2);
    EXPECT_EQ(cell(*w.grid(), 1, "djlx"), "采购进货");
    type->setCurrentIndex(2);  // 出库统计, warehouse 2: nothing
    // Item 0 stands for all warehouses, so item 2 is the second warehouse. It has only the
    // purchase, hence no stock-out rows.
    wh->setCurrentIndex(2);
    ASSERT_EQ(wh->currentText(), "二号仓库");
    w.query();
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1);
    // The warehouse list still stands at the second one, so the query finds the purchase and its
    // subtotal, not the four rows of the first query.
    type->setCurrentIndex(0);
    w.query();
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1 + 2);

    // The printout names the warehouse and period of the rows shown, not the bar's later state.
    w.findChild<QDateEdit*>("dtpqsrq")->setDate(QDate(2024, 1, 10));
    wh->setCurrentIndex(0);
    QHash<QString, QString> texts;
    for (const auto& [obj, text] : reports::printTextsFor(def, w.shownConditions())) texts.insert(obj, text);
    EXPECT_EQ(texts.value("PageHeader_field4"), "仓库名称:二号仓库");
    EXPECT_EQ(texts.value("PageHeader_field5"), "字段5");
    EXPECT_EQ(texts.value("PageHeader_field6"), "业务日期:2024-01-01至2024-01-15");
    // No title is passed for this report, so the one stored in the print form stands; the PDF
    // below shows it.
    EXPECT_FALSE(texts.contains("PageHeader_bt"));

    // Printed through the generic grid report: the stored title, the conditions, the rows.
    const QString pdf = dataDir() + "/crktj.pdf";
    const QString text = testenv::gridPdfText(def.formName, *w.grid(), texts, pdf);
    for (const char* expected : {"出入库统计报表", "仓库名称:二号仓库", "业务日期:2024-01-01至2024-01-15", "采购进货",
                                 "合计数量", "SP0002"})
        EXPECT_TRUE(text.contains(testenv::unifyIdeographs(expected))) << expected << "\n" << text.toStdString();
    if (qEnvironmentVariableIsSet("STOCK_SHOTS")) QFile::copy(pdf, qEnvironmentVariable("STOCK_SHOTS") + "/crktj.pdf");
}

// A month of many goods gives over a thousand rows: the row numbers fit their column in bold
// (the subtotal rows) and in the normal font, no number is cut, and the section's merged label
// is on the screen wherever the user scrolls in the section.
TEST_F(StockMovementTest, OverAThousandRowsTheNumbersFitAndTheSectionLabelIsOnEveryScreen) {
    // 400 goods, G0001 to G0400, made by a counting query. The fixture's own goods get no lines
    // here and so do not appear in the result.
    conn().exec("INSERT INTO spxxb (spbh, spmc, ggxh, spdw) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                "SELECT i + 1 FROM n WHERE i < 400) SELECT printf('G%04d', i), '货品' || i, '', '个' FROM n");
    conn().exec("INSERT INTO xsb (djh, ywrq, ckid, djlx) VALUES ('XS-1', '2024-01-15', ?, 0)", {m().warehouse1});
    // Read before the next INSERT, which would replace the last id.
    const qint64 issue = conn().lastInsertId();
    conn().exec("INSERT INTO cgb (djh, ywrq, ckid, djlx) VALUES ('TH-1', '2024-01-15', ?, 1)", {m().warehouse1});
    const qint64 back = conn().lastInsertId();
    // Every new item gets one sale line here and one return line below, so each has exactly two
    // kinds. The large quantity makes the widest text for the quantity column.
    conn().exec("INSERT INTO xsb_mx (xsbid, spid, sl, dj) SELECT ?, id, 123456789.5, 1 FROM spxxb WHERE spbh LIKE 'G%'",
                {issue});
    conn().exec("INSERT INTO cgb_mx (cgbid, spid, sl, dj) SELECT ?, id, 2, 1 FROM spxxb WHERE spbh LIKE 'G%'", {back});
    const reports::ReportDefinition def = stockMovementDefinition();
    reports::ReportFrame w(def);
    w.resize(1000, 560);
    w.show();
    // The window must be on display before texts are measured and positions read from its grid.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.query();
    ui::Grid& g = *w.grid();
    ui::GridModel& model = *g.gridModel();
    // 400 x (2 + 1) = 1200 rows below the header row.
    ASSERT_EQ(model.rows(), 1 + 1200);  // per goods item: two kind rows and the subtotal
    EXPECT_EQ(cell(g, 1200, "spbh"), "合计数量");
    // 123456789.5 + 2, written with grouping and two places.
    EXPECT_EQ(cell(g, 1200, "sl"), "123,456,791.50");
    QFont boldFont = g.font();
    boldFont.setBold(true);
    const QFontMetrics fm(g.font()), fmBold(boldFont);
    const int sl = model.columnIndex("sl");
    // Indexed by whether the row is bold.
    int widest[2] = {0, 0};  // normal, bold
    for (int r = 1; r < model.rows(); ++r) {
        const bool bold = model.cellBold(r, 0);
        // Each item takes three rows and the third is its subtotal, so exactly the rows divisible
        // by 3 are bold. Fatal, because the widths are sorted by this flag.
        ASSERT_EQ(bold, r % 3 == 0) << r;
        widest[bold] = std::max(widest[bold], (bold ? fmBold : fm).horizontalAdvance(model.text(r, 0)));
        ASSERT_LE((bold ? fmBold : fm).horizontalAdvance(model.text(r, sl)), g.textRoom(sl)) << r;
    }
    // Shows that the bold numbers really are the wider ones, so that the check after it is the
    // stricter of the two.
    EXPECT_GT(widest[1], widest[0]);
    EXPECT_LE(widest[1], g.textRoom(0)) << "the bold numbers fit";
    EXPECT_LE(widest[0], g.textRoom(0));

    // The label over rows 1 to 1200 is drawn within the part of the section in view, and there.
    const int tjlx = model.columnIndex("tjlx");
    ASSERT_EQ(model.mergedRange(600, tjlx), (QPair<int, int>(1, 1200)));
    const int x = g.columnViewportPosition(tjlx), width = g.columnWidth(tjlx);
    // The first and last row of the section, and others between them, so that the section is cut
    // off at its bottom, at both ends, or at its top.
    for (const int row : {1, 333, 600, 1001, 1200}) {
        SCOPED_TRACE(row);
        // The view does not count the header row: grid row 1 is row 0 of the view, hence row - 1
        // here and 0 and 1199 as the ends of the section below.
        g.scrollTo(model.index(row - 1, tjlx), QAbstractItemView::PositionAtCenter);
        QCoreApplication::processEvents();
        const QRect text = g.cellTextRect(row, tjlx);
        // The position of a row scrolled off above is negative; it is clipped to the top edge of
        // the viewport, as the bottom is to its height.
        const int top = std::max(0, g.rowViewportPosition(0));
        const int bottom = std::min(g.viewport()->height(), g.rowViewportPosition(1199) + g.rowHeight(1199));
        EXPECT_EQ(text, QRect(x, top, width, bottom - top));
        const QImage shot = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Searches the drawn picture for one dark pixel in the label's rectangle, since the
        // rectangle alone would not prove that anything was painted. The search stays 2 pixels off
        // the column's sides.
        bool ink = false;
        for (int y = text.top(); y < text.bottom() && !ink; ++y)
            for (int px = x + 2; px < x + width - 2 && !ink; ++px) ink = shot.pixelColor(px, y).lightness() < 110;
        EXPECT_TRUE(ink) << "the label is on the screen";
    }
}

// Steps the value report's window through all warehouses, single ones and one whose name equals
// the text for all, then looks at the texts for the printout.
TEST_F(StockValueTest, TheReportWindowValuesAllOrOneWarehouse) {
    setGoods(m().goodsA, 10, 2);
    setStock(m().warehouse1, m().goodsA, 4);
    setStock(m().warehouse2, m().goodsA, 6);
    conn().exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0009', '全部仓库')");
    const reports::ReportDefinition def = stockValueDefinition();
    reports::ReportFrame w(def);
    EXPECT_EQ(w.objectName(), "frmbbcx_kcjetj");
    // This report has neither a period nor the settings button that the movement report shows.
    EXPECT_FALSE(w.findChild<QWidget*>("dtpqsrq"));
    EXPECT_FALSE(w.findChild<QWidget*>("cmdsz"));
    auto* wh = w.findChild<QComboBox*>("cbockmc");
    // The entry for all warehouses, the two of the fixture and the one added above.
    ASSERT_EQ(wh->count(), 4);
    w.query();
    ASSERT_EQ(w.grid()->gridModel()->rows(), 1 + 3 + 2);
    // 10 x 2; the other two goods are listed as well but add nothing to the total of 20.00.
    EXPECT_EQ(cell(*w.grid(), 1, "kcje"), "20.00");
    EXPECT_EQ(w.grid()->gridModel()->text(5, 2), "库 存 合 计:");
    EXPECT_EQ(cell(*w.grid(), 5, "kcje"), "20.00");
    EXPECT_EQ(w.grid()->gridModel()->text(1, 0), "");
    // Sorting leaves the blank and total rows at the bottom and writes no row numbers.
    w.grid()->gridModel()->sortRows(w.grid()->gridModel()->columnIndex("kcje"), Qt::DescendingOrder);
    EXPECT_EQ(w.grid()->gridModel()->text(5, 2), "库 存 合 计:");
    EXPECT_FALSE(w.grid()->renumberAfterSort());

    wh->setCurrentIndex(2);
    w.query();
    ASSERT_EQ(w.grid()->gridModel()->rows(), 1 + 1 + 2);
    EXPECT_EQ(cell(*w.grid(), 1, "ckmc"), "二号仓库");
    // 6 x 2 = 12, from the stock row of warehouse 2, not the goods quantity of 10.
    EXPECT_EQ(cell(*w.grid(), 3, "kcje"), "12.00");
    // The warehouse named "全部仓库" is itself: no stock rows, the header row alone.
    wh->setCurrentIndex(3);
    // If the selection were told by its name, this query would list the three goods of all
    // warehouses with blank and total.
    w.query();
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1);

    wh->setCurrentIndex(1);
    w.query();
    QHash<QString, QString> texts;
    for (const auto& [obj, text] : reports::printTextsFor(def, w.shownConditions())) texts.insert(obj, text);
    EXPECT_EQ(texts.value("PageHeader_bt"), "库存金额统计");
    EXPECT_EQ(texts.value("PageHeader_field4"), "仓库名称:一号仓库");
    // value() also gives an empty text for a missing key, so only this check shows that the field
    // is set to empty on purpose.
    EXPECT_TRUE(texts.contains("PageHeader_field5"));
    EXPECT_EQ(texts.value("PageHeader_field5"), "");
    EXPECT_EQ(texts.value("PageHeader_field6"), "");

    if (qEnvironmentVariableIsSet("STOCK_SHOTS")) {
        wh->setCurrentIndex(0);
        w.query();
        w.resize(1100, 400);
        w.grab().save(qEnvironmentVariable("STOCK_SHOTS") + "/stock_value_window.png");
    }
}

// Needs no database or fixture. It ties the report's table of kinds to the one written out above,
// entry by entry and in order.
TEST(StockMovementTexts, TheKindTableAndItems) {
    // Fatal, as the loop indexes kKinds with the size of the other table.
    ASSERT_EQ(movementKinds().size(), int(std::size(kKinds)));
    for (int i = 0; i < movementKinds().size(); ++i) {
        const MovementKind& k = movementKinds()[i];
        EXPECT_EQ(sectionLabel(k.section), kKinds[i].section) << i;
        EXPECT_EQ(k.header, kKinds[i].header) << i;
        EXPECT_EQ(k.djlx, kKinds[i].djlx) << i;
        EXPECT_EQ(k.label, kKinds[i].label) << i;
    }
    // The window test selects types by their position in this list: 1 is stock-in and 2 stock-out,
    // the reverse of the order of the sections in the report.
    EXPECT_EQ(movementTypeItems(), (QStringList{"全部", "入库统计", "出库统计"}));
    EXPECT_EQ(kMovementSubtotalLabel, "合计数量");
    EXPECT_EQ(kValueTotalLabel, "库 存 合 计:");
}

}  // namespace
