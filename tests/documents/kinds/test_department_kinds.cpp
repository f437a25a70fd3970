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
        const SaveOutcome o = save(k, Mode::Add, document(k, djh, lines));
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    QStringList listed(const DjKind& k) {
        ListPeriod all;
        all.monthTag = "0";
        auto rs = ListQuery::run(conn(), ListQuery::periodQuery(k, all, kBusinessDate));
        QStringList out;
        if (!rs) return out;
        for (const QStringList& cells : ListQuery::cells(k, *rs, {"djh", "bmmc"}, 2)) out << cells.join('/');
        return out;
    }
};

// The save of one line on goods A, from the goods' figures before; warehouse 1 holds `kcsl0`
// of A, or no row when it is negative infinity.
struct PostingCase {
    const char* code;
    double dqsl0, pjjj0;
    std::optional<double> kcsl0;
    double sl, dj;
    double dqsl1, pjjj1, kcsl1;
};

const PostingCase kSaves[] = {
    // A production of 10 with the amount 80 on 10 at 5.
    {"scrk", 10, 5, 10, 10, 8, 20, 6.5, 20},
    // A production of -4 on 4: the total comes to 0 and the price stays.
    {"scrk", 4, 5, 4, -4, 8, 0, 5, 0},
    // The first receipt into a warehouse adds its stock row.
    {"scrk", 0, 0, std::nullopt, 3, 2, 3, 2, 3},
    // A return of 5 at 3 on 10 at 2: 35 / 15.
    {"lyth", 10, 2, std::nullopt, 5, 3, 15, 35.0 / 15, 5},
    // A return of 5 on -5: the total comes to 0 and the price stays.
    {"lyth", -5, 4, -5, 5, 3, 0, 4, 0},
    // Issuing more than is held goes negative; the price is not touched.
    {"lyck", 3, 5, 3, 5, 9, -2, 5, -2},
    // A goods item the warehouse never held: its row starts at minus the quantity.
    {"lyck", 0, 7, std::nullopt, 4, 1, -4, 7, -4},
};

TEST_F(DepartmentKindsTest, TheSavePostsInTheKindsDirectionWithItsPriceRule) {
    int n = 0;
    for (const PostingCase& c : kSaves) {
        SCOPED_TRACE(std::string(c.code) + " case " + std::to_string(n));
        const DjKind& k = kind(c.code);
        setGoods(m().goodsA, c.dqsl0, c.pjjj0);
        conn().exec("DELETE FROM ckglb_mx");
        if (c.kcsl0) setStock(m().warehouse1, m().goodsA, *c.kcsl0);
        saved(k, QString("%1-%2").arg(k.numberPrefix).arg(++n), {line(m().goodsA, c.sl, c.dj)});
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, c.dqsl1);
        EXPECT_NEAR(goods(m().goodsA).pjjj, c.pjjj1, 1e-9);
        ASSERT_TRUE(kcsl(m().warehouse1, m().goodsA));
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), c.kcsl1);
        EXPECT_EQ(stockRows(m().warehouse1, m().goodsA), 1);
    }
}

// The delete of a stored line of 4 at 8, from the goods' figures at the time of the delete.
struct ReversalCase {
    const char* code;
    double dqsl0, pjjj0, kcsl0;
    double dqsl1, pjjj1, kcsl1;
};

const ReversalCase kDeletes[] = {
    {"scrk", 10, 5, 10, 6, 3, 6},     // (50 - 32) / 6
    {"scrk", 4, 5, 4, 0, 5, 0},       // the total comes to 0: the price stays
    {"scrk", 3, 5, 3, -1, 5, -1},     // below 0: the price stays, no warning
    {"lyth", 10, 5, 10, 6, 3, 6},
    {"lyth", 4, 9, 4, 0, 9, 0},
    {"lyck", 1, 5, -2, 5, 5, 2},      // the issue goes back; the price is not touched
};

TEST_F(DepartmentKindsTest, TheDeleteReversesTheStoredLines) {
    int n = 0;
    for (const ReversalCase& c : kDeletes) {
        SCOPED_TRACE(std::string(c.code) + " case " + std::to_string(n));
        const DjKind& k = kind(c.code);
        const qint64 id = saved(k, QString("%1-D%2").arg(k.numberPrefix).arg(++n), {line(m().goodsA, 4, 8)});
        setGoods(m().goodsA, c.dqsl0, c.pjjj0);
        setStock(m().warehouse1, m().goodsA, c.kcsl0);
        const DeleteOutcome o = remove(k, id);
        EXPECT_EQ(o.message, QString("删除成功!"));
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, c.dqsl1);
        EXPECT_NEAR(goods(m().goodsA).pjjj, c.pjjj1, 1e-9);
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), c.kcsl1);
        EXPECT_EQ(count(k.headerTable, "id = ?", {id}), 0);
        EXPECT_EQ(count(k.lines().table, k.lines().linkColumn + " = ?", {id}), 0);
        EXPECT_EQ(remove(k, id).message, QString("该单据已被网络其他用户删除！")) << "a second delete";
    }
}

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
        const SaveOutcome o = save(k, Mode::Edit, d);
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
    SaveOutcome o = save(lyth, Mode::Add, document(lyth, "lyck-2024-0115-00001", {line(m().goodsA, 1, 1)}));
    EXPECT_EQ(o.status, SaveOutcome::Status::Refused);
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
            const SaveOutcome o = save(k, Mode::Add, d);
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

