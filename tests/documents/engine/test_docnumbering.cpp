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
