/*
 * Drives the partner list window as a user would, through its tree, grid, buttons and dialogs,
 * then checks the grid, the messages and the table rows. The tests are parameterised by partner
 * kind: captions come from texts(), and the other kind's rows are seeded beside the kind's own to
 * show that the two stay apart. The usual path is partners() to seed, window() to build,
 * activate() to fill the grid, then a click or key. Modal dialogs are handled by a
 * DialogInterceptor, which must exist before the action that opens the dialog; notices are
 * collected in messages, which a test clears between steps. Session values and the printer probe
 * are shared state, set before the step that depends on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/Shell.h"
#include "core/Commands.h"
#include "core/Session.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/PartnerTestSupport.h"
#include "masterdata/MasterSearchDialog.h"
#include "masterdata/category/CategoryEditor.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/CategoryTreeEditor.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerListWindow.h"
#include "print/PrintGrid.h"
#include "support/GridText.h"
#include "support/KeyNav.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"

using namespace masterdata;

namespace {

// Adds shorthand for one list window to the partner fixture. Cells are read by column key and rows
// are found by partner code, so the tests hold when columns change places.
class PartnerListTest : public PartnerTest {
protected:
    // Builds a new window that the caller owns. It is not activated, so its grid holds just the
    // header row until the test calls activate().
    std::unique_ptr<PartnerListWindow> window() const { return std::make_unique<PartnerListWindow>(kind()); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // button is therefore recorded as a failure and returned as null, and a caller that goes on to
    // use it needs its own ASSERT.
    static QPushButton* button(QWidget& w, const QString& name) {
        auto* b = w.findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Gives the data rows from top to bottom without the header, so index 0 of the list is grid
    // row 1.
    static QStringList column(const ui::Grid& g, const QString& key) { return testenv::column(g, key); }
    // The first grid column carries the running row numbers, which is why they are compared as
    // "1", "2", "3".
    static QStringList numbers(const ui::Grid& g) { return testenv::firstColumn(g); }
    // Selects the node and then calls the click handler itself, with no mouse event. A failed
    // ASSERT here leaves this helper but not the test that called it.
    static void click(PartnerListWindow& w, const QString& key) {
        QTreeWidgetItem* n = w.tree()->node(key);
        ASSERT_NE(n, nullptr) << key;
        w.tree()->setCurrentItem(n);
        w.nodeClick(n);
    }
    // Makes the row with this code current. The list index starts at 0 and grid row 0 is the
    // header, hence the + 1: SH000002 at index 1 becomes row 2. An unknown code gives -1 + 1 = 0,
    // which the ASSERT catches.
    static void select(PartnerListWindow& w, const QString& code) {
        const QStringList codes = column(*w.grid(), "dwbh");
        const int r = int(codes.indexOf(code)) + 1;
        ASSERT_GE(r, 1) << code;
        w.grid()->setCurrentCell(r, 1);
    }
    // Regions with partners of both kinds: three of the kind, one of the other kind under a
    // reused key, one of the kind whose category is missing, one filed under a category of
    // the other kind only.
    void partners() {
        // The keys nest by prefix, each level adding four digits: key is the root, key0001 is 华东,
        // and key00010001 (上海) and key00010002 (江苏) lie below it. 华北 is key0002 and starts without
        // partners.
        regions();
        partner("key00010001", "SH000001", "浦东", {{"qkje", 1234.5}});
        partner("key00010001", "SH000002", "浦西");
        partner("key00010002", "JS000001", "南京");
        // Shares key00010001 with the two 上海 partners above and differs in kind, so a read by key
        // alone would list it too.
        partner("key00010001", "LZ000001", "别类的", {}, otherDwlx());
        partner("key0009", "X1", "无类别");
        // The category row exists, but for the other kind. X2 is of this kind, so matching
        // categories by key without the kind would wrongly bring X2 into the list.
        category("key0005", "别类独有", "BD", otherDwlx());
        partner("key0005", "X2", "挂错类别");
    }
};

// The window as a user first sees it, every text pinned per kind.
TEST_P(PartnerListTest, LoadsWithItsTextsAndTreeAndFillsAtTheFirstActivation) {
    partners();
    // Two decimals are what turn the seeded 1234.5 into the "1,234.50" expected below.
    session::JeDecimals = 2;
    auto w = window();
    const PartnerTexts& t = texts();
    EXPECT_EQ(w->objectName(), t.listForm);
    EXPECT_EQ(w->windowTitle(), t.listCaption);
    EXPECT_EQ(w->findChild<QLabel*>("lblpath")->text(), t.path);
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), t.treeFrame);
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame2")->title(), t.gridFrame);
    EXPECT_EQ(w->findChild<QCheckBox*>("chkhblb")->text(), QString("合并类别"));
    EXPECT_EQ(w->findChild<QLabel*>("lblwait")->text(), QString("数据载入中，请稍后..."));
    EXPECT_EQ(w->findChild<QPushButton*>("cmddc"), nullptr);
    // Captions written out here are the same for both kinds; those taken from texts() differ by
    // kind. These nine buttons stay disabled until the first activation, and the same table is
    // used again below to check that they are then enabled.
    const struct {
        const char* name;
        QString caption;
    } buttons[] = {{"cmdxglb", "编辑类别(&D)"}, {"cmdyclb", "隐藏类别(&H)"}, {"cmdxzdw", t.addButton},
                   {"cmdxgdw", t.modifyButton}, {"cmdscdw", t.deleteButton}, {"cmdczdw", t.findButton},
                   {"cmdsx", "刷新(&R)"},       {"cmddy", "打印(&P)"},       {"cmdtc", "退出(&X)"}};
    for (const auto& b : buttons) {
        // button() may return null, so the test stops here before the lines below use the pointer.
        ASSERT_TRUE(button(*w, b.name));
        EXPECT_EQ(button(*w, b.name)->text(), b.caption) << b.name;
        EXPECT_FALSE(button(*w, b.name)->isEnabled()) << b.name;
        // The two category buttons are left out of the width check. For the others the expected
        // width is 1365 / 15 = 91.
        if (QString(b.name).startsWith("cmd") && QString(b.name) != "cmdxglb" && QString(b.name) != "cmdyclb") {
            EXPECT_EQ(button(*w, b.name)->width(), 1365 / 15) << b.name;
        }
    }
    EXPECT_EQ(button(*w, "cmdbgsz")->text(), QString("表格设置(&G)"));
    // Unlike the nine buttons above, this one is usable before any data has been read.
    EXPECT_TRUE(button(*w, "cmdbgsz")->isEnabled());

    // The tree of the kind only: the find node first, the root selected.
    CategoryTree* tree = w->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(CategoryTree::keyOf(tree->topLevelItem(0)), QString("keycz"));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), t.findText);
    EXPECT_EQ(tree->rootNode()->text(0), t.rootText);
    EXPECT_EQ(tree->currentItem(), tree->rootNode());
    EXPECT_EQ(tree->node("key0001")->text(0), QString("华东"));
    EXPECT_EQ(tree->node("key00010001")->text(0), QString("上海"));
    // key0005 is a category of the other kind, so finding it here would mean that the tree was
    // read without the kind.
    EXPECT_EQ(tree->node("key0005"), nullptr);
    EXPECT_EQ(tree->rootNode()->childCount(), 2);

    // Nothing read before the first activation; then the kind's partners in category order.
    ui::Grid& g = *w->grid();
    EXPECT_EQ(g.gridModel()->cols(), 23);
    // The row count includes the header, so 1 means that the grid has no data yet.
    EXPECT_EQ(g.gridModel()->rows(), 1);
    EXPECT_EQ(g.gridModel()->colKey(w->idColIndex()), QString("id"));
    w->activate();
    // Five partners of this kind are stored but three are listed: X1 and X2 have no category in
    // this kind's tree and stay out even under the root.
    EXPECT_EQ(column(g, "dwbh"), QStringList({"SH000001", "SH000002", "JS000001"}));
    EXPECT_EQ(column(g, "sslb"), QStringList({"上海", "上海", "江苏"}));
    EXPECT_EQ(column(g, "lbkey"), QStringList({"key00010001", "key00010001", "key00010002"}));
    EXPECT_EQ(column(g, "qkje"), QStringList({"1,234.50", "0.00", "0.00"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g.row(), 1);
    for (const auto& b : buttons) EXPECT_TRUE(button(*w, b.name)->isEnabled()) << b.name;
    // Activating again reads nothing.
    partner("key00010002", "JS000002", "苏州");
    w->activate();
    // Header plus three rows. JS000002 was stored after the first fill, so a second read would
    // have made this 5.
    EXPECT_EQ(g.gridModel()->rows(), 4);
}

// A node lists its sub-tree of the kind; the find node lists nothing and, double-clicked, opens
// the search; refresh repeats the selected node.
TEST_P(PartnerListTest, NodesListTheirSubTreeOfTheKindAndTheFindNodeSearches) {
    partners();
    auto w = window();
    w->activate();
    ui::Grid& g = *w->grid();
    // No partner is filed directly under key0001, so its three rows come from its sub-categories.
    // The root comes last, after two nodes that empty the grid, to show that the grid fills again
    // from empty.
    const struct {
        const char* key;
        QStringList codes;
    } cases[] = {{"key0001", {"SH000001", "SH000002", "JS000001"}},
                 {"key00010001", {"SH000001", "SH000002"}},
                 {"key0002", {}},
                 {"keycz", {}},
                 {"key", {"SH000001", "SH000002", "JS000001"}}};
    for (const auto& c : cases) {
        click(*w, c.key);
        EXPECT_EQ(column(g, "dwbh"), c.codes) << c.key;
    }
    // Two partners are stored behind the window's back, one under the selected node and one
    // elsewhere. Refresh must bring in JS000002 and leave out SH000003, which shows that it keeps
    // to the selected node.
    click(*w, "key00010002");
    partner("key00010002", "JS000002", "苏州");
    partner("key00010001", "SH000003", "闵行");
    button(*w, "cmdsx")->click();
    EXPECT_EQ(column(g, "dwbh"), QStringList({"JS000001", "JS000002"}));

    QStringList searched;
    // Stays in place to the end of the test and adds one entry to searched for each search dialog
    // opened, so the list doubles as a counter.
    ui::DialogInterceptor search([&](QDialog& d) {
        auto* s = qobject_cast<MasterSearchDialog*>(&d);
        ASSERT_NE(s, nullptr);
        searched << d.windowTitle() + "|" + s->sourceForm();
        // The search field has a different caption for each kind, so the text to choose is derived
        // from the list's form name.
        s->findChild<QComboBox*>("cmbcxtj")->setCurrentText(kind().def().list.formName == "frmjbxx_gysgl"
                                                                ? "供应商名称"
                                                                : "客户名称");
        s->findChild<QLineEdit*>("txtgjz")->setText("浦");
        // The query runs while the dialog is still open and puts its hits into the list's grid.
        // The reject() that follows closes the dialog and leaves them there, as the last check of
        // the test shows.
        s->runQuery();
        d.reject();
    });
    // An ordinary node comes first, while searched is still empty, so that a search opened by
    // mistake would show.
    w->tree()->setCurrentItem(w->tree()->node("key0001"));
    w->treeDoubleClick();
    EXPECT_TRUE(searched.isEmpty());
    w->tree()->setCurrentItem(w->tree()->node("keycz"));
    w->treeDoubleClick();
    button(*w, "cmdczdw")->click();
    // The same entry twice: once from the double click on the find node, once from the button.
    EXPECT_EQ(searched, QStringList(2, texts().searchCaption + "|" + texts().listForm));
    EXPECT_EQ(column(g, "dwmc"), QStringList({"浦东", "浦西"}));
}

// Keys move the tree's selection and the grid follows, the root and the find node included; a
// key that only opens a node reads nothing; the tree's fill selects the root without a node event.
TEST_P(PartnerListTest, KeysInTheTreeListTheNodeTheySelect) {
    partners();
    auto w = window();
    w->activate();
    ui::Grid& g = *w->grid();
    CategoryTree* t = w->tree();
    // The walk below depends on this node being closed at the start: the first Down from it goes
    // straight to 华北, and after Plus the same key enters 上海.
    ASSERT_FALSE(t->node("key0001")->isExpanded());
    // Shown: 查找, the root, 华东 (closed, holding 上海 and 江苏), 华北.
    const struct {
        Qt::Key key;
        const char* node;
        QStringList codes;
    } steps[] = {
        {Qt::Key_Down, "key0001", {"SH000001", "SH000002", "JS000001"}},
        {Qt::Key_Down, "key0002", {}},
        {Qt::Key_Up, "key0001", {"SH000001", "SH000002", "JS000001"}},
        {Qt::Key_Plus, "key0001", {"SH000001", "SH000002", "JS000001"}},  // opens it, lists nothing anew
        {Qt::Key_Down, "key00010001", {"SH000001", "SH000002", "SH000003"}},
        {Qt::Key_Down, "key00010002", {"JS000001"}},
        {Qt::Key_Down, "key0002", {}},
        {Qt::Key_Home, "keycz", {}},
        {Qt::Key_Down, "key", {"SH000001", "SH000002", "SH000003", "JS000001"}},
    };
    for (const auto& s : steps) {
        // The new partner is stored just before the key that opens the node. The grid must still
        // show three rows after Plus, and SH000003 appears with the next Down, which does list a
        // node.
        if (s.key == Qt::Key_Plus) partner("key00010001", "SH000003", "闵行");
        QTest::keyClick(t, s.key);
        EXPECT_EQ(t->selectedKey(), QString(s.node)) << s.node;
        EXPECT_EQ(column(g, "dwbh"), s.codes) << s.node;
    }
    EXPECT_TRUE(t->node("key0001")->isExpanded());
    // Opening the node by key also stores its state in this kind's category row.
    EXPECT_EQ(conn().scalar("SELECT nexpanded FROM wldwb_lb WHERE nkey = 'key0001' AND dwlx = ?", {dwlx()}).toInt(), 1);

    // End lands on 华北, which has no partners, so the grid is empty before the refill. If filling
    // the tree sent a node event for the root, four partners would appear and the last check would
    // fail.
    QTest::keyClick(t, Qt::Key_End);
    ASSERT_EQ(column(g, "dwbh"), QStringList{});
    QSignalSpy events(t, &CategoryTree::nodeClicked);
    w->dwlb_Treefz();
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(t->currentItem(), t->rootNode());
    EXPECT_EQ(column(g, "dwbh"), QStringList{}) << "the grid keeps what it showed";
}

TEST_P(PartnerListTest, AddRefusesTheRootTheFindNodeAndCategoriesWithSubCategories) {
    partners();
    // The other kind's tree has a sub-category under key00010001; this kind's has none there.
    category("key000100010001", "另一孙类", "LS", otherDwlx());
    auto w = window();
    w->activate();
    int opened = 0;
    // Installed before the refused cases as well, so that opened == 0 afterwards shows that no
    // editor came up for them.
    ui::DialogInterceptor editor([&](QDialog& d) {
        auto* e = qobject_cast<PartnerEditor*>(&d);
        ASSERT_NE(e, nullptr);
        ++opened;
        EXPECT_EQ(e->windowTitle(), texts().addTitle);
        EXPECT_EQ(e->editbz(), QString("Add"));
        EXPECT_EQ(e->box("txtlb")->text(), QString("上海"));
        // The proposal follows the highest 上海 code in the seed, SH000002, with the same prefix and
        // six digits.
        EXPECT_EQ(e->box("txtdwbh")->text(), QString("SH000003"));
        d.reject();
    });
    const struct {
        const char* key;
        QString message;
    } cases[] = {{"key", texts().addOnRoot}, {"keycz", texts().addOnFindNode}, {"key0001", texts().addHasChildren}};
    for (const auto& c : cases) {
        // Cleared on each pass, so the exact comparison below sees the message of this case alone.
        messages.clear();
        w->tree()->setCurrentItem(w->tree()->node(c.key));
        button(*w, "cmdxzdw")->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.key;
    }
    EXPECT_EQ(opened, 0);
    messages.clear();
    w->tree()->setCurrentItem(w->tree()->node("key00010001"));
    button(*w, "cmdxzdw")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    // Closing without a save still selects the last row and renumbers.
    EXPECT_EQ(w->grid()->row(), w->grid()->gridModel()->rows() - 1);
}

// Add, modify, search and delete as a user does them, with the exact messages.
TEST_P(PartnerListTest, AddModifyAndDeleteKeepTheGridInStepWithTheTable) {
    partners();
    auto w = window();
    w->activate();
    click(*w, "key00010001");
    ui::Grid& g = *w->grid();

    // Two partners added in one opening of the editor; the rows appear at the end.
    QStringList proposals;
    int rowsWhileOpen = 0;
    // Starts as a text that no cell holds, so the empty string expected below cannot come from a
    // handler that never ran.
    QString numberWhileOpen = "none";
    {
        // The braces around this interceptor end it before the next dialog opens, which needs a
        // different handler.
        ui::DialogInterceptor editor([&](QDialog& d) {
            auto* e = qobject_cast<PartnerEditor*>(&d);
            ASSERT_NE(e, nullptr);
            for (const char* name : {"闵行", "嘉定"}) {
                proposals << e->box("txtdwbh")->text();
                e->box("txtdwmc")->setText(name);
                e->box("txtjhdz")->setText("仓库路1号");
                // The answer is queued before save(), since save() asks its question while it
                // runs. Yes keeps the editor open with the next code, so the second pass reads
                // SH000004; No ends the adding and closes it.
                messages.answer(QString(name) == "闵行" ? ui::Answer::Yes : ui::Answer::No);
                e->save();
                if (QString(name) == "闵行") {
                    rowsWhileOpen = g.gridModel()->rows();
                    numberWhileOpen = g.gridModel()->text(g.gridModel()->rows() - 1, 0);
                }
            }
        });
        button(*w, "cmdxzdw")->click();
    }
    EXPECT_EQ(proposals, QStringList({"SH000003", "SH000004"}));
    // Header, the two seeded partners and 闵行: the first save has reached the grid while the editor
    // is still open.
    EXPECT_EQ(rowsWhileOpen, 4);
    EXPECT_EQ(numberWhileOpen, QString());  // numbered once the editor has closed
    EXPECT_EQ(column(g, "dwbh"), QStringList({"SH000001", "SH000002", "SH000003", "SH000004"}));
    EXPECT_EQ(column(g, "jhdz"), QStringList({"", "", "仓库路1号", "仓库路1号"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(messages.texts(), QStringList(2, texts().askAnother));
    EXPECT_EQ(g.gridModel()->text(3, g.gridModel()->columnIndex("qkje")), QString("0.00"));

    // Modify by a double click: the row is rewritten in place and keeps its number.
    select(*w, "SH000002");
    messages.clear();
    {
        ui::DialogInterceptor editor([&](QDialog& d) {
            auto* e = qobject_cast<PartnerEditor*>(&d);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->windowTitle(), texts().editTitle);
            EXPECT_EQ(e->editbz(), QString("Edit"));
            EXPECT_EQ(e->box("txtdwmc")->text(), QString("浦西"));
            e->box("txtdwmc")->setText("浦西新区");
            e->box("txtdh")->setText("021-1234");
            e->save();
        });
        // Emitted directly, with no mouse event; the row made current by select() is the one that
        // is modified.
        emit g.dblClick();
    }
    EXPECT_EQ(messages.texts(), QStringList{texts().modified});
    EXPECT_EQ(column(g, "dwmc"), QStringList({"浦东", "浦西新区", "闵行", "嘉定"}));
    EXPECT_EQ(column(g, "dh")[1], QString("021-1234"));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(g.row(), 2);

    // Delete: refused while a document names the partner, asked OK/Cancel, then silent.
    const qint64 used = conn().scalar("SELECT id FROM wldwb WHERE dwbh = 'SH000001' AND dwlx = ?", {dwlx()}).toLongLong();
    // A document row that points at the partner's id is what makes the delete below refuse
    // SH000001.
    conn().exec(QString("INSERT INTO %1 (djh, dwid, djlx) VALUES ('D1', ?, 1)").arg(texts().ownTable), {used});
    select(*w, "SH000001");
    messages.clear();
    QStringList questions;
    bool okay = false;
    // The question arrives as a real message box and is caught here, while refusals land in
    // messages. okay is read by reference, so one handler cancels the first question and confirms
    // the second.
    ui::DialogInterceptor confirm([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        questions << box->windowTitle() + "|" + box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
        EXPECT_NE(box->button(QMessageBox::Cancel), nullptr);
        box->button(okay ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    });
    button(*w, "cmdscdw")->click();
    EXPECT_EQ(messages.texts(), QStringList{texts().ownDocuments});
    // The refusal comes before the question, so a partner in use is never asked about.
    EXPECT_TRUE(questions.isEmpty());
    select(*w, "SH000003");
    button(*w, "cmdscdw")->click();
    EXPECT_EQ(questions, QStringList{"确认|" + texts().deleteConfirmation});
    // Header plus four rows: Cancel has removed nothing. The next click needs no new select()
    // because SH000003 is still the current row.
    EXPECT_EQ(g.gridModel()->rows(), 5);
    okay = true;
    button(*w, "cmdscdw")->click();
    EXPECT_EQ(column(g, "dwbh"), QStringList({"SH000001", "SH000002", "SH000004"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3"}));
    EXPECT_EQ(messages.texts(), QStringList{texts().ownDocuments});  // nothing after the delete
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM wldwb WHERE dwbh = 'SH000003'").toInt(), 0);
    EXPECT_EQ(partnerCount(otherDwlx()), 1);  // the other kind's partner stays

    // Modify and delete without a data row do nothing.
    click(*w, "keycz");
    messages.clear();
    questions.clear();
    button(*w, "cmdxgdw")->click();
    button(*w, "cmdscdw")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_P(PartnerListTest, PrintsTheShownRowsToPdf) {
    partners();
    // This name is expected after 制单人 in the printout.
    session::LoginCzyXm = "张三";
    // A fixed answer makes the test independent of the printers on the machine. The call returns
    // the previous probe, which the last line of the test puts back.
    const print::PrinterProbe old = print::setPrinterProbe([] { return true; });
    auto w = window();
    w->activate();
    click(*w, "key00010001");
    const QString path = programDir() + "/partners.pdf";
    // The button is clicked inside the callback, so the printing it starts is what gets captured.
    // previews stays 0 when the window declines to print.
    auto print = [&] { return testenv::printToPdf(path, [&] { button(*w, "cmddy")->click(); }); };
    const testenv::PdfPrintout out = print();
    ASSERT_EQ(out.previews, 1);
    bool ok = false;
    QStringList lines = out.flatLines(&ok);
    ASSERT_TRUE(ok);
    // The text layer of the PDF gives 户 as its compatibility twin.
    for (QString& l : lines) l.replace(QChar(0x6236), QChar(0x6237));
    // Returns the first printed line that contains the part, or an empty string when there is
    // none. That is how the test shows that JS000001, outside the selected node, was not printed.
    auto line = [&](const QString& part) {
        for (const QString& l : lines)
            if (l.contains(part)) return l;
        return QString();
    };
    const QString noun = GetParam() == MasterKind::Supplier ? "供应商" : "客户";
    EXPECT_EQ(line(texts().listCaption), texts().listCaption);
    // The cells of a row come out joined without separators, so a heading or a data row is
    // compared as one string.
    EXPECT_EQ(line("联系人"), "类别" + noun + "编号" + noun + "名称联系人单位电话地址");
    EXPECT_EQ(line("SH000001"), QString("上海SH000001浦东"));
    EXPECT_EQ(line("SH000002"), QString("上海SH000002浦西"));
    EXPECT_EQ(line("JS000001"), QString());
    EXPECT_TRUE(line("制单人").contains("制单人：张三"));

    // No data row: nothing; no printer: the partner lists' message with two marks.
    click(*w, "keycz");
    EXPECT_EQ(print().previews, 0);
    print::setPrinterProbe([] { return false; });
    click(*w, "key");
    EXPECT_EQ(print().previews, 0);
    // Exactly one message, from the case without a printer. It also shows that the empty grid
    // before it was passed over in silence.
    EXPECT_EQ(messages.texts(), QStringList{"您还没有安装打印机！！"});
    print::setPrinterProbe(old);
}

TEST_P(PartnerListTest, AClosedYearDeletesNothingAndItsEditorSavesNothing) {
    partners();
    // Set before the window is built. Activation enables the delete button in an open year; here
    // it has to stay off.
    session::OpenYearFlag = 0;
    auto w = window();
    w->activate();
    EXPECT_FALSE(button(*w, "cmdscdw")->isEnabled());
    EXPECT_TRUE(button(*w, "cmdxgdw")->isEnabled());
    // Starts as true, so the test also fails if the editor never opens.
    bool okEnabled = true;
    ui::DialogInterceptor editor([&](QDialog& d) {
        okEnabled = static_cast<PartnerEditor&>(d).okButton()->isEnabled();
        d.reject();
    });
    button(*w, "cmdxgdw")->click();
    EXPECT_FALSE(okEnabled);
}

TEST_P(PartnerListTest, TheTabOrderIsTheKindsOwn) {
    partners();
    auto w = window();
    w->activate();
    const QStringList& order = texts().listTabOrder;
    // Climbs from a widget to the nearest parent named in the expected order, so an inner part of
    // a compound control counts as that control. A widget outside the order keeps its own name and
    // shows up as a difference.
    auto name = [&](QWidget* f) {
        for (QWidget* p = f; p; p = p->parentWidget())
            if (order.contains(p->objectName())) return p->objectName();
        return f->objectName();
    };
    // The controls Tab reaches, in the window's focus chain from the tree.
    QStringList seen;
    QWidget* x = w->tree();
    // The focus chain is a ring, so the walk starts at the tree and ends on coming back to it.
    do {
        // isVisibleTo() is used because the window has not been shown yet, when isVisible() would
        // be false for its children. Neighbours that resolve to the same name are taken as one
        // stop.
        if ((x->focusPolicy() & Qt::TabFocus) && x->isEnabled() && x->isVisibleTo(w.get()))
            if (seen.isEmpty() || seen.last() != name(x)) seen << name(x);
        x = x->nextInFocusChain();
    } while (x != w->tree());
    EXPECT_EQ(seen, order);
    EXPECT_EQ(w->focusWidget(), w->tree());
    // Tab in the grid goes on to the next control.
    w->show();
    // QApplication::focusWidget() needs an active window, so the key presses from here on cannot
    // be tested on a hidden one.
    QApplication::setActiveWindow(w.get());
    w->grid()->setFocus();
    QTest::keyClick(w->grid(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The grid stands in the order as VSFlexGrid1. The + 1 here and the - 1 at the end need it to
    // have a neighbour on both sides.
    EXPECT_EQ(name(QApplication::focusWidget()), order[order.indexOf("VSFlexGrid1") + 1]);
    // Shift+Tab comes back to the grid and leaves it for the control before it; the arrows
    // move between its rows.
    testenv::press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->grid());
    // Header plus two data rows, the least that lets Down go from row 1 to row 2.
    ASSERT_GE(w->grid()->gridModel()->rows(), 3);
    w->grid()->setCurrentCell(1, 1);
    testenv::press(Qt::Key_Down);
    EXPECT_EQ(w->grid()->row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w->grid());
    testenv::press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(name(QApplication::focusWidget()), order[order.indexOf("VSFlexGrid1") - 1]);
}

// The category trees of the two kinds share keys but never each other's rows: a move in one
// tree re-keys that kind's partners only.
TEST_P(PartnerListTest, ACategoryMoveOfOneKindNeverTouchesTheOther) {
    partners();
    // The other kind's partner under the same key00010001. Its id is kept to check at the end that
    // its key did not change.
    const qint64 foreign = conn().scalar("SELECT id FROM wldwb WHERE dwbh = 'LZ000001'").toLongLong();
    auto w = window();
    w->activate();
    ui::DialogInterceptor treeEditor([&](QDialog& d) {
        auto* t = qobject_cast<CategoryTreeEditor*>(&d);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->objectName(), texts().treeEditorForm);
        EXPECT_EQ(t->windowTitle(), QString("类别编辑"));
        // 上海 under 华北.
        t->dropNode(t->tree()->node("key00010001"), t->tree()->node("key0002"));
        d.reject();
    });
    button(*w, "cmdxglb")->click();
    ASSERT_NE(w->tree()->node("key00020001"), nullptr);
    EXPECT_EQ(w->tree()->node("key00020001")->text(0), QString("上海"));
    EXPECT_EQ(w->tree()->node("key00010001"), nullptr);
    click(*w, "key0002");
    EXPECT_EQ(column(*w->grid(), "dwbh"), QStringList({"SH000001", "SH000002"}));
    EXPECT_EQ(column(*w->grid(), "lbkey"), QStringList({"key00020001", "key00020001"}));
    // The other kind keeps its categories and its partner's key.
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM wldwb_lb WHERE dwlx = ? AND nkey = 'key00010001'",
                            {otherDwlx()}).toInt(),
              1);
    EXPECT_EQ(stored(foreign, "lbkey").toString(), QString("key00010001"));
    // Expanding a node stores the state of this kind's row only.
    w->tree()->node("key0001")->setExpanded(false);
    w->tree()->node("key0001")->setExpanded(true);
    EXPECT_EQ(conn().scalar("SELECT nexpanded FROM wldwb_lb WHERE dwlx = ? AND nkey = 'key0001'", {dwlx()}).toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT nexpanded FROM wldwb_lb WHERE dwlx = ? AND nkey = 'key0001'",
                            {otherDwlx()}).toInt(),
              0);
}

TEST_P(PartnerListTest, TheMenuOpensOneListAndTheEditorsNameOpensANewAdd) {
    partners();
    app::MainWindow main;
    main.show();
    ASSERT_TRUE(core::runCommand(texts().menuCommand, &main));
    QWidget* first = app::findChildForm(&main, texts().listForm);
    ASSERT_NE(qobject_cast<PartnerListWindow*>(first), nullptr);
    // Activation may come after the command has returned, so this keeps the event loop running
    // until it has happened.
    QTRY_VERIFY(static_cast<PartnerListWindow*>(first)->activated());
    core::runCommand(texts().menuCommand, &main);
    // The same pointer: the second command goes back to the open list and creates no other.
    EXPECT_EQ(app::findChildForm(&main, texts().listForm), first);

    // A picker's add: the editor in "NewAdd" over it, the category from its tree.
    QWidget picker;
    // Owned by picker through its Qt parent, so it is not deleted here.
    auto* tree = new CategoryTree(&picker);
    tree->setObjectName("TreeView1");
    CategoryTreeRows rows;
    // One node placed by hand: key0002 with the text 华北 below the root. The editor must take its
    // category from this selection.
    rows.nodes = {{"key0002", "华北", "key", false}};
    tree->fill(texts().rootText, rows);
    tree->setCurrentItem(tree->node("key0002"));
    int shown = 0;
    ui::DialogInterceptor editor([&](QDialog& d) {
        auto* e = qobject_cast<PartnerEditor*>(&d);
        ASSERT_NE(e, nullptr);
        ++shown;
        EXPECT_EQ(e->objectName(), texts().editorForm);
        EXPECT_EQ(e->parentWidget(), &picker);
        EXPECT_EQ(e->editbz(), QString("NewAdd"));
        EXPECT_EQ(e->windowTitle(), texts().addTitle);
        EXPECT_EQ(e->box("txtlb")->text(), QString("华北"));
        // 华北 has no partners yet, so the numbering starts at 1 behind its own prefix.
        EXPECT_EQ(e->box("txtdwbh")->text(), QString("HB000001"));
        e->box("txtdwmc")->setText("北京公司");
        messages.answer(ui::Answer::No);
        e->save();
    });
    ASSERT_TRUE(core::runCommand(texts().editorForm, &picker));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(conn().scalar("SELECT lbkey FROM wldwb WHERE dwmc = '北京公司' AND dwlx = ?", {dwlx()}).toString(),
              QString("key0002"));
    // The open list is not touched.
    EXPECT_EQ(static_cast<PartnerListWindow*>(first)->grid()->gridModel()->rows(), 4);
}

// The user's road: both trees built in their editors, partners added with proposed codes in
// both, each list showing its own kind only.
TEST_P(PartnerListTest, AUserBuildsBothTreesAndKeepsSuppliersAndCustomersApart) {
    struct NewCategory {
        const char* name;
        const char* prefix;
    };
    // The categories still to be entered, taken from the front. Their order must match the order
    // in which the tree editor asks for them.
    QVector<NewCategory> pending;
    ui::DialogInterceptor dialogs([&](QDialog& d) {
        if (auto* t = qobject_cast<CategoryTreeEditor*>(&d)) {
            // The order matters: key0001 exists only after the first category has been added under
            // the root. addCategory() opens the category editor, so this handler is entered again
            // while the outer call is still running.
            for (const char* parent : {"key", "key0001"}) {
                t->tree()->setCurrentItem(t->tree()->node(parent));
                t->addCategory();
            }
            d.reject();
        } else if (auto* c = qobject_cast<CategoryEditor*>(&d)) {
            ASSERT_FALSE(pending.isEmpty());
            c->nameBox()->insert(pending.first().name);
            c->prefixBox()->setText(pending.first().prefix);
            pending.removeFirst();
            c->ok();
        } else if (auto* e = qobject_cast<PartnerEditor*>(&d)) {
            // The name follows the kind of the editor, so the check at the end can tell whose
            // partner a list shows.
            e->box("txtdwmc")->setText(e->kind().dwlx == 1 ? "钢材厂" : "五金店");
            messages.answer(ui::Answer::No);
            e->save();
        } else {
            // An unexpected dialog fails the test and is closed, so that it does not leave the run
            // waiting.
            ADD_FAILURE() << d.objectName().toStdString();
            d.reject();
        }
    });
    // The test's own kind goes first and the other second, so the parameter also decides which
    // tree is built first.
    const MasterKind kinds[] = {GetParam(), GetParam() == MasterKind::Supplier ? MasterKind::Customer
                                                                                : MasterKind::Supplier};
    // Both windows live until the last loop, so the first list is read again after the other
    // kind's rows have been stored.
    std::vector<std::unique_ptr<PartnerListWindow>> lists;
    for (MasterKind k : kinds) {
        lists.push_back(std::make_unique<PartnerListWindow>(partnerKind(k)));
        PartnerListWindow& w = *lists.back();
        w.activate();
        pending = {{"华东", "HD"}, {"上海", "SH"}};
        button(w, "cmdxglb")->click();
        ASSERT_NE(w.tree()->node("key00010001"), nullptr) << messages.texts().join("|").toStdString();
        click(w, "key00010001");
        button(w, "cmdxzdw")->click();
        // Both passes expect SH000001: the codes are counted per kind, so the second kind does not
        // go on to SH000002.
        EXPECT_EQ(column(*w.grid(), "dwbh"), QStringList{"SH000001"});
    }
    for (auto& w : lists) {
        click(*w, "key");
        EXPECT_EQ(column(*w->grid(), "dwmc"),
                  QStringList{w->partner().dwlx == 1 ? "钢材厂" : "五金店"});
        EXPECT_EQ(w->tree()->rootNode()->childCount(), 1);
    }
    // Two categories for each of the two kinds. The names and keys are the same, but the rows are
    // separate.
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM wldwb_lb").toInt(), 4);
}

// A parameterised suite runs only when it is instantiated; without this line the tests above would
// not be executed.
CKGL_FOR_BOTH_PARTNERS(Partners, PartnerListTest);

// Pictures of both lists and both editor pages, into the folder CKGL_SCREENSHOT_DIR names.
class PartnerScreenshotTest : public PartnerListTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so without the folder neither the base set-up nor
        // the test body runs.
        if (qEnvironmentVariableIsEmpty("CKGL_SCREENSHOT_DIR")) { GTEST_SKIP() << "CKGL_SCREENSHOT_DIR not set"; }
        PartnerListTest::SetUp();
    }
};

TEST_P(PartnerScreenshotTest, ListWithItsTreeAndBothEditorPages) {
    const QDir out(QString::fromLocal8Bit(qgetenv("CKGL_SCREENSHOT_DIR")));
    // Goes in front of the file names, for example supplier_list.png, so the pictures of one kind
    // do not overwrite those of the other.
    const QString name = GetParam() == MasterKind::Supplier ? "supplier" : "customer";
    partners();
    // A record with many fields filled, so that the pictures show values in place of empty boxes.
    // The id is kept to open the editor on it below.
    const qint64 id = partner("key00010001", "SH000003", "上海浦江贸易有限公司",
                              {{"lxr", "王经理"}, {"lxrsj", "13900001111"}, {"dh", "021-55556666"},
                               {"cz", "021-55556667"}, {"dwdz", "上海市浦东新区世纪大道100号"},
                               {"jhdz", "上海市闵行区仓储路8号"}, {"bz", "月结"}, {"yb", "200120"},
                               {"sh", "91310000123456789X"}, {"wz", "www.pujiang.example"},
                               {"email", "sales@pujiang.example"}, {"khyh", "工商银行浦东支行"},
                               {"yhzh", "1001 2345 6789"}, {"fjsx1", "A级"}, {"fjsx2", "长期"}});
    auto w = window();
    w->resize(1100, 640);
    w->show();
    // The window must be on screen before it is filled and grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activate();
    w->findChild<QCheckBox*>("chkhblb")->click();
    w->grab().save(out.filePath(name + "_list.png"));
    // Built directly and shown without blocking, so no interceptor is needed. It is declared after
    // w, its parent, and is therefore destroyed first; the other way round the parent would delete
    // an object on the stack.
    PartnerEditor e(kind(), "Edit", id, {}, w.get());
    e.setWindowTitle(texts().editTitle);
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    e.grab().save(out.filePath(name + "_editor_basic.png"));
    // Index 1 is the second page; the same open editor is grabbed again after the switch.
    e.pages()->setCurrentIndex(1);
    e.grab().save(out.filePath(name + "_editor_other.png"));
}

CKGL_FOR_BOTH_PARTNERS(Partners, PartnerScreenshotTest);

}  // namespace
