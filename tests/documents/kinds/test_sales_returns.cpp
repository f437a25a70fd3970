// Sales issues, purchase returns and sales returns as a user meets them: each kind's own texts in
// its list, document and line editor, its stock effect on save, edit and delete (the worked
// examples of each kind), the day counter its header table shares with the other kind of the
// table, the number check across both kinds, its prints. Everything runs through the one engine
// and its windows; these kinds are rows of the kind table without hooks of their own.
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QtTest/QTest>

#include "core/Session.h"
#include "documents/engine/DocNumbering.h"
#include "documents/ui/DocHooks.h"
#include "documents/ui/DocListWindow.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "print/GridSetDialog.h"
#include "print/PreviewWindow.h"
#include "support/KindRows.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

using namespace documents;
using namespace docuitest;

namespace {

const DjKind& xsck() { return djKind(KindCode::Xsck); }
const DjKind& cgth() { return djKind(KindCode::Cgth); }
const DjKind& xsth() { return djKind(KindCode::Xsth); }

using kindrows::KindRow;

// The test's partner of the kind's type; goods A's preset price for the kind's direction (ysrkj 5
// in, ysckj 8 out).
QString counterpartName(const KindRow& t) {
    return QString(t.counterpart->picker) == "frmxz_gys" ? "华东供应公司" : "北方客户";
}
double presetPrice(const KindRow& t) { return t.sign < 0 ? 8 : 5; }

class SalesReturnsTexts : public DocUiTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(SalesReturnsTexts, TheListShowsTheKindsTextsAndAsksItsDeleteQuestionWithYesFirst) {
    const KindRow& t = GetParam();
    const DjKind& k = t.kind();
    store(k, "D-1", {line(m().goodsA, 1, 2)});
    DocListWindow w(k);
    EXPECT_EQ(w.objectName(), t.listForm);
    EXPECT_EQ(w.windowTitle(), t.listCaption);
    EXPECT_EQ(child<QLabel>(w, "lblpath")->text(), t.path());
    EXPECT_EQ(child<QPushButton>(w, "cmdxz")->text(), t.addButton());
    EXPECT_EQ(child<QPushButton>(w, "cmdxg")->text(), t.modifyButton());
    EXPECT_EQ(child<QPushButton>(w, "cmdsc")->text(), t.deleteButton());
    EXPECT_EQ(w.grid()->gridModel()->cols(), 13);
    EXPECT_EQ(column(*w.grid(), "djh"), QStringList{"D-1"});
    EXPECT_EQ(column(*w.grid(), "dwmc"), QStringList{counterpartName(t)});
    EXPECT_EQ(column(*w.grid(), "ckmc"), QStringList{"一号仓库"});
    EXPECT_EQ(column(*w.grid(), "jbr"), QStringList{"张三"});
    EXPECT_EQ(column(*w.grid(), "hjje"), QStringList{"2.00"});
    EXPECT_EQ(k.searchCaption, t.searchCaption);
    messages.answer(ui::Answer::No);
    w.deleteDocument();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, t.deleteConfirmation);
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(messages.messages()[0].defaultAnswer, ui::Answer::Yes);
    EXPECT_EQ(count(k.headerTable), 1) << "No keeps the document";
}

