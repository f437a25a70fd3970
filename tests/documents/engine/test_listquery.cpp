// The document list: period queries and the fill by column key.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/ListQuery.h"
#include "ui/GridModel.h"

namespace {

using namespace documents;

// The tests read cells by position in this list, for example 4 for dwmc and 11 for hjje, so a key
// inserted or moved here shifts their indexes.
const QStringList kKeys{"hh", "id", "djh", "autodjh", "dwmc", "dwid", "ywrq", "ckmc", "ckid", "jbr", "zdr", "hjje", "bz"};

class ListQueryTest : public enginetest::EngineTest {
protected:
    const DjKind& cgrk() const { return djKind(KindCode::Cgrk); }
    // Writes the header row directly, without lines or stock, so that dates, types and master ids
    // can be chosen freely. A dwid of 0 stands for the fixture's supplier; an id such as 999 is
    // stored as given.
    void header(const QString& table, const QString& djh, const QString& ywrq, int djlx = 0,
                QVariant hjje = 10.0, QVariant bz = "备注", qint64 dwid = 0) {
        conn().exec("INSERT INTO " + table +
                        " (djh, autodjh, dwid, ywrq, jbrid, zdr, ckid, hjje, bz, djlx) VALUES (?, ?, ?, ?, ?, '制单', ?, ?, ?, ?)",
                    {djh, djh, dwid ? dwid : m().supplier, ywrq, m().handler1, m().warehouse1, hjje, bz, djlx});
    }
    // The djh column of the period list.
    QStringList numbers(const DjKind& k, const ListPeriod& p, QDate business = QDate(2008, 10, 10)) {
        auto rows = ListQuery::cells(conn(), k, ListQuery::periodQuery(k, p, business), {"djh"}, 2);
        // A failed query is reported here, and value_or then gives an empty list so that the loop
        // does not read a missing result.
        EXPECT_TRUE(rows);
        QStringList out;
        for (const QStringList& row : rows.value_or(QVector<QStringList>())) out << row[0];
        return out;
    }
    static ListPeriod month(const char* tag) { return {ListPeriod::Mode::Month, tag, {}, {}}; }
    // The month tag is filled in although a range is asked for. It must have no effect: a range
    // into January 2009 still lists the January document.
    static ListPeriod range(QDate from, QDate to) { return {ListPeriod::Mode::Range, "10", from, to}; }
};

// The month is taken in the year of the business date, here 2008, so the document of October 2007
// is left out. Documents of one date also come in descending order: 00002 stands before 00001.
TEST_F(ListQueryTest, AMonthOfTheBusinessYearNewestFirst) {
    header("cgb", "CGJH-2008-1001-00001", "2008-10-01");
    header("cgb", "CGJH-2008-1010-00001", "2008-10-10");
    header("cgb", "CGJH-2008-1010-00002", "2008-10-10");
    header("cgb", "CGJH-2008-1031-00001", "2008-10-31");
    header("cgb", "CGJH-2008-0930-00001", "2008-09-30");
    header("cgb", "CGJH-2007-1015-00001", "2007-10-15");
    EXPECT_EQ(ListQuery::monthItem(10), QString("十月"));
    EXPECT_EQ(numbers(cgrk(), month("10")),
              QStringList({"CGJH-2008-1031-00001", "CGJH-2008-1010-00002", "CGJH-2008-1010-00001",
                           "CGJH-2008-1001-00001"}));
    EXPECT_EQ(numbers(cgrk(), month("2")), QStringList());
    // "全部", and a tag that is no month, list every date, other years included.
    EXPECT_EQ(numbers(cgrk(), month("0")).size(), 6);
    EXPECT_EQ(numbers(cgrk(), month("x")).size(), 6);
    EXPECT_EQ(numbers(cgrk(), month("0")).last(), QString("CGJH-2007-1015-00001"));
}

TEST_F(ListQueryTest, ARangeIncludesBothEnds) {
    header("cgb", "A", "2008-10-09");
    header("cgb", "B", "2008-10-10");
    header("cgb", "C", "2008-10-11");
    header("cgb", "D", "2009-01-02");
    EXPECT_EQ(numbers(cgrk(), range({2008, 10, 10}, {2008, 10, 10})), QStringList({"B"}));
    EXPECT_EQ(numbers(cgrk(), range({2008, 10, 10}, {2009, 1, 2})), QStringList({"D", "C", "B"}));
    // A range whose start lies after its end gives an empty list, not an error, and the ends are
    // not swapped.
    EXPECT_EQ(numbers(cgrk(), range({2008, 10, 11}, {2008, 10, 10})), QStringList());
}

// Receipts and returns share the table cgb and are told apart by djlx 0 and 1. A header whose
// supplier or handler has no master row is not listed at all, rather than shown with an empty
// name.
TEST_F(ListQueryTest, OnlyTheKindsOwnDocumentsWithAllTheirMasterRows) {
    header("cgb", "RECEIPT", "2008-10-10", 0);
    header("cgb", "RETURN", "2008-10-10", 1);
    header("cgb", "NO-SUPPLIER", "2008-10-10", 0, 1.0, "x", 999);
    // Written by hand because the helper fills in a handler every time; here jbrid stays Null.
    conn().exec("INSERT INTO cgb (djh, autodjh, dwid, ywrq, ckid, djlx) VALUES ('NO-HANDLER', 'x', ?, '2008-10-10', ?, 0)",
                {m().supplier, m().warehouse1});
    EXPECT_EQ(numbers(cgrk(), month("10")), QStringList({"RECEIPT"}));
    EXPECT_EQ(numbers(djKind(KindCode::Cgth), month("10")), QStringList({"RETURN"}));
}

TEST_F(ListQueryTest, CellsByColumnKey) {
    header("cgb", "CGJH-1", "2008-10-10", 0, 1234.5, QVariant());
    // The last argument is the number of decimals for amounts: with 4, 1234.5 becomes 1,234.5000.
    // The key "unknown" is added at index 13 and must give an empty cell without failing the
    // query.
    const auto all = ListQuery::cells(conn(), cgrk(), ListQuery::periodQuery(cgrk(), month("10"), {2008, 10, 10}),
                                      kKeys + QStringList{"unknown"}, 4);
    ASSERT_TRUE(all);
    const QVector<QStringList>& rows = *all;
    ASSERT_EQ(rows.size(), 1);
    const QStringList& r = rows[0];
    EXPECT_EQ(r[0], QString());  // the row number is the grid's
    EXPECT_EQ(r[2], QString("CGJH-1"));
    EXPECT_EQ(r[4], QString("华东供应公司"));
    EXPECT_EQ(r[5], QString::number(m().supplier));
    EXPECT_EQ(r[6], QString("2008-10-10"));
    EXPECT_EQ(r[7], QString("一号仓库"));
    EXPECT_EQ(r[9], QString("张三"));  // jbr from ygmc
    EXPECT_EQ(r[10], QString("制单"));
    EXPECT_EQ(r[11], QString("1,234.5000"));
    EXPECT_EQ(r[12], QString());  // Null remark
    EXPECT_EQ(r[13], QString());  // a key the list does not know
}

// The window's fill writes straight from the statement into the grid: the texts must be the
// cells' texts in every row, past the first block of rows the grid grows by (repeated and
// whole amounts, dates stored with a time, Null remarks).
TEST_F(ListQueryTest, TheGridFillWritesTheCellsTextsIntoEveryRow) {
    // One transaction spans all the inserts, so the database does not commit 1100 times.
    conn().exec("BEGIN");
    // The remainders mix the variants: even rows carry a time, every third amount is 7.0 and every
    // fifth remark is Null. Row 1001 has 1001 * 1.25 = 1251.25, which needs a thousands separator.
    for (int i = 0; i < 1100; ++i)
        header("cgb", QString("CGJH-%1").arg(i), i % 2 ? "2008-10-10" : "2008-10-11 08:30:00", 0,
               i % 3 ? i * 1.25 : 7.0, i % 5 ? QVariant("备注") : QVariant());
    conn().exec("COMMIT");
    const SqlQuery q = ListQuery::periodQuery(cgrk(), month("10"), {2008, 10, 10});
    const auto rows = ListQuery::cells(conn(), cgrk(), q, kKeys, 2);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1100);

