// Production receipts, requisition issues and requisition returns: the three kinds whose
// counterpart is a department. Their postings with the worked figures of their own save and
// delete, the requisition table shared by issues and returns, the department checks and the
// document print.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/Session.h"
#include "db/Connection.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocPrintTexts.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/ListQuery.h"
#include "documents/ui/DocListWindow.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "support/PrintToPdf.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"

using namespace documents;

namespace {

const DjKind& kind(const char* code) { return *djKindByCode(QString::fromUtf8(code)); }

class DepartmentKindsTest : public enginetest::EngineTest {
protected:
    qint64 saved(const DjKind& k, const QString& djh, const QVector<DocLine>& lines) {
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, document(k, djh, lines));
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    QStringList listed(const DjKind& k) {
        ListPeriod all;
        all.monthTag = "0";
        auto rows = ListQuery::cells(conn(), k, ListQuery::periodQuery(k, all, kBusinessDate), {"djh", "bmmc"}, 2);
        QStringList out;
        if (!rows) return out;
        for (const QStringList& cells : *rows) out << cells.join('/');
        return out;
    }
};

// The undo and the delete take out the amount as the save blended it in, rounded as shown:
// 1.4 x 0.33 shows 0.46.
TEST_F(DepartmentKindsTest, TheReversalTakesOutTheAmountTheSaveBlendedIn) {
    for (const char* code : {"scrk", "lyth"}) {
        SCOPED_TRACE(code);
        const DjKind& k = kind(code);
        setGoods(m().goodsA, 10, 2);
        const qint64 id = saved(k, k.numberPrefix + "R", {line(m().goodsA, 1.4, 0.33)});
        EXPECT_NEAR(goods(m().goodsA).pjjj, 20.46 / 11.4, 1e-9);
        ASSERT_EQ(remove(k, id).message, QString("删除成功!"));
        EXPECT_NEAR(goods(m().goodsA).pjjj, 2, 1e-9);
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10);
    }
}

TEST_F(DepartmentKindsTest, TwoLinesOfOneGoodsPostTwiceIntoOneStockRow) {
    for (const char* code : {"scrk", "lyth", "lyck"}) {
        SCOPED_TRACE(code);
        const DjKind& k = kind(code);
        setGoods(m().goodsA, 10, 5);
        conn().exec("DELETE FROM ckglb_mx");
        const qint64 id = saved(k, k.numberPrefix + "2", {line(m().goodsA, 10, 8), line(m().goodsA, 5, 2)});
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10 + k.stockSign * 15);
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), k.stockSign * 15);
        EXPECT_EQ(stockRows(m().warehouse1, m().goodsA), 1);
        // Blended line after line: (50 + 80) / 20 = 6.5, then (130 + 10) / 25.
        EXPECT_NEAR(goods(m().goodsA).pjjj, k.priceRule == PriceRule::Blend ? 140.0 / 25 : 5, 1e-9);
        ASSERT_TRUE(remove(k, id).message == QString("删除成功!"));
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10);
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), 0);
        EXPECT_NEAR(goods(m().goodsA).pjjj, 5, 1e-9);
    }
}

TEST_F(DepartmentKindsTest, AnEditToAnotherWarehouseMovesTheStockAndTheUndoKeepsAZeroTotalsPrice) {
    for (const char* code : {"scrk", "lyth", "lyck"}) {
        SCOPED_TRACE(code);
        const DjKind& k = kind(code);
        setGoods(m().goodsA, 0, 0);
        conn().exec("DELETE FROM ckglb_mx");
        const qint64 id = saved(k, k.numberPrefix + "E", {line(m().goodsA, 5, 2)});
        Document d = document(k, k.numberPrefix + "E", {line(m().goodsA, 3, 4)});
        d.header.id = id;
        d.header.warehouses = {Chosen{"二号仓库", m().warehouse2}};
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Edit, d);
        ASSERT_TRUE(o.ok()) << o.message;
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), 0);
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse2, m().goodsA), k.stockSign * 3);
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, k.stockSign * 3);
        // A receipt's undo brings the total to 0 and keeps the price 2; the new lines then
        // blend from 0: 12 / 3.
        EXPECT_NEAR(goods(m().goodsA).pjjj, k.priceRule == PriceRule::Blend ? 4 : 0, 1e-9);
        EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
    }
}