TEST_P(SalesReturnsTexts, TheDocumentAndItsLineEditorShowTheKindsTexts) {
    const KindRow& t = GetParam();
    const DjKind& k = t.kind();
    session::LoginYwrq = kBusinessDate;
    DocWindow w(k, "Add");
    EXPECT_EQ(w.objectName(), t.docForm);
    EXPECT_EQ(w.windowTitle(), t.docCaption);
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), t.docCaption);
    const QStringList shown = labels(w);
    for (const char* l : {t.counterpart->label, t.dateLabel, t.warehouseLabel, "单 据 号：", "经 办 人：",
                          "制 单 人：", "备 注：", "合计金额："})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(l))) << l;
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), t.linesCaption);
    EXPECT_EQ(child<QPushButton>(w, "cmdxg")->text(), "修改货品(&E)");  // one caption in every kind
    EXPECT_EQ(child<QLineEdit>(w, "txtdjh")->text(), QString(t.prefix) + "2024-0115-00001");
    ASSERT_NE(w.counterpart(), nullptr);
    EXPECT_EQ(w.counterpart()->edit()->objectName(), "txtdwmc");
    EXPECT_EQ(k.counterpart->picker, t.counterpart->picker);

    // The line editor: its form and caption, the kind's preset price from the pop-up.
    messages.answer(ui::Answer::No);
    bool opened = false;
    {
        ui::DialogInterceptor dlg([&](QDialog& d) {
            opened = true;
            EXPECT_EQ(d.objectName(), t.editorForm);
            EXPECT_EQ(d.windowTitle(), t.editorAdd);
            const QStringList fields = labels(d);
            for (const char* l : {"货品名称：", "单  位：", "数    量：", "单 价：", "规格型号：", "合    计：", "备 注："})
                EXPECT_TRUE(fields.contains(QString::fromUtf8(l))) << l;
            EXPECT_EQ(child<QPushButton>(d, "cmdedit")->text(), "确定(&O)");
            EXPECT_EQ(child<QPushButton>(d, "cmdtc")->text(), "退出(&X)");
            auto* goods = d.findChild<TypeAheadField*>();
            ASSERT_NE(goods, nullptr);
            typeText(goods->edit(), "螺丝");
            QTest::keyClick(goods->edit(), Qt::Key_Return);
            EXPECT_EQ(d.findChild<QLineEdit*>("txtdj")->text(), QString::number(presetPrice(t), 'f', 2));
            d.findChild<QLineEdit*>("txtsl")->setText("3");
            d.findChild<QPushButton*>("cmdedit")->click();
        });
        w.addLine();
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(messages.texts(), QStringList{"货品添加成功,是否继续添加？"});
    ASSERT_EQ(w.lines().lineCount(), 1);
    EXPECT_EQ(column(*w.lineGrid(), "dj"), QStringList{QString::number(presetPrice(t), 'f', 2)});
    EXPECT_EQ(child<QLineEdit>(w, "txthjje")->text(), QString::number(3 * presetPrice(t), 'f', 2));
    w.lineGrid()->setCurrentCell(1, 0);
    opened = false;
    {
        ui::DialogInterceptor dlg([&](QDialog& d) {
            opened = true;
            EXPECT_EQ(d.windowTitle(), t.editorModify);
            d.reject();
        });
        w.modifyLine();
    }
    EXPECT_TRUE(opened);
}