struct WindowTexts {
    const char* code;
    const char* listCaption;
    const char* path;
    const char* addButton;
    const char* docCaption;
    const char* dateLabel;
    const char* warehouseLabel;
    const char* linesCaption;
    const char* editorAdd;
};

const WindowTexts kWindows[] = {
    {"scrk", "生产入库管理", "路径：仓库管理\\生产入库管理", "新增生产单(&A)", "生产入库单", "入库日期：",
     "收货仓库：", "生产入库明细", "生产明细_新增"},
    {"lyck", "领用出库管理", "路径：仓库管理\\领用出库管理", "新增领用单(&A)", "领用出库单", "领用日期：",
     "出货仓库：", "领用明细", "领用明细_新增"},
    {"lyth", "领用退货管理", "路径：仓库管理\\领用退货管理", "新增领退单(&A)", "领用退货单", "入库日期：",
     "收货仓库：", "领用退货明细", "领退明细_新增"},
};

TEST_F(DepartmentWindowsTest, ListAndDocumentShowTheKindsTexts) {
    for (const WindowTexts& t : kWindows) {
        SCOPED_TRACE(t.code);
        const DjKind& k = kind(t.code);
        DocListWindow list(k);
        EXPECT_EQ(list.windowTitle(), QString::fromUtf8(t.listCaption));
        EXPECT_EQ(docuitest::child<QLabel>(list, "lblpath")->text(), QString::fromUtf8(t.path));
        EXPECT_EQ(docuitest::child<QPushButton>(list, "cmdxz")->text(), QString::fromUtf8(t.addButton));

        DocWindow w(k, "Add");
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(t.docCaption));
        EXPECT_EQ(docuitest::child<QLabel>(w, "Label7")->text(), QString::fromUtf8(t.docCaption));
        const QStringList labels = docuitest::labels(w);
        for (const char* l : {"部   门：", t.dateLabel, t.warehouseLabel, "单 据 号：", "经 办 人：", "制 单 人：", "备 注："})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(l))) << l;
        EXPECT_EQ(docuitest::child<QGroupBox>(w, "Frame2")->title(), QString::fromUtf8(t.linesCaption));
        EXPECT_EQ(docuitest::child<QPushButton>(w, "cmdbmmc")->text(), QString(">"));
        EXPECT_EQ(docuitest::child<QLineEdit>(w, "txtbmmc")->maxLength(), 50);
        EXPECT_EQ(docuitest::child<QLineEdit>(w, "txtdjh")->text(), k.numberPrefix + "2024-0115-00001");
    }
}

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

// The counterpart's ">" comes second in the tab order, or after the window's buttons.
TEST_F(DepartmentWindowsTest, TheTabOrderPlacesThePickerButtonOfTheKind) {
    const std::pair<const char*, bool> kCases[] = {{"scrk", false}, {"lyth", false}, {"lyck", true}};
    for (const auto& [code, last] : kCases) {
        SCOPED_TRACE(code);
        DocWindow w(kind(code), "Add");
        QWidget* field = docuitest::child<QWidget>(w, "txtbmmc");
        QWidget* button = docuitest::child<QWidget>(w, "cmdbmmc");
        QWidget* exit = docuitest::child<QWidget>(w, "cmdtc");
        QWidget* date = docuitest::child<QWidget>(w, "dtpdqrq");
        if (last) {
            // The requisition issue: exit, the department drop-down, the lines, then ">".
            QWidget* popup = docuitest::child<QWidget>(w, "VSFlexGrid2");
            EXPECT_EQ(field->nextInFocusChain(), date);
            EXPECT_EQ(exit->nextInFocusChain(), popup);
            EXPECT_EQ(docuitest::nextInTabOrder(popup), w.lineGrid());
            EXPECT_EQ(docuitest::nextInTabOrder(w.lineGrid()), button);
        } else {
            EXPECT_EQ(field->nextInFocusChain(), button);
            EXPECT_EQ(button->nextInFocusChain(), date);
            EXPECT_EQ(exit->nextInFocusChain(), w.lineGrid());
        }
    }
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
