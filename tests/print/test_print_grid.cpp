/*
 * Checks the printing of a grid, from layout rows stored in the year database to the text and word
 * positions of a PDF. The fixture stores factory print rows and column rows for one form, and a
 * test fills a grid in memory. One path gives that grid to a GridReport, runs it and reads the PDF
 * back. The other calls PrintGrid() and answers the dialogs through a DialogInterceptor. Session
 * values, the printer probe and the database rows are shared state, so they must be set before the
 * report or request that reads them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include "core/Session.h"
#include "db/Connection.h"
#include "print/FactoryPrint.h"
#include "print/PageSetupDialog.h"
#include "print/PreviewPaperDialog.h"
#include "print/PreviewWindow.h"
#include "print/PrintGrid.h"
#include "print/GridReport.h"
#include "print/ReportSettings.h"
#include "support/PdfText.h"
#include "support/PrintToPdf.h"
#include "support/TestEnv.h"
#include "db/AmountText.h"
#include "ui/GridColumn.h"
#include "ui/NumberFormat.h"

using namespace print;

namespace {

// Ties the stored Reportset and GridSet rows to the report target and the print requests. One SQL
// statement below spells the name out, so both must change together.
const QString kForm = QStringLiteral("frmtest_spgl");

// A grid as the printing window would hand it over: columns and displayed texts.
class TestGrid : public ui::GridSource {
public:
    // `rows` and `dataRow` run in parallel and must be cleared together; add() keeps them the same
    // length. The text of a row or column out of range is empty, and a row without a flag counts
    // as a data row.
    ui::GridColumns columns;
    QVector<QStringList> rows;
    QVector<bool> dataRow;
    ui::GridColumns sourceColumns() const override { return columns; }
    int sourceRowCount() const override { return int(rows.size()); }
    QString sourceText(int row, int col) const override { return rows.value(row).value(col); }
    // The number comes from the displayed text, so the sums see the rounded figure that the user
    // sees. Text that does not parse, such as an empty cell, counts as 0.
    double sourceNumber(int row, int col) const override { return ui::parseNumber(sourceText(row, col)).value_or(0); }
    bool sourceIsDataRow(int row) const override { return dataRow.value(row, true); }
    void add(const QStringList& cells, bool data = true) {
        rows.append(cells);
        dataRow.append(data);
    }
};

class PrintGridTest : public testenv::LoggedInTest {
protected:
    // Stores the print rows of the form and a column layout that differs from the screen on
    // purpose: ggxh is hidden in the grid but printed, dj is shown but not printed. The operator
    // name set here reaches the footer through prepare() or a PrintRequest.
    void SetUp() override {
        LoggedInTest::SetUp();
        session::LoginCzyXm = QStringLiteral("张三");
        db::Connection c = db::Connection::open(yearDb());
        insertFactoryPrintRows(c, kForm, QStringLiteral("货品清单"));
        grid.columns = {{"hh", "", 400, Qt::AlignCenter, false},
                        {"spbh", "货品编号", 1200, Qt::AlignLeft, false},
                        {"spmc", "货品名称", 2000, Qt::AlignLeft, false},
                        {"ggxh", "规格型号", 1200, Qt::AlignLeft, true},
                        {"dj", "单价", 1000, Qt::AlignRight, false},
                        {"je", "金额", 1400, Qt::AlignRight, false}};
        layoutRow(c, 0, "hh", "", 0, 400);
        layoutRow(c, 1, "spbh", "货品编号", 1, 1500);
        layoutRow(c, 2, "spmc", "货品名称", 1, 2500);
        layoutRow(c, 3, "ggxh", "规格型号", 1, 1500);  // hidden on screen, printed
        layoutRow(c, 4, "dj", "单价", 0, 1200);        // shown, not printed
        layoutRow(c, 5, "je", "金额", 1, 1600);
    }
    // Stores one column of the print layout. `sign` and `width` are each bound twice, so the
    // current values and their _Sys counterparts start out equal. `cols` is the position of the
    // column and matches its index in grid.columns.
    void layoutRow(db::Connection& c, int cols, const char* key, const char* name,
                   QVariant sign, double width) {
        c.exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, Visible, "
               "PrintSign, PrintWidth, PrintSign_Sys, PrintWidth_Sys) VALUES (?,?,?,?,?,1,?,?,?,?)",
               {kForm, "VSFlexGrid1", cols, QString::fromUtf8(name), QString::fromLatin1(key), sign,
                width, sign, width});
    }
    // n data rows, with a subtotal row after row `subtotalAfter` (-1: none).
    void fill(int n, int subtotalAfter = -1) {
        // Row i holds the amount (i + 1) * 10.5: 10.50, 21.00, 31.50 and so on. These values are
        // exact in binary and survive formatting to two places, so sums can be compared exactly.
        // The subtotal row carries 99999, which would stand out in any sum that wrongly took it
        // in.
        for (int i = 0; i < n; ++i) {
            const double je = (i + 1) * 10.5;
            grid.add({QString::number(i + 1), QStringLiteral("SP%1").arg(i + 1, 4, 10, QChar('0')),
                      QStringLiteral("货品%1").arg(i + 1), QStringLiteral("G%1").arg(i + 1), "1.00",
                      ui::formatNumber(je, 2)});
            if (i == subtotalAfter)
                grid.add({"", "", QStringLiteral("小计"), "", "", ui::formatNumber(99999, 2)}, false);
        }
    }
    // Writes the report to PDF and returns its text. The old file is removed first because a test
    // may call this several times, and a failed write must not leave the previous text to be read.
    QString pdfText(const ViewableReport& r) {
        const QString path = programDir() + QStringLiteral("/out.pdf");
        QFile::remove(path);
        EXPECT_TRUE(writeReportPdf(r, path));
        bool ok = false;
        const QString text = testenv::pdfText(path, false, &ok);
        EXPECT_TRUE(ok);
        return text;
    }
    // Splits the text at form feeds, one piece per page. A form feed after the last page leaves a
    // blank piece at the end, which is dropped so that the size can be compared with pageCount().
    QStringList pdfPages(const ViewableReport& r) {
        QStringList pages = pdfText(r).split(QChar('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }
    // Gives the report its grid, its target and the standard texts; run() comes after this. The
    // grid name is spelled Vsflexgrid1 here and VSFlexGrid1 in the stored rows, so the tests
    // depend on the two matching regardless of case. A later setTexts() replaces the standard
    // texts.
    void prepare(GridReport& r) {
        r.setGrid(&grid);
        r.target().formName = kForm;
        r.target().gridName = QStringLiteral("Vsflexgrid1");
        r.setTexts(PrintTexts::standard(session::LoginCzyXm));
    }
    // Reads through a connection of its own, so it sees what is stored in the database and not
    // what a report holds in memory.
    QString storedText(const char* obj) {
        return db::Connection::open(yearDb())
            .scalar("SELECT obj_Name FROM Reportset WHERE frmName=? AND obj=?", {kForm, obj})
            .toString();
    }
    // Text taken from a PDF can have gaps between a label and its amount or inside a number.
    // Removing all whitespace lets them be compared as one string.
    static QString flat(QString s) { return s.remove(QRegularExpression("\\s")); }

    TestGrid grid;
};

}  // namespace

// Follows 90 data rows and one subtotal row through the pages. The rows of a page come from the
// report's own page ranges, and the sums are worked out again from the grid's texts to check the
// footer against them.
TEST_F(PrintGridTest, PdfHoldsTitleHeadersEveryRowSubtotalsTotalsAndPageNumbers) {
    fill(90, 40);
    GridReport r;
    prepare(r);
    ASSERT_EQ(r.run(), BuildResult::Built);
    // Three pages or more give a middle page and make the running total differ from the page
    // subtotal.
    ASSERT_GE(r.pageCount(), 3);
    const QStringList pages = pdfPages(r);
    ASSERT_EQ(pages.size(), r.pageCount());

    int nextRow = 0;  // rows appear once, in grid order, page after page
    double total = 0;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& text = pages[p];
        const QString f = flat(text);
        EXPECT_TRUE(text.contains("货品清单"));
        for (const char* h : {"货品编号", "货品名称", "规格型号", "金额"}) EXPECT_TRUE(text.contains(h)) << h;
        EXPECT_FALSE(text.contains("单价"));
        EXPECT_TRUE(text.contains("制单人：张三"));
        EXPECT_TRUE(text.contains("收货单位(签字)"));
        EXPECT_FALSE(text.contains("第1页"));

        const PageRange range = r.pages()[p];
        double sub = 0;
        for (int row = range.first; row < range.first + range.count; ++row) {
            const QStringList& cells = grid.rows[row];
            if (!grid.dataRow[row]) {
                EXPECT_TRUE(text.contains(ui::formatNumber(99999, 2)));  // printed, not summed
                continue;
            }
            // The subtotal row sits at index 41, after the data rows 0 to 40, so later rows are
            // shifted by one: row 42 is data row 41. Comparing with nextRow++ fails on a skipped,
            // repeated or misplaced row.
            EXPECT_EQ(row - (row > 41 ? 1 : 0), nextRow++);
            EXPECT_TRUE(text.contains(cells[1])) << cells[1].toStdString();
            EXPECT_TRUE(text.contains(cells[3])) << cells[3].toStdString();
            EXPECT_TRUE(f.contains(flat(cells[5]))) << cells[5].toStdString();
            sub += *ui::parseNumber(cells[5]);
        }
        // The 总计 in the footer is the sum up to and including this page, not that of the whole
        // list, so `total` must grow before it is compared.
        total += sub;
        EXPECT_DOUBLE_EQ(r.pageSubtotal(p), sub);
        EXPECT_TRUE(f.contains("小计：" + ui::formatNumber(sub, 2))) << sub;
        EXPECT_TRUE(f.contains("总计：" + ui::formatNumber(total, 2))) << total;
        EXPECT_TRUE(f.contains("本页小计(大写):" + db::AmountToDx(sub)));
        EXPECT_TRUE(f.contains(QStringLiteral("%1/%2").arg(p + 1).arg(pages.size())));
    }
    EXPECT_EQ(nextRow, 90);
    // The sum of 10.5 * k for k from 1 to 90 is 10.5 * 4095 = 42997.5. The 99999 of the subtotal
    // row is not in it.
    EXPECT_DOUBLE_EQ(total, 10.5 * 90 * 91 / 2);
}

// Every cell shows its whole text inside its column: a column narrower than its texts takes the
// page's free width or the surplus of a wider column, and what still does not fit wraps in its
// column, its row growing by the lines and the rows after it moving on, to the next page too.
TEST_F(PrintGridTest, EveryCellShowsItsWholeTextInsideItsColumn) {
    fill(80);
    const QString code = QStringLiteral("SP-2026-1217-32767-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123");
    const QString name = QStringLiteral("华东地区机械配件制造与进出口贸易有限责任公司第一分公司仓储部及其下属各零售门店");
    // The long values go to the first rows, the middle and the last row. Rows 1 and 79 get both a
    // long code and a long name, so two columns of one row have to cope at once.
    for (int row : {0, 1, 40, 79}) grid.rows[row][1] = code;
    for (int row : {1, 2, 41, 79}) grid.rows[row][2] = name;
    grid.rows[3][3] = QStringLiteral("M12x1.25-120-8.8级镀锌");
    GridReport r;
    prepare(r);
    ASSERT_EQ(r.run(), BuildResult::Built);
    const testenv::PrintedColumns printed =
        testenv::printedColumns(r, programDir() + QStringLiteral("/cells.pdf"));
    ASSERT_TRUE(printed.written);
    EXPECT_TRUE(printed.outside.isEmpty()) << printed.outside.join(" | ").toStdString();
    // These are the printed columns. Columns 0 and 4 are stored with print sign 0 and have no text
    // on the paper.
    for (int col : {1, 2, 3, 5})
        EXPECT_EQ(printed.text.value(col), testenv::joinedColumn(grid, col)) << col;
    // The wrapped rows take more room: the first page holds fewer rows than rows of one line.
    GridReport plain;
    // The comparison grid repeats row 50, which got no long value, 80 times. With the same columns
    // and row count, a difference in the first page's row count comes from the texts alone.
    TestGrid shortTexts;
    shortTexts.columns = grid.columns;
    for (int i = 0; i < 80; ++i) shortTexts.add(grid.rows[50]);
    plain.setGrid(&shortTexts);
    plain.target().formName = kForm;
    plain.target().gridName = QStringLiteral("Vsflexgrid1");
    ASSERT_EQ(plain.run(), BuildResult::Built);
    ASSERT_FALSE(r.pages().isEmpty());
    EXPECT_LT(r.pages()[0].count, plain.pages()[0].count);
}

// The preview greys what lies in the margins: every text, the footer's last line too, stays
// inside the page's body.
TEST_F(PrintGridTest, EveryTextStaysInsideThePageBody) {
    fill(120);
    GridReport r;
    prepare(r);
    ASSERT_EQ(r.run(), BuildResult::Built);
    const QString path = programDir() + QStringLiteral("/body.pdf");
    ASSERT_TRUE(writeReportPdf(r, path));
    // The paint rectangle is the page without its margins, taken in points to match the word
    // positions of the PDF. The half point of tolerance below absorbs rounding.
    const QRectF body = r.pageLayout().paintRect(QPageLayout::Point);
    const QVector<testenv::PdfPage> pages = testenv::pdfWordPages(path);
    ASSERT_EQ(pages.size(), r.pageCount());
    for (const testenv::PdfPage& page : pages) {
        ASSERT_FALSE(page.words.isEmpty());
        for (const testenv::PdfWord& w : page.words) {
            EXPECT_GE(w.yMin, body.top() - 0.5) << w.text.toStdString();
            EXPECT_LE(w.yMax, body.bottom() + 0.5) << w.text.toStdString();
        }
    }
}

// A report without layout rows tells the user so, while a damaged layout fails without a message.
// In each case the report still counts one page, and that page prints no text.
TEST_F(PrintGridTest, StoredLayoutProblemsShowTheMissingLayoutMessageOrBuildNothing) {
    fill(3);
    struct Case {
        const char* what;
        const char* sql;
        BuildResult result;
        QStringList messages;
    };
    const Case cases[] = {
        {"no Reportset rows", "DELETE FROM Reportset WHERE frmName='frmtest_spgl'",
         BuildResult::NoLayout, {"尚未添加此报表的打印信息，请添加！"}},
        {"an empty value", "UPDATE Reportset SET Font_Name=NULL WHERE obj='Detail_Grid'",
         BuildResult::Failed, {}},
        {"a twentieth row",
         "INSERT INTO Reportset SELECT frmName, 'Extra', obj_Name, visble, \"Left\", top, Height, "
         "Width, Font_Size, Font_Name, Font_Bold, Font_WordWrap, VerticalAlignment, Alignment, x1, "
         "x2, y1, y2, Lineweight, LineStyle FROM Reportset WHERE obj='Detail_Grid'",
         BuildResult::Failed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Connection conn = db::Connection::open(yearDb());
        // Each case starts again from complete factory rows of this form alone. The case with a
        // twentieth row relies on it: its INSERT copies Detail_Grid without naming a form, so it
        // adds exactly one row to the 19.
        conn.exec("DELETE FROM Reportset");
        insertFactoryPrintRows(conn, kForm, "货品清单");
        conn.exec(c.sql);
        messages.clear();
        GridReport r;
        prepare(r);
        EXPECT_EQ(r.run(), c.result);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(r.pageCount(), 1);
        EXPECT_TRUE(pdfText(r).trimmed().isEmpty());
    }
}

// The given texts override the stored ones for this printout only. PageHeader_field2 is not set,
// so its stored text 字段2 still prints, and the database rows are compared afterwards to show that
// nothing was written back.
TEST_F(PrintGridTest, PrintTextsGoToTheReportAndNotIntoTheStoredRows) {
    fill(2);
    const QString before = storedText("PageFooter_field1");
    GridReport r;
    prepare(r);
    PrintTexts t = PrintTexts::standard(session::LoginCzyXm);
    t.set("PageHeader_field1", "供应商:甲公司").set("PageHeader_field6", "开单日期:2024-03-15")
        .set("PageHeader_bt", "采购进货单");
    // Replaces the texts that prepare() set. `t` starts from the standard texts, so the 制单人 line
    // stays.
    r.setTexts(t);
    r.run();
    const QString text = pdfText(r);
    for (const char* s : {"供应商:甲公司", "开单日期:2024-03-15", "采购进货单", "字段2", "制单人：张三"})
        EXPECT_TRUE(text.contains(s)) << s;
    EXPECT_FALSE(text.contains("货品清单"));
    EXPECT_EQ(storedText("PageFooter_field1"), before);
    EXPECT_EQ(storedText("PageHeader_bt"), QString("货品清单"));
}

// The operator's name and the footer's amount places are what the report is given; the
// session's (张三, 1 place) do not reach the printout.
TEST_F(PrintGridTest, FooterShowsTheGivenOperatorAndAmountPlaces) {
    // One place would give 31.5, which matches neither case below, so a report that took the
    // session's value would be noticed.
    session::JeDecimals = 1;
    fill(2);  // 10.50 and 21.00
    struct Case {
        int places;
        const char* subtotal;
    };
    // The amounts add up to 31.50. With 0 places this rounds to 32 and the decimal point stays,
    // hence "32."; with 4 places it is padded to 31.5000.
    for (const Case& c : {Case{0, "32."}, Case{4, "31.5000"}}) {
        SCOPED_TRACE(c.places);
        GridReport r;
        prepare(r);
        r.setTexts(PrintTexts::standard(QStringLiteral("王五")));
        r.setAmountDecimals(c.places);
        ASSERT_EQ(r.run(), BuildResult::Built);
        const QString text = pdfText(r);
        const QString f = flat(text);
        EXPECT_TRUE(text.contains("制单人：王五"));
        EXPECT_FALSE(text.contains("张三"));
        EXPECT_TRUE(f.contains(QStringLiteral("小计：") + c.subtotal)) << f.toStdString();
        EXPECT_TRUE(f.contains(QStringLiteral("总计：") + c.subtotal));
    }
}

// The cases fix the order of the checks. An empty grid or a missing partner ends the request
// without a message even when there is no printer, so both are tested before the printer is.
TEST_F(PrintGridTest, PrintRequestChecksDataPartnerAndPrinter) {
    struct Case {
        const char* what;
        int rows;
        bool partner;
        bool printer;
        bool shortMessage;
        QStringList messages;
        int previews;
    };
    const Case cases[] = {
        {"only the header row: nothing, not even the printer check", 0, true, false, false, {}, 0},
        {"partner not chosen", 3, false, false, false, {}, 0},
        {"no printer", 3, true, false, false, {"您还没有安装打印机！！"}, 0},
        {"no printer, list wording", 3, true, false, true, {"您还没有安装打印机！"}, 0},
        {"printer: the preview opens", 3, true, true, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.rows.clear();
        grid.dataRow.clear();
        fill(c.rows);
        messages.clear();
        // The probe refers to the loop's case, so the old one is put back before the iteration
        // ends.
        PrinterProbe old = setPrinterProbe([&] { return c.printer; });
        QString shownName;
        PrintTarget shownTarget;
        ui::DialogInterceptor guard([&](QDialog& d) {
            shownName = d.objectName();
            // The target is copied while the preview is open, because it is compared after
            // PrintGrid() has returned.
            if (auto* v = qobject_cast<ReportViewer*>(&d))
                shownTarget = static_cast<GridReport&>(v->report()).target();
            d.reject();
        });
        PrintRequest req(session::LoginCzyXm, session::JeDecimals);
        req.formName = kForm;
        req.partnerChosen = c.partner;
        req.shortPrinterMessage = c.shortMessage;
        // The preview is rejected, yet true is expected: the result says that the preview was
        // shown, not that anything was printed.
        EXPECT_EQ(PrintGrid(nullptr, grid, req), c.previews == 1);
        setPrinterProbe(old);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(guard.count(), c.previews);
        if (c.previews) {
            EXPECT_EQ(shownName, QString("rpt_jbxx"));
            EXPECT_EQ(shownTarget.formName, kForm);
            EXPECT_EQ(shownTarget.gridName, QString("Vsflexgrid1"));
        }
    }
}

// Each case hides one table that the report reads. The request must then return false, open no
// dialog and show a single message with the database's error text.
TEST_F(PrintGridTest, AReportThatCannotBeReadShowsTheFailureInsteadOfThePreview) {
    fill(3);
    struct Case {
        const char* what;
        const char* table;  // taken away while the print request runs
        const char* message;
    };
    const Case cases[] = {
        {"the elements", "Reportset", "操作失败！no such table: Reportset"},
        {"the page settings", "Report", "操作失败！no such table: Report"},
        {"the column layout", "GridSet", "操作失败！no such table: gridset"},
    };
    PrinterProbe old = setPrinterProbe([] { return true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Connection conn = db::Connection::open(yearDb());
        // The single argument fills both places of %1, so Report becomes Report_gone. SQLite
        // repeats a missing table's name as the query spells it, which is why one expected message
        // has gridset in lower case.
        conn.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(c.table));
        messages.clear();
        ui::DialogInterceptor guard([](QDialog& d) { d.reject(); });
        PrintRequest req(session::LoginCzyXm, session::JeDecimals);
        req.formName = kForm;
        EXPECT_FALSE(PrintGrid(nullptr, grid, req));
        EXPECT_EQ(guard.count(), 0);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        // The table gets its name back before the next case, which must fail on its own table and
        // not on this one.
        conn.exec(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(c.table));
    }
    setPrinterProbe(old);
}

// When the paper cannot be saved, the open report must stay in step with the database:
// orientation, page count and the stored row all keep their old values.
TEST_F(PrintGridTest, APaperChoiceThatCannotBeStoredShowsTheFailureAndKeepsTheStoredPaper) {
    fill(60);
    db::Connection c = db::Connection::open(yearDb());
    // The trigger aborts every update of Report, and its text arrives in the message behind 操作失败！.
    c.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Report "
           "BEGIN SELECT RAISE(ABORT, 'paper locked'); END");
    GridReport r;
    prepare(r);
    r.run();
    const int pages = r.pageCount();
    ReportViewer v(r);
    ui::DialogInterceptor ok([](QDialog& d) {
        static_cast<PaperDialog&>(d).setOrientation(QPageLayout::Landscape);
        d.accept();
    });
    v.clickTool(22);
    EXPECT_EQ(messages.texts(), QStringList{"操作失败！paper locked"});
    EXPECT_EQ(r.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(r.pageCount(), pages);
    EXPECT_EQ(c.scalar("SELECT Orientation FROM Report WHERE frmName='rpt_jbxx'").toInt(),
              int(QPageLayout::Portrait));
}

// Tools are addressed by their position in the toolbar, so inserting one in the middle shifts the
// numbers used here and in the other tests. The checks run inside the interceptor, while
// PrintGrid() holds the preview open.
TEST_F(PrintGridTest, PreviewToolbarHasTheChineseToolsAndTheReportTools) {
    fill(120);
    PrinterProbe old = setPrinterProbe([] { return true; });
    bool checked = false;
    ui::DialogInterceptor guard([&](QDialog& d) {
        auto* v = qobject_cast<ReportViewer*>(&d);
        if (!v) return d.reject();
        // Set as soon as the preview is seen. Without it the test would pass when no preview
        // opened, since none of the checks would run.
        checked = true;
        ASSERT_EQ(v->toolCount(), 23);
        EXPECT_TRUE(v->toolBar()->isVisibleTo(v));
        const struct { int pos; const char* caption; const char* tip; } tools[] = {
            {0, "目录", "目录"},   {2, "打印...", "打印报表"}, {4, "拷贝", "拷贝"},
            {6, "查找", "查找"},   {8, "单页", "单页"},       {9, "多页", "多页"},
            {11, "缩小", "预览缩小"}, {12, "放大", "预览放大"}, {15, "上一页", "上一页"},
            {16, "下一页", "下一页"}, {19, "后退", "后退"},     {20, "前进", "前进"},
            {21, "页面设置", "页面设置"}, {22, "纸张选择", "纸张选择"}};
        for (const auto& t : tools) {
            QAction* a = v->toolAction(t.pos);
            EXPECT_EQ(a->text(), QString::fromUtf8(t.caption)) << t.pos;
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(t.tip)) << t.pos;
            // The caption is also read from the button itself, which shows what the toolbar
            // displays and not just what the action holds.
            auto* button = qobject_cast<QToolButton*>(v->toolBar()->widgetForAction(a));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromUtf8(t.caption)) << t.pos;
            EXPECT_EQ(a->isEnabled(), t.pos != 0 && t.pos != 6) << t.pos;
        }
        ASSERT_GE(v->pageCount(), 3);
        EXPECT_EQ(v->currentPage(), 1);
        // Next page twice leads 1, 2, 3, and previous page back to 2.
        v->clickTool(16);
        v->clickTool(16);
        EXPECT_EQ(v->currentPage(), 3);
        v->clickTool(15);
        EXPECT_EQ(v->currentPage(), 2);
        // 后退 goes back through the pages visited, not to the page before. The visits were 1, 2, 3,
        // 2, so it leads to 3, then 2, then 1, and 前进 returns to 2.
        v->clickTool(19);
        EXPECT_EQ(v->currentPage(), 3);
        v->clickTool(19);
        v->clickTool(19);
        EXPECT_EQ(v->currentPage(), 1);
        v->clickTool(20);
        EXPECT_EQ(v->currentPage(), 2);
        v->clickTool(8);
        EXPECT_TRUE(v->singlePageView());
        v->clickTool(9);
        EXPECT_FALSE(v->singlePageView());
        const qreal zoom = v->previewWidget()->zoomFactor();
        v->clickTool(12);
        EXPECT_GT(v->previewWidget()->zoomFactor(), zoom);
        v->clickTool(11);
        // Zooming out undoes one step of zooming in. The tolerance allows for rounding when the
        // factor is scaled up and down again.
        EXPECT_NEAR(v->previewWidget()->zoomFactor(), zoom, 1e-9);
        d.accept();
    });
    PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = kForm;
    PrintGrid(nullptr, grid, req);
    setPrinterProbe(old);
    EXPECT_TRUE(checked);
}

namespace {
// A report of its own that shows one page and records the tools it is told about.
class OtherReport : public ViewableReport {
public:
    // The custom tool goes to position 21, behind the standard tools at 0 to 20. Tools 0 and 6 are
    // switched off.
    OtherReport() {
        bar.insert(21, {"页面设置", "页面设置", ToolRole::Custom});
        bar.tool(0).enabled = false;
        bar.tool(6).enabled = false;
    }
    QString reportName() const override { return "rpt_spczd"; }
    ReportToolbar& toolbar() override { return bar; }
    QPageLayout pageLayout() const override { return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, {}); }
    // A second page gives the next-page tool somewhere to go.
    int pageCount() const override { return 2; }
    void paintPage(QPainter&, int) const override {}
    // Records the caption, then returns true only for its own tool. False leaves the click to the
    // viewer, which prints or turns the page.
    bool toolClick(ReportViewer&, const ReportTool& tool) override {
        clicked << tool.caption;
        return tool.caption == "页面设置";
    }
    ReportToolbar bar;
    QStringList clicked;
};
}  // namespace

TEST_F(PrintGridTest, ToolClicksReachTheReportFirstAndTheViewerDoesTheRest) {
    OtherReport report;
    EXPECT_EQ(report.toolbar().tool(2).caption, QString("Print..."));
    // Turns the standard captions into Chinese before the viewer is built, whose actions then
    // carry them. The custom tool keeps its own caption.
    InitReportToolbar(report);
    EXPECT_TRUE(report.toolbar().visible);
    EXPECT_TRUE(report.toolbar().displayToolTips);
    ReportViewer v(report);
    EXPECT_EQ(v.toolCount(), 22);
    EXPECT_EQ(v.toolAction(21)->text(), QString("页面设置"));
    EXPECT_EQ(v.toolAction(2)->text(), QString("打印..."));
    ui::DialogInterceptor guard([](QDialog& d) { d.reject(); });  // the print dialog
    v.clickTool(2);
    v.clickTool(16);
    v.clickTool(21);
    v.clickTool(0);  // out of use: reaches nobody
    // The print and next-page clicks are recorded although the viewer carries them out, so the
    // report hears of them as well. The disabled tool 0 leaves no entry.
    EXPECT_EQ(report.clicked, QStringList({"打印...", "下一页", "页面设置"}));
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(v.currentPage(), 2);
}

// Opens the page setup twice from one preview, first cancelled and then accepted. The interceptor
// is entered again for the setup dialog while its call for the preview is still running, so the
// object name decides which dialog it has.
TEST_F(PrintGridTest, PageSetupToolRebuildsThePreviewFromTheSavedLayout) {
    fill(60);
    PrinterProbe old = setPrinterProbe([] { return true; });
    GridReport* shown = nullptr;
    QStringList afterCancel, afterOk;
    int firstPageAfterOk = 0;
    int round = 0;
    ui::DialogInterceptor guard([&](QDialog& d) {
        if (d.objectName() == "frmymsz") {
            if (round++ == 0) return d.reject();  // 取消 first, then 确定 with new settings
            // The blanks around the title must be gone from the stored text, which is checked at
            // the end.
            d.findChild<QLineEdit*>("txtbtnr")->setText("  新的标题  ");
            d.findChild<QCheckBox*>("chkym")->setChecked(false);
            d.findChild<QCheckBox*>("chkzdr")->setChecked(false);
            d.findChild<QPushButton*>("Command1")->click();
            return;
        }
        auto* v = qobject_cast<ReportViewer*>(&d);
        ASSERT_NE(v, nullptr);
        shown = static_cast<GridReport*>(&v->report());
        // Moves to page 2 first, so that the return to page 1 after the rebuild can be told from a
        // preview that stayed where it was.
        v->clickTool(16);
        v->clickTool(21);
        EXPECT_EQ(shown->target().bz, 0);
        EXPECT_EQ(v->currentPage(), 2);  // unchanged after 取消
        // The pages are read while the preview is open; the texts are kept for the checks after
        // PrintGrid() returns.
        afterCancel = pdfPages(*shown);
        v->clickTool(21);
        EXPECT_EQ(shown->target().bz, -1);
        firstPageAfterOk = v->currentPage();
        afterOk = pdfPages(*shown);
        d.accept();
    });
    PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = kForm;
    PrintGrid(nullptr, grid, req);
    setPrinterProbe(old);
    ASSERT_FALSE(afterCancel.isEmpty());
    ASSERT_FALSE(afterOk.isEmpty());
    EXPECT_TRUE(afterCancel[0].contains("货品清单"));
    EXPECT_TRUE(flat(afterCancel[0]).contains(QStringLiteral("1/%1").arg(afterCancel.size())));
    EXPECT_TRUE(afterCancel[0].contains("制单人：张三"));
    EXPECT_EQ(firstPageAfterOk, 1);
    EXPECT_TRUE(afterOk[0].contains("新的标题"));
    // Unchecking chkym removes the page number and unchecking chkzdr the 制单人 line, while the rows
    // still print down to the last, SP0060.
    EXPECT_FALSE(flat(afterOk[0]).contains(QStringLiteral("1/%1").arg(afterOk.size())));
    EXPECT_FALSE(afterOk[0].contains("制单人"));
    EXPECT_TRUE(afterOk.join("").contains("SP0060"));
    EXPECT_EQ(storedText("PageHeader_bt"), QString("新的标题"));
}

TEST_F(PrintGridTest, PaperToolStoresPaperOrientationAndMarginsAndRebuilds) {
    fill(60);
    // Returns the stored paper as texts in the order of the SELECT: 0 top, 1 left, 2 bottom, 3
    // right, 4 paper size, 5 orientation.
    auto reportRow = [&] {
        auto rs = db::Connection::open(yearDb()).query(
            "SELECT TopMargin, LeftMargin, BottomMargin, RightMargin, PaperSize, Orientation "
            "FROM Report WHERE frmName='rpt_jbxx'");
        QStringList v;
        for (int i = 0; i < rs.fieldCount(); ++i) v << rs.value(i).toString();
        return v;
    };
    const QStringList before = reportRow();
    GridReport r;
    prepare(r);
    r.run();
    const int portraitPages = r.pageCount();
    ReportViewer v(r);
    {
        // The block ends this interceptor before the next one is set up. Landscape is chosen and
        // then cancelled, so an unchanged row shows that the choice was dropped.
        ui::DialogInterceptor cancel([](QDialog& d) {
            d.findChild<QRadioButton*>("optLandscape")->setChecked(true);
            d.reject();
        });
        v.clickTool(22);
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_EQ(reportRow(), before);
    EXPECT_EQ(r.pageLayout().orientation(), QPageLayout::Portrait);
    {
        ui::DialogInterceptor ok([](QDialog& d) {
            auto& p = static_cast<PaperDialog&>(d);
            EXPECT_TRUE(p.selectPaper(QPageSize::A4));
            p.setOrientation(QPageLayout::Landscape);
            // The order is left, top, right, bottom, as the checks on the stored row show: top 20,
            // left 10 and bottom 15 mm.
            p.setMarginsMm(10, 20, 10, 15);
            d.accept();
        });
        v.clickTool(22);
    }
    const QStringList after = reportRow();
    // Margins are stored in twips, 1440 to the inch: 20 mm is 20 / 25.4 * 1440, about 1133.9. The
    // tolerance of 0.5 admits a value rounded to a whole twip.
    EXPECT_NEAR(after[0].toDouble(), 20 / 25.4 * 1440, 0.5);
    EXPECT_NEAR(after[1].toDouble(), 10 / 25.4 * 1440, 0.5);
    EXPECT_NEAR(after[2].toDouble(), 15 / 25.4 * 1440, 0.5);
    EXPECT_EQ(after[4].toInt(), int(QPageSize::A4));
    EXPECT_EQ(after[5].toInt(), int(QPageLayout::Landscape));
    // A landscape page is lower and holds fewer rows, so the same 60 rows need more pages.
    EXPECT_GT(r.pageCount(), portraitPages);
    EXPECT_EQ(v.pageCount(), r.pageCount());

    // The next report of any window takes the stored paper.
    GridReport next;
    // The paper is already there after construction, before a target is set or run() is called.
    EXPECT_EQ(next.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(next.pageLayout().margins(QPageLayout::Millimeter).top(), 20, 0.05);
}

// The custom size comes from the settings file and must survive the way through the dialog, the
// Report row and a new report.
TEST_F(PrintGridTest, TheCustomPaperSizeIsOfferedAndKept) {
    {
        // Without a size in the settings the dialog does not offer the custom paper, and selecting
        // it returns false. This has to come before the values are written.
        PaperDialog none(defaultPageLayout());
        EXPECT_FALSE(none.selectPaper(QPageSize::Custom));
    }
    QSettings ini(session::settingsFilePath(), QSettings::IniFormat);
    ini.setValue("Paper/CustomWidthCm", 24.1);
    ini.setValue("Paper/CustomHeightCm", 9.3);
    // Writes the values to the file before the dialog that offers them is built.
    ini.sync();
    PaperDialog d(defaultPageLayout());
    ASSERT_TRUE(d.selectPaper(QPageSize::Custom));
    EXPECT_TRUE(d.paperBox()->currentText().startsWith("启衡自定义"));
    const QPageLayout l = d.pageLayout();
    // The settings are in centimetres: 24.1 by 9.3 cm becomes 241 by 93 mm.
    EXPECT_NEAR(l.pageSize().size(QPageSize::Millimeter).width(), 241, 0.01);
    EXPECT_NEAR(l.pageSize().size(QPageSize::Millimeter).height(), 93, 0.01);
    {
        db::Connection c = db::Connection::open(yearDb());
        db::Transaction t(c, db::TxMode::Write);
        ASSERT_TRUE(savePageLayout(t, "rpt_jbxx", l));
        // The layout must be committed before the report below is constructed, since that is when
        // the stored paper is taken.
        t.commit();
    }
    GridReport r;
    EXPECT_EQ(r.pageLayout().pageSize().name(), QString("启衡自定义"));
    EXPECT_NEAR(r.pageLayout().pageSize().size(QPageSize::Millimeter).height(), 93, 0.01);
    fill(30);
    prepare(r);
    r.run();
    EXPECT_GE(r.pageCount(), 3);  // a short page holds few rows
}

TEST_F(PrintGridTest, FactoryRowsAreNineteenCompleteElementsPerWindow) {
    db::Connection c = db::Connection::open(yearDb());
    insertFactoryPrintRows(c, "frmjbxx_ckgl");
    insertFactoryPrintRows(c, "frmjbxx_ckgl");  // again: nothing doubles
    insertFactoryPrintRows(c, "frmbbcx_kcjetj");
    EXPECT_EQ(c.scalar("SELECT count(*) FROM Reportset WHERE frmName='frmjbxx_ckgl'").toInt(), 19);
    EXPECT_EQ(factoryElementIds().size(), 19);
    // Counts the rows with a NULL in one of the listed columns. One such value makes a report fail
    // to build, so the factory rows must have none.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM Reportset WHERE frmName='frmjbxx_ckgl' AND ("
                       "obj_Name IS NULL OR visble IS NULL OR \"Left\" IS NULL OR top IS NULL OR "
                       "Height IS NULL OR Width IS NULL OR Font_Size IS NULL OR Font_Name IS NULL OR "
                       "Font_Bold IS NULL OR Font_WordWrap IS NULL OR VerticalAlignment IS NULL OR "
                       "Alignment IS NULL OR x1 IS NULL OR x2 IS NULL OR y1 IS NULL OR y2 IS NULL OR "
                       "Lineweight IS NULL OR LineStyle IS NULL)").toInt(), 0);
    // No title was passed for this form, so the heading comes from the factory data.
    EXPECT_EQ(c.scalar("SELECT obj_Name FROM Reportset WHERE frmName='frmbbcx_kcjetj' AND "
                       "obj='PageHeader_bt'").toString(), QString("库存金额统计"));
    // The paper row belongs to the report rpt_jbxx and is shared: after the set-up and three more
    // calls there is still one. A different report name adds a second.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM Report WHERE frmName='rpt_jbxx'").toInt(), 1);
    insertFactoryReportRow(c, "rpt_spczd");
    EXPECT_EQ(c.scalar("SELECT count(*) FROM Report").toInt(), 2);
    ElementTable t;
    EXPECT_EQ(readElements(c, "frmjbxx_ckgl", t), BuildResult::Built);
    QStringList ids;
    for (const ReportElement& e : t) ids << e.obj;
    // The elements must come back complete and in the order of factoryElementIds().
    EXPECT_EQ(ids, factoryElementIds());
}

TEST_F(PrintGridTest, CellTextsKeepAnInnerMarginInsideTheirBoxes) {
    // A right-aligned amount directly followed by a left-aligned text column.
    db::Connection c = db::Connection::open(yearDb());
    // Replaces the fixture's columns with two printed ones that touch: the amount ends where the
    // specification begins. Without an inner margin the two texts could run together as 13.50G-1.
    c.exec("DELETE FROM GridSet");
    layoutRow(c, 0, "hh", "", 0, 400);
    layoutRow(c, 1, "je", "AMT", 1, 1400);
    layoutRow(c, 2, "ggxh", "SPEC", 1, 1500);
    grid.columns = {{"hh", "", 400, Qt::AlignCenter, false},
                    {"je", "AMT", 1400, Qt::AlignRight, false},
                    {"ggxh", "SPEC", 1500, Qt::AlignLeft, false}};
    grid.add({"1", "13.50", "G-1"});

    // The column headers in each alignment: left, right.
    for (int headerAlignment : {0, 1}) {
        SCOPED_TRACE(headerAlignment);
        // Only the header row changes its alignment; the detail cells keep theirs, right for the
        // amount and left for the specification.
        c.exec("UPDATE Reportset SET Alignment=? WHERE frmName=? AND obj='PageHeader_GridHade'",
               {headerAlignment, kForm});
        GridReport r;
        prepare(r);
        ASSERT_EQ(r.run(), BuildResult::Built);
        const QString path = programDir() + QStringLiteral("/margins.pdf");
        QFile::remove(path);
        ASSERT_TRUE(writeReportPdf(r, path));

        const QString text = testenv::pdfText(path, true);
        static const QRegularExpression separated(R"(13\.50\s+G-1)");
        EXPECT_TRUE(separated.match(text).hasMatch()) << text.toStdString();

        // Every cell text lies a small margin inside its box: the boxes keep their places.
        const double origin = r.pageLayout().paintRect(QPageLayout::Point).left();
        struct Cell { QString text; const LayoutItem* box; int alignment; };
        QVector<Cell> cells;
        // Items with a column of 0 or more belong to a grid column; the others are skipped. Two
        // printed columns give two headers and two detail cells, four in all.
        for (const LayoutItem& it : r.layout().pageHeader().items)
            if (it.column >= 0) cells.append({it.text, &it, it.alignment});
        for (const LayoutItem& it : r.layout().detail().items)
            if (it.column >= 0) cells.append({grid.rows[0].value(it.column), &it, it.alignment});
        ASSERT_EQ(cells.size(), 4);
        const QVector<testenv::PdfWord> words = testenv::pdfWordPages(path).value(0).words;
        for (const Cell& cell : cells) {
            SCOPED_TRACE(cell.text.toStdString());
            // The texts contain no blanks, so each is one word in the PDF and can be found by its
            // whole text.
            const auto w = std::find_if(words.begin(), words.end(),
                                        [&](const testenv::PdfWord& w) { return w.text == cell.text; });
            ASSERT_NE(w, words.end());
            const double left = origin + cell.box->left / 20.0;
            const double right = left + cell.box->width / 20.0;
            // The inset is measured on the side the text is aligned to: from the right edge for
            // alignment 1, otherwise from the left. On the other side the gap depends on the
            // length of the text.
            const double inset = cell.alignment == 1 ? right - w->xMax : w->xMin - left;
            EXPECT_GE(inset, 1.0);  // points
            EXPECT_LE(inset, 2.0);
        }
    }
}