    ui::GridModel grid;
    grid.setCols(int(kKeys.size()));
    // The keys have to be set before the fill, which finds the value for each column by its key.
    for (int c = 0; c < kKeys.size(); ++c) grid.setColKey(c, kKeys[c]);
    ASSERT_TRUE(ListQuery::fill(conn(), cgrk(), q, grid, 2));
    // Row 0 of the grid is its heading, so 1100 documents make 1101 rows and document r stands in
    // grid row r + 1.
    ASSERT_EQ(grid.rows(), 1101);
    for (int r = 0; r < 1100; ++r)
        for (int c = 0; c < kKeys.size(); ++c)
            ASSERT_EQ(grid.text(r + 1, c), (*rows)[r][c]) << "row " << r << " key " << kKeys[c].toStdString();
    // The loop above only shows that both ways agree. These fixed texts show that they are right,
    // and they are looked up by number because the list is sorted and does not follow the order of
    // the inserts.
    QHash<QString, QStringList> byNumber;
    for (const QStringList& row : *rows) byNumber.insert(row[2], row);
    EXPECT_EQ(byNumber.value("CGJH-0").value(6), "2008-10-11");  // the date of a date and time
    EXPECT_EQ(byNumber.value("CGJH-3").value(11), "7.00");
    EXPECT_EQ(byNumber.value("CGJH-1001").value(11), "1,251.25");
    EXPECT_EQ(byNumber.value("CGJH-5").value(12), "");

