/*
 * Tests the two opening lists, stock and loans, as whole windows: their texts and columns, the
 * formatted rows, the lock, printing, opening by command, and what a year-end close leaves for the
 * stock list. Entries go in through the services, and then a list is built, which fills its grid
 * as it is constructed. Session flags and direct changes to the tables therefore have to be in
 * place before the window is made. Grid row 0 is the heading, so record n stands in row n and an
 * empty list has one row.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "app/MainWindow.h"
#include "app/Shell.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "core/Commands.h"
#include "documents/opening/OpeningLoanList.h"
#include "documents/opening/OpeningStockList.h"
#include "documents/opening/OpeningWindowSupport.h"
#include "print/PrintGrid.h"
#include "support/PrintToPdf.h"

using namespace openingtest;
using documents::opening::OpeningListWindow;
using documents::opening::OpeningLoanList;
using documents::opening::OpeningStockList;

namespace {

// What the two lists show, written out as they are worded.
struct ListText {
    // Object name of the window, by which the main window finds an open one again. makeList also
    // chooses the class by it.
    const char* formName;
    const char* caption;
    const char* path;
    // Counts the hidden id column too.
    int columns;
    // Name given to core::runCommand. The stock list's menu action has the same object name.
    const char* command;
};
// The print test takes these by position, stock first and loans second, so the order matters.
const ListText kLists[] = {
    {"frmjbxx_qcxx_qckc", "期初库存-商品", "路径：基本信息\\期初信息\\商品期初库存", 14, "jbxx_qcxx_qckc"},
    {"frmjbxx_qcxx_qcjrjc", "期初借入借出", "路径：基本信息\\期初借入借出管理", 12, "jbxx_qcxx_qcjrjc"},
};
const struct {
    const char* name;
    const char* caption;
} kButtons[] = {
    {"cmdxz", "新增期初(&A)"}, {"cmdxg", "修改期初(&E)"}, {"cmdsc", "删除期初(&D)"},
    {"cmddc", "导出(&T)"},     {"cmddy", "打印(&P)"},     {"cmdtc", "退出(&X)"},
};

// Any form name other than that of the stock list gives the loan list. Each call makes a new
// window, which takes up the flags and rows of that moment.
std::unique_ptr<OpeningListWindow> makeList(const ListText& t) {
    if (QString(t.formName) == "frmjbxx_qcxx_qckc") return std::make_unique<OpeningStockList>();
    return std::make_unique<OpeningLoanList>();
}

class OpeningListsTest : public OpeningWindowTest {
protected:
    // Adds three stock rows and two loan rows in the order the tests expect to see them. The
    // second loan has no price, for the empty cells. A failed ASSERT leaves just this helper, and
    // the calling test goes on.
    void someEntries() {
        ASSERT_TRUE(addStock(w1, goodsA, 10, 7).ok());
        ASSERT_TRUE(addStock(w2, goodsA, 1234.5, 2).ok());
        ASSERT_TRUE(addStock(w2, goodsB, 3, 0.5).ok());
        ASSERT_TRUE(write([&](db::Transaction& tx) {
                        // The direction is given twice, as number and as word, and the two must
                        // agree: 1 with 借出, 0 with 借入.
                        return OpeningLoanService::add(tx, {goodsA, 1, 2, 1.5, "外借", "借出"});
                    }).ok());
        ASSERT_TRUE(write([&](db::Transaction& tx) {
                        return OpeningLoanService::add(tx, {goodsC, 0, 4, std::nullopt, "", "借入"});
                    }).ok());
    }
};

}  // namespace

TEST_F(OpeningListsTest, BothListsShowTheirCaptionsButtonsAndColumns) {
    for (const ListText& t : kLists) {
        const auto w = makeList(t);
        EXPECT_EQ(w->objectName(), QString(t.formName));
        EXPECT_EQ(w->windowTitle(), QString(t.caption));
        EXPECT_EQ(get<QLabel>(*w, "lblpath")->text(), QString(t.path));
        for (const auto& b : kButtons) {
            QPushButton* button = get<QPushButton>(*w, b.name);
            EXPECT_EQ(button->text(), QString(b.caption)) << t.formName << " " << b.name;
            EXPECT_TRUE(button->isEnabled()) << b.name;
        }
        EXPECT_EQ(w->grid()->gridModel()->cols(), t.columns) << t.formName;
        EXPECT_GE(w->idColIndex(), 1) << t.formName;
        EXPECT_TRUE(w->grid()->colHidden(w->idColIndex()));
        // Nothing has been entered yet, so the heading is the one row.
        EXPECT_EQ(w->grid()->gridModel()->rows(), 1);
    }
}

TEST_F(OpeningListsTest, TheListsFillEveryColumnByItsKeyInTheirFormats) {
    someEntries();
    // addStock takes the price as a plain double, so a missing price has to be written straight
    // into the table.
    conn().exec("UPDATE qckcb SET qcdj = NULL WHERE spid = ?", {goodsB});
    OpeningStockList stock;
    const ui::Grid& s = *stock.grid();
    EXPECT_EQ(column(s, "hh"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(s, "ckmc"), QStringList({"一号仓库", "二号仓库", "二号仓库"}));
    EXPECT_EQ(column(s, "ckid"), QStringList({QString::number(w1), QString::number(w2), QString::number(w2)}));
    EXPECT_EQ(column(s, "spmc"), QStringList({"螺丝", "螺丝", "螺母"}));
    EXPECT_EQ(column(s, "ggxh"), QStringList({"M6", "M6", ""}));
    EXPECT_EQ(column(s, "spdw"), QStringList({"个", "个", "个"}));
    EXPECT_EQ(column(s, "sslb"), QStringList({"五金", "五金", "五金"}));
    EXPECT_EQ(column(s, "qcsl"), QStringList({"10.00", "1,234.50", "3.00"}));
    EXPECT_EQ(column(s, "qcdj"), QStringList({"7.00", "2.00", ""}));
    // Quantity times price with thousands separators: 1234.5 at 2 gives 2,469.00. A missing price
    // leaves the amount empty instead of showing 0.00.
    EXPECT_EQ(column(s, "qchj"), QStringList({"70.00", "2,469.00", ""}));
    // A filled list starts on its first record, not on the heading.
    EXPECT_EQ(s.row(), 1);

    OpeningLoanList loan;
    const ui::Grid& l = *loan.grid();
    EXPECT_EQ(column(l, "spbh"), QStringList({"SP0001", "SP0003"}));
    EXPECT_EQ(column(l, "lx"), QStringList({"借出", "借入"}));
    EXPECT_EQ(column(l, "sl"), QStringList({"2.00", "4.00"}));
    EXPECT_EQ(column(l, "dj"), QStringList({"1.50", ""}));
    EXPECT_EQ(column(l, "hj"), QStringList({"3.00", ""}));
    EXPECT_EQ(column(l, "bz"), QStringList({"外借", ""}));

    // Rows whose goods item is gone are not listed.
    conn().exec("DELETE FROM spxxb WHERE id = ?", {goodsC});
    // A new window, because the first one was filled before the goods item was deleted.
    OpeningLoanList after;
    EXPECT_EQ(column(*after.grid(), "spbh"), QStringList({"SP0001"}));
}

TEST_F(OpeningListsTest, AStartedYearAndAnArchiveLockAddModifyAndDelete) {
    someEntries();
    // Pairs of started flag and open-year flag. The first is a started year that is open, the
    // second a year not started but archived, so each reason is shown to lock the lists by itself.
    for (const auto& [qybz, openYear] : {std::pair{1, 1}, {0, 0}}) {
        session::QybzFlag = short(qybz);
        session::OpenYearFlag = short(openYear);
        for (const ListText& t : kLists) {
            const auto w = makeList(t);
            for (const auto& b : kButtons) {
                // These three buttons change data and must be off. Export, print and exit must
                // stay usable.
                const bool writes = QString(b.name) == "cmdxz" || QString(b.name) == "cmdxg" ||
                                    QString(b.name) == "cmdsc";
                EXPECT_EQ(get<QPushButton>(*w, b.name)->isEnabled(), !writes)
                    << t.formName << " " << b.name << " qybz " << qybz;
            }
            // Double click and deleteRecord do not go through the disabled buttons, so the lock
            // has to hold there as well. The interceptor counts the dialogs, and neither call may
            // open one.
            ui::DialogInterceptor none([](QDialog& d) { d.reject(); });
            emit w->grid()->dblClick();
            w->deleteRecord();
            EXPECT_EQ(none.count(), 0) << t.formName;
            // More than the heading is left, so the records are still listed.
            EXPECT_GT(w->grid()->gridModel()->rows(), 1);
            if (qybz) screenshot(*w, QString(t.formName) + "_locked");
        }
    }
    // The lock is silent: no message explains why nothing happened.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(OpeningListsTest, BothListsPrintTheirShownRowsToPdf) {
    someEntries();
    session::QybzFlag = 1;  // printing works while the opening balances are locked
    // Stands in for the question whether a printer is installed, so the result does not depend on
    // the machine. The old probe is put back at the end.
    const print::PrinterProbe old = print::setPrinterProbe([] { return true; });
    const struct {
        const ListText& list;
        const char* title;
        const char* header;
        QStringList rows;
    } cases[] = {
        {kLists[0], "期初库存", "仓库编号仓库名称所属类别商品编号商品名称规格型号单位期初数量期初单价期初金额",
         {"CK0001一号仓库五金SP0001螺丝M6个10.007.0070.00", "CK0002二号仓库五金SP0001螺丝M6个1,234.502.002,469.00",
          "CK0002二号仓库五金SP0002螺母个3.000.501.50"}},
        {kLists[1], "期初借入借出", "商品编号商品名称规格型号单位类型数量单价合计备注",
         {"SP0001螺丝M6个借出2.001.503.00外借", "SP0003垫片大号片借入4.00"}},
    };
    for (const auto& c : cases) {
        const auto w = makeList(c.list);
        // The file is named after the form, so the second list does not write over the printout of
        // the first.
        const testenv::PdfPrintout out = testenv::printToPdf(
            programDir() + "/" + c.list.formName + ".pdf", [&] { get<QPushButton>(*w, "cmddy")->click(); });
        ASSERT_EQ(out.previews, 1);
        bool ok = false;
        QStringList lines = out.flatLines(&ok);
        EXPECT_TRUE(ok);
        lines.removeAll(QString());
        EXPECT_TRUE(lines.contains(QString(c.title))) << lines.join("\n");
        EXPECT_TRUE(lines.contains(QString(c.header))) << lines.join("\n");
        for (const QString& row : c.rows) EXPECT_TRUE(lines.contains(row)) << row << "\n" << lines.join("\n");
        // The lines are joined first, so the text is found even when it is spread over several of
        // them.
        EXPECT_TRUE(lines.join("").contains("制单人：张三")) << lines.join("\n");
    }

    // No printer: the message, no preview; an empty list: nothing at all.
    print::setPrinterProbe([] { return false; });
    // This list has rows, so the missing printer is what stops it.
    OpeningLoanList loan;
    ui::DialogInterceptor none([](QDialog& d) { d.reject(); });
    get<QPushButton>(loan, "cmddy")->click();
    EXPECT_EQ(messages.texts(), QStringList({"您还没有安装打印机！！"}));
    conn().exec("DELETE FROM qckcb");
    OpeningStockList empty;
    // The probe still reports no printer, yet the empty list gives no message. That shows the
    // check for rows comes before the check for a printer.
    messages.clear();
    get<QPushButton>(empty, "cmddy")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(none.count(), 0);
    print::setPrinterProbe(old);
}

TEST_F(OpeningListsTest, TheCommandsOpenOneWindowEachAndOnlyTheStockListHasAMenuEntry) {
    // Keeps the closing of the main window from ending the application that the other tests share.
    QApplication::setQuitOnLastWindowClosed(false);
    app::MainWindow main;
    main.show();
    for (const ListText& t : kLists) {
        ASSERT_TRUE(core::runCommand(t.command, &main)) << t.command;
        QWidget* first = app::findChildForm(&main, t.formName);
        ASSERT_NE(first, nullptr) << t.formName;
        // The parent is the frame around the form inside the main window, and this frame is what
        // gets maximized.
        EXPECT_TRUE(first->parentWidget()->isMaximized());
        core::runCommand(t.command, &main);
        // The same pointer proves that the second command brought back the open window and did not
        // make another.
        EXPECT_EQ(app::findChildForm(&main, t.formName), first);
    }
    QAction* menu = main.menuBar()->findChild<QAction*>("jbxx_qcxx_qckc");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), QString("期初库存"));
    // The loan list has a command but no action in the menu bar.
    EXPECT_EQ(main.menuBar()->findChild<QAction*>("jbxx_qcxx_qcjrjc"), nullptr);
}

TEST_F(OpeningListsTest, YearEndCloseTurnsTheRemainingStockIntoTheOpeningStockTheListShows) {
    ASSERT_TRUE(addStock(w1, goodsA, 10, 7).ok());
    ASSERT_TRUE(addStock(w2, goodsA, 5, 4).ok());   // 螺丝: 15 at (70 + 20) / 15 = 6
    ASSERT_TRUE(addStock(w1, goodsB, 0, 3).ok());   // a zero stock row: dropped by the close
    ASSERT_TRUE(write([&](db::Transaction& tx) {
                    return OpeningLoanService::add(tx, {goodsA, 1, 2, 1.5, "", "借出"});
                }).ok());
    // The entries above have to come first, because a started year refuses changes to its opening
    // balances. The close then runs on the year started here.
    ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 1)).done());
    const admin::YearResult r = admin::YearClose(dataDir()).run(QDate(2024, 12, 31), 2024, true);
    ASSERT_TRUE(r.done()) << r.reason.toStdString();

    // The next year, not yet started: the opening stock is the stock at the average price.
    session::QybzFlag = 0;
    OpeningStockList list;
    const ui::Grid& g = *list.grid();
    // Two rows are left of three, as the 螺母 row with quantity 0 was not carried over.
    EXPECT_EQ(column(g, "ckmc"), QStringList({"一号仓库", "二号仓库"}));
    EXPECT_EQ(column(g, "spmc"), QStringList({"螺丝", "螺丝"}));
    EXPECT_EQ(column(g, "qcsl"), QStringList({"10.00", "5.00"}));
    // Both rows take the average of 6 in place of their own 7 and 4, which gives 10 × 6 = 60 and 5
    // × 6 = 30.
    EXPECT_EQ(column(g, "qcdj"), QStringList({"6.00", "6.00"}));
    EXPECT_EQ(column(g, "qchj"), QStringList({"60.00", "30.00"}));
    EXPECT_TRUE(get<QPushButton>(list, "cmdxz")->isEnabled());
    // Nothing was posted again, and the borrowed and lent goods stay.
    EXPECT_EQ(goods(goodsA), (GoodsStock{15, 6}));
    EXPECT_EQ(count("qcjhb"), 1);

    // Deleting a carried-over row takes its stock out like any opening entry.
    list.grid()->setCurrentCell(2, 0);
    messages.answer(ui::Answer::Yes);
    get<QPushButton>(list, "cmdsc")->click();
    // 15 − 5 leaves 10, and the price stays 6 because the row taken out was valued at the average:
    // (90 − 30) / 10.
    EXPECT_EQ(goods(goodsA), (GoodsStock{10, 6}));
    // The stock row itself stays and holds 0.
    EXPECT_EQ(kcsl(w2, goodsA), std::optional<double>(0));
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
}
