// Borrowing in, returning borrowed goods, lending out and lent goods returned: the four kinds of
// the borrow and lend table. One daily number counter and one number uniqueness over the four,
// lists that keep to their own kind, any trading partner as the counterpart, their postings with
// the worked figures of their saves and deletes, and their document prints.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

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
#include "ui/Grid.h"

using namespace documents;

namespace {

const DjKind& kind(const char* code) { return *djKindByCode(QString::fromUtf8(code)); }
const char* const kLoanKinds[] = {"jr", "jchr", "jc", "jrhc"};

class LoanKindsTest : public enginetest::EngineTest {
protected:
    qint64 saved(const DjKind& k, const QString& djh, const QVector<DocLine>& lines) {
        const SaveOutcome o = save(k, Mode::Add, document(k, djh, lines));
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    QString proposed(const char* code) { return DocNumbering::propose(conn(), kind(code), kBusinessDate).value_or("?"); }
    QStringList listed(const DjKind& k) {
        ListPeriod all;
        all.monthTag = "0";
        auto rs = ListQuery::run(conn(), ListQuery::periodQuery(k, all, kBusinessDate));
        QStringList out;
        if (!rs) return out;
        for (const QStringList& cells : ListQuery::cells(k, *rs, {"djh", "dwmc"}, 2)) out << cells.join('/');
        return out;
    }
};

TEST_F(LoanKindsTest, TheFourKindsShareOneDailyCounterUnderTheirOwnPrefixes) {
    EXPECT_EQ(proposed("jr"), QString("JR-2024-0115-00001"));
    saved(kind("jr"), proposed("jr"), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(proposed("jc"), QString("JC-2024-0115-00002"));
    saved(kind("jc"), proposed("jc"), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(proposed("jrhc"), QString("JRHC-2024-0115-00003"));
    saved(kind("jrhc"), proposed("jrhc"), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(proposed("jchr"), QString("JCHR-2024-0115-00004"));
    saved(kind("jchr"), proposed("jchr"), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(proposed("jr"), QString("JR-2024-0115-00005"));
    // Another day starts at 1 for all four.
    EXPECT_EQ(DocNumbering::propose(conn(), kind("jc"), QDate(2024, 1, 16)).value_or("?"), QString("JC-2024-0116-00001"));
}

TEST_F(LoanKindsTest, EachListShowsOnlyItsOwnKind) {
    for (const char* code : kLoanKinds) saved(kind(code), QString("%1-X").arg(code), {line(m().goodsA, 1, 1)});
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        EXPECT_EQ(listed(kind(code)), QStringList{QString("%1-X/华东供应公司").arg(code)});
        EXPECT_EQ(conn().scalar("SELECT djlx FROM jhb WHERE djh = ?", {QString("%1-X").arg(code)}).toInt(),
                  *kind(code).djlx);
    }
}

TEST_F(LoanKindsTest, ANumberOfAnyLoanKindIsRefusedForEveryOther) {
    setGoods(m().goodsA, 50, 1);
    setStock(m().warehouse1, m().goodsA, 50);
    for (const char* first : kLoanKinds) {
        const qint64 id = saved(kind(first), "JH-1", {line(m().goodsA, 1, 1)});
        for (const char* other : kLoanKinds) {
            if (QString(first) == other) continue;
            SCOPED_TRACE(std::string(first) + " then " + other);
            const DjKind& k = kind(other);
            SaveOutcome o = save(k, Mode::Add, document(k, "jh-1 ", {line(m().goodsA, 1, 1)}));
            EXPECT_EQ(o.status, SaveOutcome::Status::Refused);
            EXPECT_EQ(o.message, QString("已存在该单据号,请更换!"));
            // An edited document taking that number: refused, and stock and lines as before.
            const qint64 own = saved(k, "OWN", {line(m().goodsA, 2, 1)});
            const double dqsl = goods(m().goodsA).dqsl;
            Document d = document(k, "JH-1", {line(m().goodsA, 7, 1)});
            d.header.id = own;
            o = save(k, Mode::Edit, d);
            EXPECT_EQ(o.message, QString("已存在该单据号,请更换！"));
            EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, dqsl);
            EXPECT_DOUBLE_EQ(conn().scalar("SELECT sl FROM jhb_mx WHERE jhbid = ?", {own}).toDouble(), 2);
            d.header.djh = "OWN";  // its own number passes
            EXPECT_TRUE(save(k, Mode::Edit, d).ok());
            ASSERT_EQ(remove(k, own).message, QString("删除成功!"));
        }
        ASSERT_EQ(remove(kind(first), id).message, QString("删除成功!"));
    }
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
}

TEST_F(LoanKindsTest, AnyTradingPartnerIsTheCounterpartAsLongAsItIsTheChosenOne) {
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        const DjKind& k = kind(code);
        Document d = document(k, QString("%1-S").arg(code), {line(m().goodsA, 1, 1)});
        EXPECT_TRUE(save(k, Mode::Add, d).ok()) << "a supplier";
        d.header.djh = QString("%1-C").arg(code);
        d.header.counterpart = {" 北方客户 ", m().customer};
        EXPECT_TRUE(save(k, Mode::Add, d).ok()) << "a customer";
        EXPECT_EQ(conn().scalar("SELECT dwid FROM jhb WHERE djh = ?", {d.header.djh}).toLongLong(), m().customer);

        d.header.djh = QString("%1-W").arg(code);
        d.header.counterpart = {"北方客户", m().supplier};  // typed over the chosen supplier
        EXPECT_EQ(save(k, Mode::Add, d).message, QString("无该单位，请重新选择对方单位！"));
        d.header.counterpart = {"北方客户", std::nullopt};  // typed without a choice
        EXPECT_EQ(save(k, Mode::Add, d).message, QString("请选择对方单位！"));
        d.header.counterpart = {"   ", m().customer};
        EXPECT_EQ(save(k, Mode::Add, d).message, QString("请选择对方单位！"));
        EXPECT_EQ(count("jhb", "djh = ?", {d.header.djh}), 0);
    }
}

struct PostingCase {
    const char* code;
    double dqsl0, pjjj0;
    std::optional<double> kcsl0;  // none: the warehouse holds no row of the goods
    double sl, dj;
    double dqsl1, pjjj1, kcsl1;
};

const PostingCase kSaves[] = {
    // Goods with no quantity take the line's price.
    {"jr", 0, 0, std::nullopt, 4, 2.5, 4, 2.5, 4},
    // A total that comes to 0 keeps the price.
    {"jr", -3, 6, -3, 3, 2, 0, 6, 0},
    // A negative line lowers the stock and blends its negative amount: (50 - 16) / 8.
    {"jr", 10, 5, 10, -2, 8, 8, 34.0 / 8, 8},
    // A return of 5 at 3 on 10 at 2: 35 / 15.
    {"jchr", 10, 2, 10, 5, 3, 15, 35.0 / 15, 15},
    {"jchr", -5, 3, std::nullopt, 5, 1, 0, 3, 5},
    // Out without a price: more than held goes negative, the price stays.
    {"jc", 3, 5, 3, 5, 9, -2, 5, -2},
    {"jc", 5, 5, std::nullopt, 5, 9, 0, 5, -5},
    {"jrhc", 10, 4, 10, 6, 1, 4, 4, 4},
    {"jrhc", 0, 4, std::nullopt, 2, 1, -2, 4, -2},
};

TEST_F(LoanKindsTest, TheSavePostsInTheKindsDirectionWithItsPriceRule) {
    int n = 0;
    for (const PostingCase& c : kSaves) {
        SCOPED_TRACE(std::string(c.code) + " case " + std::to_string(n));
        setGoods(m().goodsA, c.dqsl0, c.pjjj0);
        conn().exec("DELETE FROM ckglb_mx");
        if (c.kcsl0) setStock(m().warehouse1, m().goodsA, *c.kcsl0);
        saved(kind(c.code), QString("P-%1").arg(++n), {line(m().goodsA, c.sl, c.dj)});
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, c.dqsl1);
        EXPECT_NEAR(goods(m().goodsA).pjjj, c.pjjj1, 1e-9);
        ASSERT_TRUE(kcsl(m().warehouse1, m().goodsA));
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), c.kcsl1);
    }
}