TEST_P(SalesReturnsTexts, TheSaveRefusesWithTheKindsMessages) {
    const KindRow& t = GetParam();
    const DjKind& k = t.kind();
    auto refusal = [&](const std::function<void(Document&)>& change) {
        Document d = document(k, "R-1", {line(m().goodsA, 1, 1)});
        change(d);
        return save(k, Mode::Add, d).message;
    };
    EXPECT_EQ(refusal([](Document& d) { d.header.counterpart = {"", std::nullopt}; }),
              k.counterpart->msgNoneChosen);
    EXPECT_EQ(k.counterpart->msgNoneChosen, k.code == KindCode::Cgth ? "请选择供应商！" : "请选择客户！");
    // A partner of the other type under the kind's name is not the kind's partner.
    const qint64 other = k.code == KindCode::Cgth ? m().customer : m().supplier;
    EXPECT_EQ(refusal([&](Document& d) { d.header.counterpart.id = other; }),
              k.code == KindCode::Cgth ? "无该供应商，请重新选择供应商！" : "无该客户，请重新选择客户！");
    EXPECT_EQ(refusal([](Document& d) { d.lineSets[0].clear(); }),
              QString("无") + t.linesCaption + "，无法保存!");
    EXPECT_EQ(refusal([](Document& d) { d.header.warehouses[0] = {"", std::nullopt}; }),
              t.sign < 0 ? "请选择出货仓库" : "请选择收货仓库");
    EXPECT_EQ(count(k.headerTable), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SalesReturnsTexts, ::testing::ValuesIn(kindrows::of({"xsck", "cgth", "xsth"})),
                         kindrows::paramName<::testing::TestParamInfo<KindRow>>);

// ---------------------------------------------------------------------------------------------

class SalesReturns : public DocUiTest {};

// An edit gives the stored quantities back to the stored warehouse and takes the new ones from
// the chosen one; an unchanged edit leaves the stock as it was.
TEST_F(SalesReturns, EditsMoveTheStockBetweenWarehousesAndQuantities) {
    for (const DjKind* k : {&xsck(), &cgth(), &xsth()}) {
        SCOPED_TRACE(k->codeText.toStdString());
        conn().exec("DELETE FROM ckglb_mx");
        setGoods(m().goodsA, 20, 5);
        setStock(m().warehouse1, m().goodsA, 10);
        setStock(m().warehouse2, m().goodsA, 10);
        Document d = document(*k, k->numberPrefix + "E", {line(m().goodsA, 5, 5)});
        const core::OutcomeOf<DocSaved> added = save(*k, Mode::Add, d);
        ASSERT_TRUE(added.ok()) << added.message;
        d.header.id = added.id;
        ASSERT_TRUE(save(*k, Mode::Edit, d).ok());
        EXPECT_NEAR(goods(m().goodsA).dqsl, 20 + 5 * k->stockSign, 1e-9);
        EXPECT_NEAR(goods(m().goodsA).pjjj, 5, 1e-9);
        // The quantity 5 becomes 3: the stock ends 2 nearer its start.
        d.lineSets[0][0].sl = 3;
        ASSERT_TRUE(save(*k, Mode::Edit, d).ok());
        EXPECT_NEAR(*kcsl(m().warehouse1, m().goodsA), 10 + 3 * k->stockSign, 1e-9);
        // Another warehouse: the first gets everything back, the second moves.
        d.header.warehouses[0] = {"二号仓库", m().warehouse2};
        ASSERT_TRUE(save(*k, Mode::Edit, d).ok());
        EXPECT_NEAR(*kcsl(m().warehouse1, m().goodsA), 10, 1e-9);
        EXPECT_NEAR(*kcsl(m().warehouse2, m().goodsA), 10 + 3 * k->stockSign, 1e-9);
        EXPECT_NEAR(goods(m().goodsA).dqsl, 20 + 3 * k->stockSign, 1e-9);
        EXPECT_NEAR(goods(m().goodsA).pjjj, 5, 1e-9);
        ASSERT_TRUE(remove(*k, added.id).ok());
        EXPECT_NEAR(goods(m().goodsA).dqsl, 20, 1e-9);
        EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
    }
}

// Editing a sales return whose stored quantity is the whole stock: the undo brings the stock to
// 0 and keeps the price, then the new line is blended in from there.
TEST_F(SalesReturns, ASalesReturnEditedFromTheWholeStockBlendsFromZero) {
    conn().exec("DELETE FROM ckglb_mx");
    setGoods(m().goodsA, 0, 0);
    Document d = document(xsth(), "XSTH-E", {line(m().goodsA, 10, 4)});
    const core::OutcomeOf<DocSaved> added = save(xsth(), Mode::Add, d);
    ASSERT_TRUE(added.ok());
    EXPECT_NEAR(goods(m().goodsA).pjjj, 4, 1e-9);
    d.header.id = added.id;
    d.lineSets[0][0] = line(m().goodsA, 5, 6);
    ASSERT_TRUE(save(xsth(), Mode::Edit, d).ok());
    EXPECT_NEAR(goods(m().goodsA).dqsl, 5, 1e-9);
    EXPECT_NEAR(goods(m().goodsA).pjjj, 6, 1e-9);
}

// A sales issue whose goods item was deleted since: the other lines' totals come back, that
// line's warehouse stock too, and nothing is said but the success.
TEST_F(SalesReturns, DeletingAnIssueWhoseGoodsAreGoneGivesBackTheRest) {
    conn().exec("DELETE FROM ckglb_mx");
    setGoods(m().goodsA, 0, 5);
    setGoods(m().goodsB, 0, 1);
    const core::OutcomeOf<DocSaved> o =
        save(xsck(), Mode::Add, document(xsck(), "XSCK-G", {line(m().goodsA, 3, 8), line(m().goodsB, 2, 1)}));
    ASSERT_TRUE(o.ok());
    conn().exec("DELETE FROM spxxb WHERE id = ?", {m().goodsB});
    const core::Outcome d = remove(xsck(), o.id);
    EXPECT_TRUE(d.ok()) << d.message;
    EXPECT_EQ(d.message, "删除成功!");
    EXPECT_NEAR(goods(m().goodsA).dqsl, 0, 1e-9);
    EXPECT_NEAR(*kcsl(m().warehouse1, m().goodsA), 0, 1e-9);
    EXPECT_NEAR(*kcsl(m().warehouse1, m().goodsB), 0, 1e-9);
}

// The two kinds of a header table share its day counter, and one number across both kinds,
// compared without regard to letter case.
TEST_F(SalesReturns, KindsOfOneTableShareTheCounterAndTheNumbers) {
    session::LoginYwrq = kBusinessDate;
    for (int i = 1; i <= 3; ++i) store(xsck(), QString("XSCK-2024-0115-0000%1").arg(i), {line(m().goodsA, 1, 1)});
    EXPECT_EQ(DocNumbering::propose(conn(), xsth(), kBusinessDate), QString("XSTH-2024-0115-00004"));
    store(cgrk(), "CGJH-2024-0115-00001", {line(m().goodsA, 1, 1)});
    EXPECT_EQ(DocNumbering::propose(conn(), cgth(), kBusinessDate), QString("CGTH-2024-0115-00002"));
    {
        DocWindow w(cgth(), "Add");
        EXPECT_EQ(child<QLineEdit>(w, "txtdjh")->text(), "CGTH-2024-0115-00002");
    }

    // A return cannot take an issue's number (nor a receipt's), in any letter case.
    EXPECT_EQ(save(xsth(), Mode::Add, document(xsth(), "xsck-2024-0115-00001", {line(m().goodsA, 1, 1)})).message,
              "已存在该单据号,请更换!");
    EXPECT_EQ(save(cgth(), Mode::Add, document(cgth(), "CGJH-2024-0115-00001", {line(m().goodsA, 1, 1)})).message,
              "已存在该单据号,请更换!");
    const qint64 ret = store(xsth(), "XSTH-2024-0115-00004", {line(m().goodsA, 2, 1)});
    const double dqsl = goods(m().goodsA).dqsl;
    Document d = document(xsth(), "XSCK-2024-0115-00002", {line(m().goodsA, 7, 1)});
    d.header.id = ret;
    d.header.autodjh = "XSTH-2024-0115-00004";
    EXPECT_EQ(save(xsth(), Mode::Edit, d).message, "已存在该单据号,请更换！");
    EXPECT_NEAR(goods(m().goodsA).dqsl, dqsl, 1e-9) << "the refused edit is undone";
    d.header.djh = "XSTH-2024-0115-00004";
    EXPECT_TRUE(save(xsth(), Mode::Edit, d).ok()) << "its own number";
}

// A return never shows in the receipt or issue list of its table, nor those in its list.
TEST_F(SalesReturns, EachListShowsOnlyItsOwnKindOfTheSharedTable) {
    session::LoginYwrq = kBusinessDate;
    store(cgrk(), "CGJH-1", {line(m().goodsA, 1, 1)});
    store(cgth(), "CGTH-1", {line(m().goodsA, 1, 1)});
    store(xsck(), "XSCK-1", {line(m().goodsA, 1, 1)});
    store(xsth(), "XSTH-1", {line(m().goodsA, 1, 1)});
    const QVector<std::pair<const DjKind*, const char*>> lists{
        {&cgrk(), "CGJH-1"}, {&cgth(), "CGTH-1"}, {&xsck(), "XSCK-1"}, {&xsth(), "XSTH-1"}};
    for (const auto& [k, djh] : lists) {
        DocListWindow w(*k);
        w.chooseMonth(12);  // 全部
        EXPECT_EQ(column(*w.grid(), "djh"), QStringList{djh}) << k->codeText.toStdString();
    }
}

// The printed document names the kind's counterpart with its address line; the list prints its
// caption and the period. With CKGL_SCREENSHOTS set, the windows and the prints are kept there.
TEST_F(SalesReturns, PrintsTheDocumentAndTheListWithTheKindsTexts) {
    session::LoginYwrq = kBusinessDate;
    conn().exec("UPDATE wldwb SET dwdz = '北京路2号', lxr = '赵六', dh = NULL WHERE id = ?", {m().customer});
    conn().exec("UPDATE wldwb SET dwdz = '上海路1号', lxr = NULL, dh = '021-555' WHERE id = ?", {m().supplier});
    const QString dir = qEnvironmentVariable("CKGL_SCREENSHOTS").isEmpty() ? session::dataDir()
                                                                           : qEnvironmentVariable("CKGL_SCREENSHOTS");
    struct Expect {
        const DjKind* kind;
        QStringList docTexts;
    };
    const QVector<Expect> kinds{
        {&xsck(), {"销售出库单", "客户:北方客户", "客户地址:北京路2号联系人:赵六"}},
        {&cgth(), {"采购退货单", "供应商:华东供应公司", "供应商地址:上海路1号单位电话:021-555"}},
        {&xsth(), {"销售退货单", "客户:北方客户", "客户地址:北京路2号联系人:赵六"}},
    };
    for (const Expect& e : kinds) {
        const DjKind& k = *e.kind;
        SCOPED_TRACE(k.codeText.toStdString());
        const QString djh = k.numberPrefix + "2024-0115-00001";
        const qint64 id = store(k, djh, {line(m().goodsA, 3, 2.5), line(m().goodsB, 1, 4)});

        DocListWindow list(k);
        list.resize(1000, 600);
        showActive(list);
        shoot(list, k.codeText + "_list");
        const QString listPdf = dir + "/" + k.codeText + "_list.pdf";
        QString text = testenv::printedText(listPdf, [&] { EXPECT_TRUE(list.printList()); });
        expectContainsAll(text, {k.listCaption, "日期：一月", "制单人：系统管理员", djh});

        DocWindow w(k, "Edit", id);
        showActive(w);
        shoot(w, k.codeText + "_document");
        const QString docPdf = dir + "/" + k.codeText + "_document.pdf";
        text = testenv::printedText(docPdf, [&] { EXPECT_TRUE(w.printDocument()); },
                                    [](print::ReportViewer& v) { EXPECT_EQ(v.pageCount(), 1); });
        // The font draws 户 and 戶 with one glyph, which the PDF's text map names 戶.
        text.replace(QChar(0x6236), QChar(0x6237));
        QStringList expected = e.docTexts;
        expected << "单据号:" + djh << "开单日期:2024-01-15" << "制单人：系统管理员" << "经办人:张三"
                 << "收货单位(签字)" << "螺丝" << "7.50" << "小计";
        expectContainsAll(text, expected);

        w.lines().setCurrent(0);
        LineEditorDialog ed(k, "Edit", w.lines(), nullptr, &w);
        ed.setWindowTitle(k.lines().editorModifyCaption);
        showActive(ed);
        EXPECT_EQ(ed.field("txtsl")->text(), "3.00");
        EXPECT_EQ(ed.field("txtdj")->text(), "2.50");
        shoot(ed, k.codeText + "_line_editor");
    }
}

// The counterpart pop-up opens just under the field. Picking a row takes that row and runs no
// search: picking "北方" out of "北方客户" and "北方" keeps "北方" when Enter is pressed again.
TEST_F(SalesReturns, ThePopupSitsUnderTheFieldAndAPickStays) {
    const qint64 north = addPartner(2, "BF", "北方", "BF");
    for (const DjKind* k : {&xsck(), &xsth()}) {
        SCOPED_TRACE(k->codeText.toStdString());
        DocWindow w(*k, "Add");
        showActive(w);
        TypeAheadField* cp = w.counterpart();
        typeText(cp->edit(), "北方");
        ASSERT_TRUE(cp->popupShown());
        ASSERT_EQ(cp->popupRows(), 2);
        const QPoint field = cp->edit()->mapTo(&w, QPoint(0, cp->edit()->height()));
        EXPECT_NEAR(cp->popup()->y(), field.y(), 6);
        EXPECT_NEAR(cp->popup()->x(), field.x(), 6);
        shoot(w, k->codeText + "_document_popup");
        int row = 0;
        for (int r = 1; r < cp->popup()->gridModel()->rows(); ++r)
            if (cp->popup()->gridModel()->text(r, 3) == "北方") row = r;
        ASSERT_GT(row, 0);
        cp->popup()->setCurrentCell(row, 0);
        cp->chooseRow();
        EXPECT_EQ(cp->edit()->text(), "北方");
        EXPECT_EQ(cp->chosenId(), north);
        EXPECT_FALSE(cp->popupShown());
        QTest::keyClick(cp->edit(), Qt::Key_Return);
        EXPECT_EQ(cp->edit()->text(), "北方");
        EXPECT_EQ(cp->chosenId(), north);
    }
}

// The layout dialog is one for the program: a list does not reset its xg, so a list's dialog
// closed by its close box after a saved use elsewhere lays the list out again; a document
// window resets it, and 退出(&X) sets it to 0.
TEST_F(SalesReturns, TheLayoutDialogsXgIsKeptForTheListsAndResetByTheDocuments) {
    session::LoginYwrq = kBusinessDate;
    store(xsth(), "XSTH-1", {line(m().goodsA, 1, 1)});
    DocListWindow list(xsth());
    const int djh = list.grid()->gridModel()->columnIndex("djh");
    ASSERT_GT(djh, 0);
    auto rename = [&](const QString& caption) {
        conn().exec("UPDATE GridSet SET ColName = ? WHERE FormName = ? AND ColsSign = 'djh'",
                    {caption, xsth().listForm});
    };
    {
        DocWindow w(xsth(), "Add");
        ui::DialogInterceptor saved([](QDialog& g) {
            qobject_cast<print::GridSetDialog*>(&g)->setXg(1);
            g.accept();
        });
        w.changeLayout();
    }
    {
        ui::DialogInterceptor closeBox([&](QDialog& g) {
            EXPECT_EQ(qobject_cast<print::GridSetDialog*>(&g)->xg(), 1);
            rename("单号一");
            g.reject();
        });
        list.gridSettings();
    }
    EXPECT_EQ(list.grid()->gridModel()->text(0, djh), "单号一");
    EXPECT_EQ(column(*list.grid(), "djh"), QStringList{"XSTH-1"});
    {
        ui::DialogInterceptor exitButton([&](QDialog& g) {
            rename("单号二");
            child<QPushButton>(g, "cmdtc")->click();
        });
        list.gridSettings();
    }
    EXPECT_EQ(list.grid()->gridModel()->text(0, djh), "单号一") << "退出 sets xg to 0";
    {
        ui::DialogInterceptor closeBox([&](QDialog& g) {
            EXPECT_EQ(qobject_cast<print::GridSetDialog*>(&g)->xg(), 0);
            g.reject();
        });
        list.gridSettings();
    }
    EXPECT_EQ(list.grid()->gridModel()->text(0, djh), "单号一");
    {
        // A document window starts the dialog at 0 whatever the last use left.
        DocWindow w(xsth(), "Add");
        {
            ui::DialogInterceptor saved([](QDialog& g) {
                qobject_cast<print::GridSetDialog*>(&g)->setXg(1);
                g.accept();
            });
            w.changeLayout();
        }
        ui::DialogInterceptor closeBox([](QDialog& g) {
            EXPECT_EQ(qobject_cast<print::GridSetDialog*>(&g)->xg(), 0);
            g.reject();
        });
        w.changeLayout();
    }
}

// The line editor has no default and no cancel button: Enter and Esc do nothing by themselves.
TEST_F(SalesReturns, TheLineEditorHasNoDefaultOrCancelButton) {
    DocWindow w(xsth(), "Add");
    LineEditorDialog ed(xsth(), "Add", w.lines(), nullptr, &w);
    ed.setWindowTitle(xsth().lines().editorAddCaption);
    showActive(ed);
    for (QPushButton* b : ed.findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
    }
    QLineEdit* sl = ed.field("txtsl");
    sl->setFocus();
    QTest::keyClick(sl, Qt::Key_Escape);
    QTest::keyClick(&ed, Qt::Key_Escape);
    EXPECT_TRUE(ed.isVisible());
    EXPECT_EQ(ed.result(), 0);
    EXPECT_EQ(w.lines().lineCount(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The sales-return editor has its own size and box widths; the other priced kinds keep theirs.
TEST_F(SalesReturns, TheSalesReturnEditorHasItsOwnSizeAndBoxWidths) {
    struct Case {
        const DjKind* kind;
        int width, height;
        QVector<std::pair<const char*, int>> widths;
    };
    const Case kCases[] = {
        {&xsth(), 7770, 2610,
         {{"txtspmc", 3405}, {"txtdw", 1575}, {"txtsl", 1185}, {"txtdj", 1305}, {"txtggxh", 1575},
          {"txthj", 1185}, {"txtbz", 4065}, {"cmdedit", 1185}, {"cmdtc", 1185}}},
        {&cgth(), 7140, 2490,
         {{"txtspmc", 3405}, {"txtdw", 960}, {"txtsl", 1500}, {"txtdj", 1065}, {"txtbz", 3300}, {"cmdedit", 1215}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind->codeText.toStdString());
        DocWindow w(*c.kind, "Add");
        LineEditorDialog ed(*c.kind, "Add", w.lines(), nullptr, &w);
        EXPECT_EQ(ed.size(), QSize(ui::px(c.width), ui::px(c.height)));
        for (const auto& [name, width] : c.widths) EXPECT_EQ(child<QWidget>(ed, name)->width(), ui::px(width)) << name;
        // Everything stays inside the dialog, OK left of exit at the frame's right end.
        for (QWidget* x : ed.findChildren<QWidget*>())
            if (x->isVisibleTo(&ed) && x->parentWidget() && x->objectName().startsWith("txt")) {
                EXPECT_LE(x->mapTo(&ed, QPoint(x->width(), 0)).x(), ed.width()) << x->objectName().toStdString();
            }
        QWidget* ok = child<QWidget>(ed, "cmdedit");
        QWidget* exit = child<QWidget>(ed, "cmdtc");
        EXPECT_LT(ok->geometry().right(), exit->x());
        EXPECT_EQ(exit->geometry().right() + 1, child<QWidget>(ed, "Frame1")->geometry().right() + 1);
    }
}

// After the window's buttons: cgth the drop-down, then the lines; xsth the lines, then the drop-down
// (the total takes no focus). xsth carries a label without caption.
TEST_F(SalesReturns, TheReturnWindowsEndTheirTabOrderAsTheKindsDo) {
    const std::pair<const DjKind*, QStringList> kCases[] = {
        {&cgth(), {"cmdtc", "VSFlexGrid2", "VSFlexGrid1"}},
        {&xsth(), {"cmdtc", "VSFlexGrid1", "VSFlexGrid2"}},
    };
    for (const auto& [k, tail] : kCases) {
        SCOPED_TRACE(k->codeText.toStdString());
        DocWindow w(*k, "Add");
        // Places in the focus chain, counted from the window's first control.
        QVector<const QWidget*> chain;
        for (const QWidget* x = w.nextInFocusChain(); x && x != &w; x = x->nextInFocusChain()) chain << x;
        for (int i = 1; i < tail.size(); ++i)
            EXPECT_LT(chain.indexOf(child<QWidget>(w, tail[i - 1])), chain.indexOf(child<QWidget>(w, tail[i])))
                << tail[i - 1].toStdString() << " before " << tail[i].toStdString();
        // Nothing that takes focus stands between them.
        for (qsizetype p = chain.indexOf(child<QWidget>(w, "cmdtc")) + 1; p < chain.size(); ++p)
            if (chain[p]->focusPolicy() & Qt::TabFocus) {
                bool inTail = false;
                for (const QString& n : tail) inTail = inTail || chain[p] == child<QWidget>(w, n) || child<QWidget>(w, n)->isAncestorOf(chain[p]);
                EXPECT_TRUE(inTail) << chain[p]->objectName().toStdString();
            }
        QLabel* tx = w.findChild<QLabel*>("lbltx");
        EXPECT_EQ(tx != nullptr, k == &xsth());
        if (tx) { EXPECT_TRUE(tx->text().isEmpty()); }
    }
    DocWindow other(xsck(), "Add");
    EXPECT_EQ(other.findChild<QLabel*>("lbltx"), nullptr);
}

}  // namespace