TEST_F(DepartmentKindsTest, IssuesAndReturnsShareTheRequisitionTableButNotTheirLists) {
    const DjKind& lyck = kind("lyck");
    const DjKind& lyth = kind("lyth");
    const DjKind& scrk = kind("scrk");
    EXPECT_EQ(*DocNumbering::propose(conn(), lyck, kBusinessDate), QString("LYCK-2024-0115-00001"));
    saved(lyck, "LYCK-2024-0115-00001", {line(m().goodsA, 1, 1)});
    // One counter per day for the table: the return counts on from the issue.
    EXPECT_EQ(*DocNumbering::propose(conn(), lyth, kBusinessDate), QString("LYTH-2024-0115-00002"));
    saved(lyth, "LYTH-2024-0115-00002", {line(m().goodsA, 1, 1)});
    EXPECT_EQ(*DocNumbering::propose(conn(), lyck, kBusinessDate), QString("LYCK-2024-0115-00003"));
    // The production receipts count on their own table.
    EXPECT_EQ(*DocNumbering::propose(conn(), scrk, kBusinessDate), QString("SCRK-2024-0115-00001"));
    saved(scrk, "SCRK-2024-0115-00001", {line(m().goodsA, 1, 1)});

    EXPECT_EQ(listed(lyck), QStringList{"LYCK-2024-0115-00001/生产部"});
    EXPECT_EQ(listed(lyth), QStringList{"LYTH-2024-0115-00002/生产部"});
    EXPECT_EQ(listed(scrk), QStringList{"SCRK-2024-0115-00001/生产部"});
    EXPECT_EQ(conn().scalar("SELECT djlx FROM lyb WHERE djh = 'LYCK-2024-0115-00001'").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT djlx FROM lyb WHERE djh = 'LYTH-2024-0115-00002'").toInt(), 0);

    // A number of an issue is refused for a return, in either mode's words.
    core::OutcomeOf<DocSaved> o = save(lyth, Mode::Add, document(lyth, "lyck-2024-0115-00001", {line(m().goodsA, 1, 1)}));
    EXPECT_EQ(o.status, core::Status::Refused);
    EXPECT_EQ(o.message, QString("已存在该单据号,请更换!"));
    const qint64 ret = conn().scalar("SELECT id FROM lyb WHERE djlx = 0").toLongLong();
    Document d = document(lyth, "LYCK-2024-0115-00001", {line(m().goodsA, 9, 1)});
    d.header.id = ret;
    setGoods(m().goodsA, 100, 1);
    o = save(lyth, Mode::Edit, d);
    EXPECT_EQ(o.message, QString("已存在该单据号,请更换！"));
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 100) << "the refused edit leaves the stock as it was";
    d.header.djh = "LYTH-2024-0115-00002";  // its own number passes
    EXPECT_TRUE(save(lyth, Mode::Edit, d).ok());
}

// The department checks of the save, in the three kinds' own words.
struct DepartmentCheck {
    const char* typed;     // the department field
    bool idKept;           // the department's id kept with it
    const char* message;
};

const DepartmentCheck kDepartmentChecks[] = {
    {"", true, "请选择部门！"},
    {"生产部", false, "请选择部门！"},
    {"生产", true, "无该部门，请重新选择部门！"},    // typed over the chosen department
    {" 生产部 ", true, nullptr},                   // trimmed, it is the chosen one
};

TEST_F(DepartmentKindsTest, TheDepartmentMustBeTheChosenOne) {
    for (const char* code : {"scrk", "lyth", "lyck"}) {
        for (const DepartmentCheck& c : kDepartmentChecks) {
            SCOPED_TRACE(std::string(code) + " '" + c.typed + "'");
            const DjKind& k = kind(code);
            Document d = document(k, k.numberPrefix + c.typed, {line(m().goodsA, 1, 1)});
            d.header.counterpart = {QString::fromUtf8(c.typed),
                                    c.idKept ? std::optional<qint64>(m().department) : std::nullopt};
            const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
            if (!c.message) {
                EXPECT_TRUE(o.ok()) << o.message;
                continue;
            }
            EXPECT_EQ(o.message, QString::fromUtf8(c.message));
            EXPECT_EQ(count(k.headerTable), 0);
        }
        conn().exec("DELETE FROM " + kind(code).lines().table);
        conn().exec("DELETE FROM " + kind(code).headerTable);
    }
    // The production receipt writes no kind column: its table holds one kind.
    EXPECT_FALSE(kind("scrk").djlx.has_value());
}