// The delete of a document with the lines 3 at 8 and 1 at 8 of goods A, from the goods' and
// the stock's figures at the time of the delete.
struct ReversalCase {
    const char* code;
    double dqsl0, pjjj0;
    std::optional<double> kcsl0;
    double dqsl1, pjjj1, kcsl1;
};

const ReversalCase kDeletes[] = {
    {"jr", 10, 5, 10, 6, 3, 6},           // (50 - 24) / 7 = 26 / 7, then (26 - 8) / 6 = 3
    {"jr", 4, 8, 4, 0, 8, 0},             // (32 - 24) / 1 = 8, then the total comes to 0: 8 stays
    {"jchr", 3, 5, 3, -1, 5, -1},         // 0 with 5 kept, then below 0: the price stays
    {"jc", 1, 5, std::nullopt, 5, 5, 4},  // the stock row is made with the quantities given back
    {"jrhc", -2, 7, -2, 2, 7, 2},         // the price is not touched
};

TEST_F(LoanKindsTest, TheDeleteReversesTheStoredLinesOneAfterTheOther) {
    int n = 0;
    for (const ReversalCase& c : kDeletes) {
        SCOPED_TRACE(std::string(c.code) + " case " + std::to_string(n));
        const DjKind& k = kind(c.code);
        const qint64 id = saved(k, QString("D-%1").arg(++n), {line(m().goodsA, 3, 8), line(m().goodsA, 1, 8)});
        setGoods(m().goodsA, c.dqsl0, c.pjjj0);
        conn().exec("DELETE FROM ckglb_mx");
        if (c.kcsl0) setStock(m().warehouse1, m().goodsA, *c.kcsl0);
        EXPECT_EQ(remove(k, id).message, QString("删除成功!"));
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, c.dqsl1);
        EXPECT_NEAR(goods(m().goodsA).pjjj, c.pjjj1, 1e-9);
        EXPECT_DOUBLE_EQ(*kcsl(m().warehouse1, m().goodsA), c.kcsl1);
        EXPECT_EQ(stockRows(m().warehouse1, m().goodsA), 1);
        EXPECT_EQ(count("jhb", "id = ?", {id}), 0);
        EXPECT_EQ(count("jhb_mx", "jhbid = ?", {id}), 0);
    }
}

