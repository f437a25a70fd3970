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

// Exercises the four kinds that store their documents in jhb and jhb_mx, from the save down to the
// printed page. The engine tests save through saved(), then look at the proposed numbers, the
// lists, the stored rows and the goods totals that the save, edit or delete leaves behind. Because
// the kinds share one table, a document of one kind affects the numbers open to the others, so the
// tests that loop over kinds use distinct numbers or delete what they saved. The window tests
// drive the real document window with a fake picker.
const DjKind& kind(const char* code) { return *djKindByCode(QString::fromUtf8(code)); }
const char* const kLoanKinds[] = {"jr", "jchr", "jc", "jrhc"};

class LoanKindsTest : public enginetest::EngineTest {
protected:
    // Adds a document with the fixture's default header. A refused save is recorded as a failure
    // but does not stop the test, since the id has to be returned.
    qint64 saved(const DjKind& k, const QString& djh, const QVector<DocLine>& lines) {
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, document(k, djh, lines));
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    // A failed proposal becomes "?", which matches no expected number and so shows up in the
    // comparison.
    QString proposed(const char* code) { return DocNumbering::propose(conn(), kind(code), kBusinessDate).value_or("?"); }
    // Gives one "number/partner" text per document listed. A failed read gives an empty list,
    // which cannot pass, as the test expects one entry for each kind.
    QStringList listed(const DjKind& k) {
        ListPeriod all;
        all.monthTag = "0";
        auto rows = ListQuery::cells(conn(), k, ListQuery::periodQuery(k, all, kBusinessDate), {"djh", "dwmc"}, 2);
        QStringList out;
        if (!rows) return out;
        for (const QStringList& cells : *rows) out << cells.join('/');
        return out;
    }
};