TEST(DepartmentKindPrint, PrintsTheDepartmentWithoutDetails) {
    for (const char* code : {"scrk", "lyth", "lyck"}) {
        SCOPED_TRACE(code);
        DocPrintInput in;
        in.counterpartText = "  生产部 ";
        in.details = PartnerDetails{QString("北京路"), QString("王"), QString("123")};  // never printed
        in.djh = " LYCK-2024-0115-00001 ";
        in.date = QDate(2024, 1, 15);
        in.maker = "王五";
        in.handler = "张三";
        const PrintTexts t = DocPrintTexts::documentTexts(kind(code), in);
        EXPECT_EQ(t.value("PageHeader_field1"), QString("部门:生产部"));
        EXPECT_EQ(t.value("PageHeader_field3"), QString("单据号:LYCK-2024-0115-00001"));
        EXPECT_EQ(t.value("PageHeader_field4"), QString());
        EXPECT_EQ(t.value("PageHeader_field6"), QString("开单日期:2024-01-15"));
        EXPECT_EQ(t.value("PageFooter_field1"), QString("制单人：王五"));
        EXPECT_EQ(t.value("PageFooter_field2"), QString("经办人:张三"));
        EXPECT_EQ(t.value("PageFooter_field3"), QString("收货单位(签字)"));
        EXPECT_FALSE(DocPrintTexts::canPrintDocument(kind(code), 1, false)) << "no department chosen";
        EXPECT_FALSE(DocPrintTexts::canPrintDocument(kind(code), 0, true)) << "no line";
        EXPECT_TRUE(DocPrintTexts::canPrintDocument(kind(code), 1, true));
    }
}

// The windows of the three kinds as a user meets them.
class DepartmentWindowsTest : public docuitest::DocUiTest {};

TEST_F(DepartmentWindowsTest, TheDepartmentComesFromThePickerOrTheTypeAhead) {
    const qint64 other = testenv::addDepartment("BM0002", "销售部");
    for (const char* code : {"scrk", "lyck", "lyth"}) {
        SCOPED_TRACE(code);
        bool choose = true;
        fakePicker("frmxz_bm", [&] {
            if (!choose) return false;
            session::XzBmId = int(other);
            session::XzBmmc = "销售部";
            return true;
        });
        DocWindow w(kind(code), "Add");
        TypeAheadField* f = w.counterpart();
        ASSERT_NE(f, nullptr);
        f->button()->click();
        EXPECT_EQ(f->edit()->text(), QString("销售部"));
        EXPECT_EQ(f->chosenId(), other);
        // A cancelled picker leaves the choice as it was.
        choose = false;
        f->button()->click();
        EXPECT_EQ(f->edit()->text(), QString("销售部"));
        EXPECT_EQ(f->chosenId(), other);
        // The next change of the text: the requisition issue's runs no search after its picker,
        // the others' searches.
        const bool skips = QString(code) == "lyck";
        f->setText("产");
        EXPECT_EQ(f->popupShown(), !skips);
        // Typing 生 lists the departments whose name, code or initials hold it.
        f->setText("生");
        EXPECT_TRUE(f->popupShown());
        EXPECT_EQ(f->popupRows(), 1);
        f->chooseRow();
        EXPECT_EQ(f->edit()->text(), QString("生产部"));
        EXPECT_EQ(f->chosenId(), m().department);
        EXPECT_FALSE(f->popupShown());
    }
}

TEST_F(DepartmentWindowsTest, PrintsARequisitionIssueWithItsDepartment) {
    DocWindow w(kind("lyck"), "Add");
    docuitest::chooseHeader(w, "生产部");
    appendGoodsALine(w, 3, 2.5);
    const QString path = session::dataDir() + "/lyck.pdf";
    const QString text = testenv::printedText(path, [&] { EXPECT_TRUE(w.printDocument()); });
    docuitest::expectContainsAll(text, {"领用出库单", "部门:生产部", "单据号:LYCK-2024-0115-00001", "开单日期:2024-01-15",
                                        "经办人:张三", "收货单位(签字)", "螺丝", "7.50"});
    EXPECT_FALSE(text.contains("地址"));
}

// The requisition return's line editor opens centred on its document window, the issue's (as the
// other kinds') centred on the screen.
TEST_F(DepartmentWindowsTest, TheLineEditorOpensCentredOnTheWindowOfItsKind) {
    const std::pair<const char*, bool> kCases[] = {{"lyth", true}, {"lyck", false}, {"scrk", false}};
    for (const auto& [code, onOwner] : kCases) {
        SCOPED_TRACE(code);
        DocWindow w(kind(code), "Add");
        w.move(20, 30);
        docuitest::showActive(w);
        LineEditorDialog ed(kind(code), "Add", w.lines(), nullptr, &w);
        docuitest::showActive(ed);
        const QRect area = onOwner ? w.frameGeometry() : w.screen()->availableGeometry();
        EXPECT_LE((ed.frameGeometry().center() - area.center()).manhattanLength(), 4)
            << ed.frameGeometry().center().x() << "," << ed.frameGeometry().center().y();
        ed.close();
    }
}

}  // namespace