TEST_F(LoanKindsTest, ADeleteOfAGoneDocumentChangesNothing) {
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        const DjKind& k = kind(code);
        const qint64 id = saved(k, QString("%1-G").arg(code), {line(m().goodsA, 2, 1)});
        const double dqsl = goods(m().goodsA).dqsl;
        conn().exec("DELETE FROM jhb_mx WHERE jhbid = ?", {id});
        conn().exec("DELETE FROM jhb WHERE id = ?", {id});
        EXPECT_EQ(remove(k, id).message, QString("该单据已被网络其他用户删除！"));
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, dqsl);
    }
}

// The document print: the kind's own partner label, the partner's address line.
struct PrintCase {
    const char* code;
    const char* partnerLabel;
};

const PrintCase kPrints[] = {{"jr", "供应商:"}, {"jc", "供应商:"}, {"jchr", "单位:"}, {"jrhc", "单位:"}};

TEST(LoanKindPrint, PrintsThePartnerUnderTheKindsLabelWithItsAddressLine) {
    for (const PrintCase& c : kPrints) {
        SCOPED_TRACE(c.code);
        DocPrintInput in;
        in.counterpartText = " 北方客户 ";  // a customer is printed under the same label
        in.details = PartnerDetails{QString("北京路1号"), std::nullopt, QString("010-1")};
        in.djh = "JR-2024-0115-00001";
        in.date = QDate(2024, 1, 15);
        in.maker = " 王五 ";
        in.handler = "张三";
        PrintTexts t = DocPrintTexts::documentTexts(kind(c.code), in);
        EXPECT_EQ(t.value("PageHeader_field1"), QString::fromUtf8(c.partnerLabel) + "北方客户");
        EXPECT_EQ(t.value("PageHeader_field4"), QString("单位地址:北京路1号  单位电话:010-1"));
        EXPECT_EQ(t.value("PageHeader_field3"), QString("单据号:JR-2024-0115-00001"));
        EXPECT_EQ(t.value("PageHeader_field6"), QString("开单日期:2024-01-15"));
        EXPECT_EQ(t.value("PageFooter_field1"), QString("制单人：王五"));
        EXPECT_EQ(t.value("PageFooter_field2"), QString("经办人:张三"));
        EXPECT_EQ(t.value("PageFooter_field3"), QString("收货单位(签字)"));
        in.details = PartnerDetails{std::nullopt, QString("李"), std::nullopt};
        EXPECT_EQ(DocPrintTexts::documentTexts(kind(c.code), in).value("PageHeader_field4"), QString("  联系人:李"));
        in.details.reset();  // no partner row
        EXPECT_EQ(DocPrintTexts::documentTexts(kind(c.code), in).value("PageHeader_field4"), QString());
    }
}

