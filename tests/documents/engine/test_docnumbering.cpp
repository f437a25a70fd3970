// Document numbers: prefix, business date and a daily counter per header table.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;

class DocNumberingTest : public enginetest::EngineTest {
protected:
    QString propose(KindCode code, QDate day = kBusinessDate) {
        return DocNumbering::propose(conn(), djKind(code), day).value_or("<none>");
    }
    void stored(const QString& table, const QString& djh, const QString& autodjh, int djlx = 0) {
        conn().exec("INSERT INTO " + table + " (djh, autodjh, djlx) VALUES (?, ?, ?)", {djh, autodjh, djlx});
    }
    // Saves a document of the kind under the proposed number, as the window does.
    QString saveProposed(KindCode code) {
        const DjKind& k = djKind(code);
        const QString number = propose(code);
        Document d = document(k, number, {line(m().goodsA, 1, 2)});
        EXPECT_TRUE(save(k, Mode::Add, d).ok()) << number;
        return number;
    }
};

TEST_F(DocNumberingTest, FirstNumberOfTheDay) {
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-00001"));
    EXPECT_EQ(propose(KindCode::Jr), QString("JR-2024-0115-00001"));
    EXPECT_EQ(propose(KindCode::Bsby), QString("BSBY-2024-0115-00001"));
}

TEST_F(DocNumberingTest, KindsOfOneHeaderTableShareTheDaysCounter) {
    EXPECT_EQ(saveProposed(KindCode::Cgrk), QString("CGJH-2024-0115-00001"));
    EXPECT_EQ(saveProposed(KindCode::Cgrk), QString("CGJH-2024-0115-00002"));
    EXPECT_EQ(propose(KindCode::Cgth), QString("CGTH-2024-0115-00003"));
    EXPECT_EQ(saveProposed(KindCode::Cgth), QString("CGTH-2024-0115-00003"));
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-00004"));
    // Another header table keeps its own counter.
    EXPECT_EQ(propose(KindCode::Xsck), QString("XSCK-2024-0115-00001"));
}

TEST_F(DocNumberingTest, FourBorrowingKindsAndBothDamageTypesCountTogether) {
    stored("jhb", "JR-2024-0115-00001", "JR-2024-0115-00001", 0);
    stored("jhb", "JC-2024-0115-00002", "JC-2024-0115-00002", 2);
    EXPECT_EQ(propose(KindCode::Jrhc), QString("JRHC-2024-0115-00003"));
    EXPECT_EQ(propose(KindCode::Jchr), QString("JCHR-2024-0115-00003"));
    stored("bsbyb", "BSBY-2024-0115-00001", "BSBY-2024-0115-00001", 1);
    EXPECT_EQ(DocNumbering::propose(conn(), djKind(KindCode::Bsby, 0), kBusinessDate).value(),
              QString("BSBY-2024-0115-00002"));
}

TEST_F(DocNumberingTest, OtherDaysAndEditedNumbers) {
    stored("cgb", "CGJH-2024-0114-00009", "CGJH-2024-0114-00009");
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-00001"));
    EXPECT_EQ(propose(KindCode::Cgrk, QDate(2024, 1, 14)), QString("CGJH-2024-0114-00010"));
    // An edited number whose tail sorts above the generated ones sets the counter.
    stored("cgb", "CGJH-2024-0115-00001", "CGJH-2024-0115-00001");
    stored("cgb", "手工-2024-0115-00007", "CGJH-2024-0115-00002");
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-00008"));
    // A number edited into another shape does not stop the proposals.
    stored("cgb", "CGJH-2024-0115-0000X", "CGJH-2024-0115-00003");
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-00008"));
}