TEST_F(LoanKindsTest, TheFourKindsShareOneDailyCounterUnderTheirOwnPrefixes) {
    EXPECT_EQ(proposed("jr"), QString("JR-2024-0115-00001"));
    // Proposing reserves nothing: the second call returns the number just checked, and only the
    // save moves the counter on.
    saved(kind("jr"), proposed("jr"), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(proposed("jc"), QString("JC-2024-0115-00002"));
    saved(kind("jc"), proposed("jc"), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(proposed("jrhc"), QString("JRHC-2024-0115-00003"));
    saved(kind("jrhc"), proposed("jrhc"), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(proposed("jchr"), QString("JCHR-2024-0115-00004"));
    saved(kind("jchr"), proposed("jchr"), {line(m().goodsA, 1, 1)});
    // One JR document exists, but four documents were saved that day, so the next number is 5 and
    // not 2.
    EXPECT_EQ(proposed("jr"), QString("JR-2024-0115-00005"));
    // Another day starts at 1 for all four.
    EXPECT_EQ(DocNumbering::propose(conn(), kind("jc"), QDate(2024, 1, 16)).value_or("?"), QString("JC-2024-0116-00001"));
}

TEST_F(LoanKindsTest, EachListShowsOnlyItsOwnKind) {
    // All four documents are stored before the first list is read, so each list has three rows of
    // other kinds to leave out.
    for (const char* code : kLoanKinds) saved(kind(code), QString("%1-X").arg(code), {line(m().goodsA, 1, 1)});
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        EXPECT_EQ(listed(kind(code)), QStringList{QString("%1-X/华东供应公司").arg(code)});
        // The stored djlx is what separates the kinds within the table; a wrong value would put
        // the document in another kind's list.
        EXPECT_EQ(conn().scalar("SELECT djlx FROM jhb WHERE djh = ?", {QString("%1-X").arg(code)}).toInt(),
                  *kind(code).djlx);
    }
}

TEST_F(LoanKindsTest, ANumberOfAnyLoanKindIsRefusedForEveryOther) {
    // The goods total and the warehouse row are both set to 50, because the closing check compares
    // totals with the sum of their stock rows.
    setGoods(m().goodsA, 50, 1);
    setStock(m().warehouse1, m().goodsA, 50);
    for (const char* first : kLoanKinds) {
        const qint64 id = saved(kind(first), "JH-1", {line(m().goodsA, 1, 1)});
        // With the kind itself skipped, the two loops cover 4 x 3 = 12 ordered pairs.
        for (const char* other : kLoanKinds) {
            if (QString(first) == other) continue;
            SCOPED_TRACE(std::string(first) + " then " + other);
            const DjKind& k = kind(other);
            // Lower case and a trailing blank do not make it a new number: "jh-1 " still collides
            // with the stored "JH-1".
            core::OutcomeOf<DocSaved> o = save(k, Mode::Add, document(k, "jh-1 ", {line(m().goodsA, 1, 1)}));
            EXPECT_EQ(o.status, core::Status::Refused);
            EXPECT_EQ(o.message, QString("已存在该单据号,请更换!"));
            // An edited document taking that number: refused, and stock and lines as before.
            const qint64 own = saved(k, "OWN", {line(m().goodsA, 2, 1)});
            // Taken after the save of OWN, so its quantity 2 is already in the total. Had the
            // refused edit been posted with 7, the total would differ by 5.
            const double dqsl = goods(m().goodsA).dqsl;
            Document d = document(k, "JH-1", {line(m().goodsA, 7, 1)});
            d.header.id = own;
            o = save(k, Mode::Edit, d);
            // The edit's text ends in a full-width mark and the add's in an ASCII one; the
            // comparison is exact, so the two must not be unified.
            EXPECT_EQ(o.message, QString("已存在该单据号,请更换！"));
            EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, dqsl);
            EXPECT_DOUBLE_EQ(conn().scalar("SELECT sl FROM jhb_mx WHERE jhbid = ?", {own}).toDouble(), 2);
            // The uniqueness check has to leave out the document being edited, or no document
            // could be saved again under its number.
            d.header.djh = "OWN";  // its own number passes
            EXPECT_TRUE(save(k, Mode::Edit, d).ok());
            // OWN must go before the next kind uses it, since the number would be refused across
            // all four kinds. The delete also takes back the edited quantity 7.
            ASSERT_EQ(remove(k, own).message, QString("删除成功!"));
        }
        // Frees JH-1 for the next kind in the outer loop.
        ASSERT_EQ(remove(kind(first), id).message, QString("删除成功!"));
    }
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
}

TEST_F(LoanKindsTest, AnyTradingPartnerIsTheCounterpartAsLongAsItIsTheChosenOne) {
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        const DjKind& k = kind(code);
        // The default header already names the supplier, so this first save covers that half of
        // the partners.
        Document d = document(k, QString("%1-S").arg(code), {line(m().goodsA, 1, 1)});
        EXPECT_TRUE(save(k, Mode::Add, d).ok()) << "a supplier";
        d.header.djh = QString("%1-C").arg(code);
        // The blanks around the name are trimmed before it is compared with the chosen customer's.
        d.header.counterpart = {" 北方客户 ", m().customer};
        EXPECT_TRUE(save(k, Mode::Add, d).ok()) << "a customer";
        EXPECT_EQ(conn().scalar("SELECT dwid FROM jhb WHERE djh = ?", {d.header.djh}).toLongLong(), m().customer);

        // A fresh number, so that the refusals below come from the partner check and not from a
        // number already in use.
        d.header.djh = QString("%1-W").arg(code);
        d.header.counterpart = {"北方客户", m().supplier};  // typed over the chosen supplier
        // The typed name belongs to an existing customer, but the kept id is the supplier's; name
        // and id must agree, and the name is not looked up to replace the id.
        EXPECT_EQ(save(k, Mode::Add, d).message, QString("无该单位，请重新选择对方单位！"));
        d.header.counterpart = {"北方客户", std::nullopt};  // typed without a choice
        EXPECT_EQ(save(k, Mode::Add, d).message, QString("请选择对方单位！"));
        // A kept id does not help when the text is blank: the save asks for a partner as if none
        // had been chosen.
        d.header.counterpart = {"   ", m().customer};
        EXPECT_EQ(save(k, Mode::Add, d).message, QString("请选择对方单位！"));
        // Checked once after the three refusals, as they share one number: none of them may have
        // left a header behind.
        EXPECT_EQ(count("jhb", "djh = ?", {d.header.djh}), 0);
    }
}