// The windows of the four kinds as a user meets them; the partner picker is a stand-in.
class LoanWindowsTest : public docuitest::DocUiTest {};

struct WindowTexts {
    const char* code;
    const char* listCaption;
    const char* path;
    const char* addButton;
    const char* docCaption;
    const char* title;
    const char* dateLabel;
    const char* warehouseLabel;
    const char* linesCaption;
};

const WindowTexts kWindows[] = {
    {"jr", "借入管理", "路径：仓库管理\\借入管理", "新增借入单(&A)", "借入单", "借 入 单", "借入日期：", "收货仓库：",
     "借入明细"},
    {"jrhc", "借入还出管理", "路径：仓库管理\\借入还出管理", "新增还出单(&A)", "借入还出单", "借入还出单",
     "还出日期：", "出货仓库：", "还出明细"},
    {"jc", "借出管理", "路径：仓库管理\\借出管理", "新增借出单(&A)", "借出单", "借 出 单", "借出日期：", "出货仓库：",
     "借出明细"},
    {"jchr", "借出还入管理", "路径：仓库管理\\借出还入管理", "新增还入单(&A)", "借出还入单", "借出还入单",
     "还入日期：", "收货仓库：", "还入明细"},
};

TEST_F(LoanWindowsTest, ListAndDocumentShowTheKindsTexts) {
    for (const WindowTexts& t : kWindows) {
        SCOPED_TRACE(t.code);
        const DjKind& k = kind(t.code);
        DocListWindow list(k);
        EXPECT_EQ(list.windowTitle(), QString::fromUtf8(t.listCaption));
        EXPECT_EQ(docuitest::child<QLabel>(list, "lblpath")->text(), QString::fromUtf8(t.path));
        EXPECT_EQ(docuitest::child<QPushButton>(list, "cmdxz")->text(), QString::fromUtf8(t.addButton));

        DocWindow w(k, "Add");
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(t.docCaption));
        EXPECT_EQ(docuitest::child<QLabel>(w, "Label7")->text(), QString::fromUtf8(t.title));
        const QStringList labels = docuitest::labels(w);
        for (const char* l : {"对方单位：", t.dateLabel, t.warehouseLabel})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(l))) << l;
        EXPECT_EQ(docuitest::child<QGroupBox>(w, "Frame2")->title(), QString::fromUtf8(t.linesCaption));
        EXPECT_EQ(docuitest::child<QPushButton>(w, "cmddwmc")->text(), QString(">"));
        EXPECT_EQ(docuitest::child<QPushButton>(w, "cmdxg")->text(), QString("修改货品(&E)"));
        EXPECT_EQ(docuitest::child<QLineEdit>(w, "txtdwmc")->maxLength(), 50);
    }
}