    EXPECT_FALSE(ListQuery::fill(conn(), cgrk(), {"SELECT * FROM no_such_table", {}}, grid, 2));
    // After a failed fill just the heading row is left, so the 1100 rows of the earlier fill do
    // not stay on show.
    EXPECT_EQ(grid.rows(), 1);
}

// One list holds both types, newest first. Only djlx 0 reads 报损; the Null type of N is shown as
// 报溢, just like type 1.
TEST_F(ListQueryTest, DamageAndOverflowListedTogetherWithTheirTypeText) {
    const DjKind& bsby = djKind(KindCode::Bsby);
    conn().exec("INSERT INTO bsbyb (djh, autodjh, ywrq, jbrid, ckid, djlx) VALUES ('S', 'S', '2024-01-15', ?, ?, 0), "
                "('Y', 'Y', '2024-01-14', ?, ?, 1), ('N', 'N', '2024-01-13', ?, ?, NULL)",
                {m().handler1, m().warehouse1, m().handler1, m().warehouse1, m().handler1, m().warehouse1});
    const auto all = ListQuery::cells(conn(), bsby, ListQuery::periodQuery(bsby, month("1"), kBusinessDate),
                                      {"djh", "djlx", "ckmc"}, 2);
    ASSERT_TRUE(all);
    const QVector<QStringList>& rows = *all;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"S", "报损", "一号仓库"}));
    EXPECT_EQ(rows[1], QStringList({"Y", "报溢", "一号仓库"}));
    EXPECT_EQ(rows[2], QStringList({"N", "报溢", "一号仓库"}));
}

// A transfer row holds two warehouse ids, and each must get its own name: fhckid gives fhck and
// shckid gives shck.
TEST_F(ListQueryTest, TransferListNamesBothWarehouses) {
    const DjKind& ckdb = djKind(KindCode::Ckdb);
    conn().exec("INSERT INTO ckdbb (djh, autodjh, ywrq, jbrid, fhckid, shckid) VALUES ('T', 'T', '2024-01-15', ?, ?, ?)",
                {m().handler1, m().warehouse1, m().warehouse2});
    const auto rows = ListQuery::cells(conn(), ckdb, ListQuery::periodQuery(ckdb, month("0"), kBusinessDate),
                                       {"djh", "fhck", "shck", "jbr"}, 2);
    ASSERT_TRUE(rows);
    // With no rows, value(0) gives an empty list, so the comparison fails instead of reading past
    // the end.
    EXPECT_EQ(rows->value(0),
              QStringList({"T", "一号仓库", "二号仓库", "张三"}));
}

// The 13 items are the twelve months and, last, the one for all dates, whose tag is 0. Blanks
// around an item are ignored, and a text that is no item gives no tag at all.
TEST_F(ListQueryTest, MonthItemsAndTags) {
    EXPECT_EQ(ListQuery::monthItems().size(), 13);
    EXPECT_EQ(ListQuery::monthItems().last(), QString("全部"));
    EXPECT_EQ(ListQuery::monthTag("一月"), QString("1"));
    EXPECT_EQ(ListQuery::monthTag(" 十二月 "), QString("12"));
    EXPECT_EQ(ListQuery::monthTag("全部"), QString("0"));
    EXPECT_FALSE(ListQuery::monthTag("十三月"));
}

// A failed query gives no result, which callers can tell from the empty list of a period without
// documents.
TEST_F(ListQueryTest, AFailingQueryGivesNothing) {
    EXPECT_FALSE(ListQuery::cells(conn(), djKind(KindCode::Cgrk), {"SELECT * FROM no_such_table", {}}, {"djh"}, 2));
}

}  // namespace