TEST_F(LoanKindsTest, ADeleteOfAGoneDocumentChangesNothing) {
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        const DjKind& k = kind(code);
        const qint64 id = saved(k, QString("%1-G").arg(code), {line(m().goodsA, 2, 1)});
        const double dqsl = goods(m().goodsA).dqsl;
        // The rows are deleted directly, as if another user had removed the document. No posting
        // is undone, so the goods total still carries the quantity 2, and the late delete must not
        // touch it.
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

// Borrowing and lending print the supplier label, the two return kinds the neutral one. The label
// follows the kind, not the partner, so lending to a customer prints it too.
const PrintCase kPrints[] = {{"jr", "供应商:"}, {"jc", "供应商:"}, {"jchr", "单位:"}, {"jrhc", "单位:"}};

// Needs no database: the texts are built from the input alone, which is why this is a plain TEST.
TEST(LoanKindPrint, PrintsThePartnerUnderTheKindsLabelWithItsAddressLine) {
    for (const PrintCase& c : kPrints) {
        SCOPED_TRACE(c.code);
        DocPrintInput in;
        in.counterpartText = " 北方客户 ";  // a customer is printed under the same label
        // The details are address, contact and phone, in that order. The missing contact drops out
        // with its label, and two blanks part the remaining two.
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
        // The two leading blanks belong to the contact's part and stay even when no address stands
        // before it.
        EXPECT_EQ(DocPrintTexts::documentTexts(kind(c.code), in).value("PageHeader_field4"), QString("  联系人:李"));
        in.details.reset();  // no partner row
        EXPECT_EQ(DocPrintTexts::documentTexts(kind(c.code), in).value("PageHeader_field4"), QString());
    }
}

// The windows of the four kinds as a user meets them; the partner picker is a stand-in.
class LoanWindowsTest : public docuitest::DocUiTest {};

TEST_F(LoanWindowsTest, ThePartnerComesFromThePickerOrATypeAheadOverSuppliersAndCustomers) {
    for (const char* code : kLoanKinds) {
        SCOPED_TRACE(code);
        // Like the real picker, the fake one hands its choice over through the session variables;
        // returning true reports that a choice was made.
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
        // The two suppliers and the one customer of the fixture.
        EXPECT_EQ(f->popupRows(), 3);
        // Closes the full list first, so that the single row counted next comes from the search
        // for "BF".
        f->hidePopup();
        f->setText("BF");
        EXPECT_EQ(f->popupRows(), 1);
        f->chooseRow();
        EXPECT_EQ(f->chosenId(), m().customer);
    }
}

TEST_F(LoanWindowsTest, PrintsALendingWithThePartnersAddressLine) {
    // The phone is Null so that the print has a part to leave out; the last check looks for its
    // label.
    conn().exec("UPDATE wldwb SET dwdz = '北京路1号', lxr = '李', dh = NULL WHERE id = ?", {m().customer});
    DocWindow w(kind("jc"), "Add");
    docuitest::chooseHeader(w, "北方");
    appendGoodsALine(w, 2, 4);
    const QString path = session::dataDir() + "/jc.pdf";
    const QString text = testenv::printedText(path, [&] { EXPECT_TRUE(w.printDocument()); });
    // Address and contact are expected run together here, though the header text puts two blanks
    // between them. The 8.00 is the line's amount, 2 x 4.
    docuitest::expectContainsAll(text, {"借出单", "供应商:北方", "单据号:JC-2024-0115-00001", "单位地址:北京路1号联系人:李",
                                        "开单日期:2024-01-15", "经办人:张三", "螺丝", "8.00"});
    EXPECT_FALSE(text.contains("单位电话"));
}

// The lending-out line editor puts ">" between OK and exit; the other kinds put it after exit.
TEST_F(LoanWindowsTest, TheLineEditorsTabOrderOfTheKind) {
    // The two orders differ only in their last two entries; "jr" stands for the kinds with the
    // usual order.
    const std::pair<const char*, QStringList> kCases[] = {
        {"jc", {"txtspmc", "txtsl", "txtdj", "txtbz", "cmdedit", "cmdspmc", "cmdtc"}},
        {"jr", {"txtspmc", "txtsl", "txtdj", "txtbz", "cmdedit", "cmdtc", "cmdspmc"}},
    };
    for (const auto& [code, order] : kCases) {
        SCOPED_TRACE(code);
        DocWindow w(kind(code), "Add");
        // The window is the editor's parent and is declared first, so the editor is destroyed
        // before it; in the reverse order the parent would delete a child that lives on the stack.
        LineEditorDialog ed(kind(code), "Add", w.lines(), nullptr, &w);
        docuitest::expectTabOrder(ed, order);
    }
}

}  // namespace