TEST_F(LoanWindowsTest, ThePartnerComesFromThePickerOrATypeAheadOverSuppliersAndCustomers) {
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        fakePicker("frmxz_wldw", [&] {
            session::XzDwId = int(m().customer);
            session::XzDwmc = "北方客户";
            return true;
        });
        DocWindow w(kind(code), "Add");
        TypeAheadField* f = w.counterpart();
        ASSERT_NE(f, nullptr);
        f->button()->click();
        EXPECT_EQ(f->edit()->text(), QString("北方客户"));
        EXPECT_EQ(f->chosenId(), m().customer);
        // Down in the empty box lists every partner, suppliers and customers.
        f->clearChosen();
        f->setText("");
        QTest::keyClick(f->edit(), Qt::Key_Down);
        EXPECT_EQ(f->popupRows(), 3);
        f->hidePopup();
        f->setText("BF");
        EXPECT_EQ(f->popupRows(), 1);
        f->chooseRow();
        EXPECT_EQ(f->chosenId(), m().customer);
    }
}

TEST_F(LoanWindowsTest, PrintsALendingWithThePartnersAddressLine) {
    conn().exec("UPDATE wldwb SET dwdz = '北京路1号', lxr = '李', dh = NULL WHERE id = ?", {m().customer});
    DocWindow w(kind("jc"), "Add");
    docuitest::chooseHeader(w, "北方");
    appendGoodsALine(w, 2, 4);
    const QString path = session::dataDir() + "/jc.pdf";
    const QString text = testenv::printedText(path, [&] { EXPECT_TRUE(w.printDocument()); });
    docuitest::expectContainsAll(text, {"借出单", "供应商:北方", "单据号:JC-2024-0115-00001", "单位地址:北京路1号联系人:李",
                                        "开单日期:2024-01-15", "经办人:张三", "螺丝", "8.00"});
    EXPECT_FALSE(text.contains("单位电话"));
}

// The counterpart's ">" comes second in the tab order, or after the window's buttons.
TEST_F(LoanWindowsTest, TheTabOrderPlacesThePickerButtonOfTheKind) {
    const std::pair<const char*, bool> kCases[] = {{"jr", false}, {"jrhc", false}, {"jchr", false}, {"jc", true}};
    for (const auto& [code, last] : kCases) {
        SCOPED_TRACE(code);
        DocWindow w(kind(code), "Add");
        QWidget* field = docuitest::child<QWidget>(w, "txtdwmc");
        QWidget* button = docuitest::child<QWidget>(w, "cmddwmc");
        QWidget* exit = docuitest::child<QWidget>(w, "cmdtc");
        QWidget* date = docuitest::child<QWidget>(w, "dtpdqrq");
        if (last) {
            EXPECT_EQ(field->nextInFocusChain(), date);
            EXPECT_EQ(exit->nextInFocusChain(), button);
            EXPECT_EQ(button->nextInFocusChain(), w.lineGrid());
        } else {
            EXPECT_EQ(field->nextInFocusChain(), button);
            EXPECT_EQ(button->nextInFocusChain(), date);
            EXPECT_EQ(exit->nextInFocusChain(), w.lineGrid());
        }
    }
}

// The lending-out line editor puts ">" between OK and exit; the other kinds put it after exit.
TEST_F(LoanWindowsTest, TheLineEditorsTabOrderOfTheKind) {
    const std::pair<const char*, QStringList> kCases[] = {
        {"jc", {"txtspmc", "txtsl", "txtdj", "txtbz", "cmdedit", "cmdspmc", "cmdtc"}},
        {"jr", {"txtspmc", "txtsl", "txtdj", "txtbz", "cmdedit", "cmdtc", "cmdspmc"}},
    };
    for (const auto& [code, order] : kCases) {
        SCOPED_TRACE(code);
        DocWindow w(kind(code), "Add");
        LineEditorDialog ed(kind(code), "Add", w.lines(), nullptr, &w);
        docuitest::expectTabOrder(ed, order);
    }
}

}  // namespace