// The day's counter is read from the index range of the day, and gives what a scan of every
// row whose generated number holds "-yyyy-MMdd-" gives: for a day without numbers, with gaps,
// with another kind's numbers of the table, beside other days and other tables, and with
// numbers typed by hand over the generated ones (another form, another day, lower case).
TEST_F(DocNumberingTest, TheDaysRangeGivesWhatAScanOfEveryRowGives) {
    struct Row {
        const char* table;
        const char* djh;
        const char* autodjh;
    };
    const Row rows[] = {
        {"cgb", "CGJH-2024-0115-00001", "CGJH-2024-0115-00001"},
        {"cgb", "CGJH-2024-0115-00003", "CGJH-2024-0115-00003"},  // a gap
        {"cgb", "CGTH-2024-0115-00010", "CGTH-2024-0115-00010"},  // the other kind of the table
        {"cgb", "CGJH-2024-0116-00042", "CGJH-2024-0116-00042"},  // the next day
        {"xsb", "XSCK-2024-0115-00077", "XSCK-2024-0115-00077"},  // another table
        {"cgb", "入库单A", "CGJH-2024-0117-00001"},                 // typed in another form
        {"cgb", "CGJH-2024-0301-00020", "CGJH-2024-0117-00002"},  // typed with another day
        {"cgb", "cgjh-2024-0118-00005", "cgjh-2024-0118-00005"},  // lower case
        {"cgb", "CGJH-2024-0118-0000X", "CGJH-2024-0118-00006"},  // a tail of another shape
        {"cgb", "", ""},
        {"jhb", "JR-2024-0115-00002", "JR-2024-0115-00002"},
        {"jhb", "JC-2024-0115-00009", "JC-2024-0115-00009"},
    };
    for (const Row& r : rows) stored(r.table, r.djh, r.autodjh);
    const auto scanned = [&](const QString& table, const QDate& day) {
        const QVariant top = conn().scalar(
            "SELECT MAX(substr(djh, -15)) FROM " + table + " NOT INDEXED WHERE autodjh LIKE ? AND substr(djh, -15) GLOB "
            "'[0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9]'",
            {"%-" + day.toString("yyyy-MMdd-") + "%"});
        return day.toString("yyyy-MMdd-") +
               QString::number(top.isNull() ? 1 : top.toString().right(5).toInt() + 1).rightJustified(5, '0');
    };
    const struct {
        const char* table;
        QDate day;
        const char* expected;
    } cases[] = {
        {"cgb", QDate(2024, 1, 14), "2024-0114-00001"}, {"cgb", QDate(2024, 1, 15), "2024-0115-00011"},
        {"cgb", QDate(2024, 1, 16), "2024-0116-00043"}, {"cgb", QDate(2024, 1, 17), "2024-0117-00021"},
        {"cgb", QDate(2024, 1, 18), "2024-0118-00006"}, {"xsb", QDate(2024, 1, 15), "2024-0115-00078"},
        {"jhb", QDate(2024, 1, 15), "2024-0115-00010"}, {"lyb", QDate(2024, 1, 15), "2024-0115-00001"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(k.table, k.day.toString()).toStdString());
        EXPECT_EQ(DocNumbering::dailyPart(conn(), k.table, k.day).value_or("<none>"), QString(k.expected));
        EXPECT_EQ(scanned(k.table, k.day), QString(k.expected));
    }
    // The range is read from the table's index, not from the rows.
    for (const QString& table : headerTables()) {
        db::Recordset plan =
            conn().query("EXPLAIN QUERY PLAN " + DocNumbering::dailyTopSql(table), {"-2024-0115-"});
        EXPECT_TRUE(plan.text("detail").contains("INDEX ix_" + table + "_numberday")) << plan.text("detail");
    }
}

TEST_F(DocNumberingTest, TheBusinessDateNotTheDocumentDateMakesTheNumber) {
    const DjKind& k = djKind(KindCode::Cgrk);
    const QString number = propose(KindCode::Cgrk);
    Document d = document(k, number, {line(m().goodsA, 1, 2)});
    d.header.ywrq = QDate(2024, 2, 20);
    ASSERT_TRUE(save(k, Mode::Add, d).ok());
    EXPECT_EQ(conn().scalar("SELECT autodjh FROM cgb").toString(), QString("CGJH-2024-0115-00001"));
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-00002"));
    EXPECT_EQ(propose(KindCode::Cgrk, QDate(2024, 2, 20)), QString("CGJH-2024-0220-00001"));
}

TEST_F(DocNumberingTest, DeletingTheDaysLastDocumentLowersTheNextProposal) {
    saveProposed(KindCode::Cgrk);
    saveProposed(KindCode::Cgrk);
    const qint64 last = conn().scalar("SELECT id FROM cgb WHERE djh = 'CGJH-2024-0115-00002'").toLongLong();
    ASSERT_TRUE(remove(djKind(KindCode::Cgrk), last).ok());
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-00002"));
}

TEST_F(DocNumberingTest, ACounterBeyondFiveDigitsStillProposes) {
    stored("cgb", "CGJH-2024-0115-99999", "CGJH-2024-0115-99999");
    EXPECT_EQ(propose(KindCode::Cgrk), QString("CGJH-2024-0115-100000"));
}

TEST_F(DocNumberingTest, NumberTakenOverTheWholeHeaderTable) {
    stored("cgb", "CGTH-2024-0115-00001", "CGTH-2024-0115-00001", 1);
    const qint64 own = conn().lastInsertId();
    db::Transaction tx(conn(), db::TxMode::Read);
    const DjKind& cgrk = djKind(KindCode::Cgrk);
    EXPECT_TRUE(DocNumbering::numberTaken(tx, cgrk, "CGTH-2024-0115-00001"));
    EXPECT_TRUE(DocNumbering::numberTaken(tx, cgrk, "cgth-2024-0115-00001"));  // without regard to case
    EXPECT_FALSE(DocNumbering::numberTaken(tx, cgrk, "CGTH-2024-0115-00001", own));
    EXPECT_FALSE(DocNumbering::numberTaken(tx, cgrk, "CGJH-2024-0115-00001"));
    EXPECT_FALSE(DocNumbering::numberTaken(tx, djKind(KindCode::Xsck), "CGTH-2024-0115-00001"));
}

}  // namespace
