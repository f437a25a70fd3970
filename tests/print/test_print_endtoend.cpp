#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include "core/Session.h"
#include "db/AmountText.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "print/FactoryLayouts.h"
#include "print/FactoryPrint.h"
#include "print/GridSet.h"
#include "print/PreviewWindow.h"
#include "print/PrintGrid.h"
#include "print/GridReport.h"
#include "support/PdfText.h"
#include "support/PrintToPdf.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/NumberFormat.h"

// A list window from its stored layout to the printed pages: GridSet rows from a layout file,
// the window's print rows, a grid filled by column keys from goods in the year database, and the
// print request's preview written to PDF.
namespace {

const QString kForm = QStringLiteral("frmtest_dyspgl");
const QString kTitle = QStringLiteral("货品清单");
constexpr int kGoods = 300;

// 规格型号 is hidden on screen but printed, 备注 shown but not printed, the id never shown.
const char kLayout[] = R"({
  "prints": true,
  "grids": [{
    "name": "VSFlexGrid1",
    "columns": [
      {"key": "hh",   "caption": "行号",     "width": 400,  "align": "center"},
      {"key": "spbh", "caption": "货品编号", "width": 1200},
      {"key": "spmc", "caption": "货品名称", "width": 2000},
      {"key": "sl",   "caption": "数量",     "width": 900,  "align": "right"},
      {"key": "dj",   "caption": "单价",     "width": 1000, "align": "right"},
      {"key": "je",   "caption": "金额",     "width": 1400, "align": "right"},
      {"key": "ggxh", "caption": "规格型号", "width": 1600, "shown": false, "print": true},
      {"key": "spdw", "caption": "单位",     "width": 500,  "align": "center"},
      {"key": "bz",   "caption": "备注",     "width": 1500, "print": false},
      {"key": "id",   "caption": "ID",       "width": 0,    "visible": false}
    ]
  }]
})";

// Quantity and price of goods item i (from 1); their product is exact in binary.
int quantityOf(int i) { return i % 9 + 1; }
double priceOf(int i) { return 5.25 + (i % 13) * 1.5; }
QString codeOf(int i) { return QStringLiteral("SP%1").arg(i, 4, 10, QLatin1Char('0')); }

// The printing list window: its grid laid out from the stored layout and filled by column keys.
class GoodsListWindow : public QWidget {
public:
    GoodsListWindow() {
        setObjectName(kForm);
        grid = new ui::Grid(this);
        grid->setObjectName(QStringLiteral("VSFlexGrid1"));
        auto* box = new QVBoxLayout(this);
        box->addWidget(grid);
        const auto n = db::ExecSql(session::yearDbPath(),
            QStringLiteral("SELECT count(*) AS n FROM GridSet WHERE FormName = ? AND GridName = ?"),
            {kForm, QStringLiteral("VSFlexGrid1")});
        ui::InitGridStyle(*grid, 1, n ? n->value(QStringLiteral("n")).toInt() : 0);
        applied = print::LoadGridSet(*grid, kForm, QStringLiteral("VSFlexGrid1"));
        fill();
    }
    void fill() {
        grid->gridModel()->setRows(1);
        auto rs = db::ExecSql(session::yearDbPath(), QStringLiteral(
            "SELECT id, spbh, spmc, ggxh, spdw, bz, sl, dj, sl * dj AS je FROM "
            "(SELECT id, spbh, spmc, ggxh, spdw, bz, id % 9 + 1 AS sl, "
            "5.25 + (id % 13) * 1.5 AS dj FROM spxxb) ORDER BY spbh"));
        if (!rs) return;
        ui::FillByColKeyOptions o;
        o.decimals = {{QStringLiteral("sl"), session::SlDecimals},
                      {QStringLiteral("dj"), session::JeDecimals},
                      {QStringLiteral("je"), session::JeDecimals}};
        ui::FillByColKey(*grid, *rs, o);
        ui::NumberGridRows(*grid);
    }
    bool printGrid() {
        print::PrintRequest request(session::LoginCzyXm, session::JeDecimals);
        request.formName = kForm;
        return print::PrintGrid(this, *grid, request);
    }

    ui::Grid* grid = nullptr;
    print::AppliedLayout applied;
};

// What the preview showed, read while it was open.
struct Printout {
    QStringList pages;     // text of each PDF page, physical layout
    int perPage = 0;       // detail rows that fit between page header and footer
    int reportPages = 0;
    bool amountColumn = false;
};

class PrintEndToEndTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        session::LoginCzyXm = QStringLiteral("李四");
        db::Connection c = db::Connection::open(yearDb());
        print::insertFactoryLayout(c, print::parseFactoryLayout(kForm, QByteArray(kLayout)));
        print::insertFactoryPrintRows(c, kForm, kTitle);
        c.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO spxxb (spbh, spmc, ggxh, spdw, bz) "
                   "SELECT printf('SP%04d', i), '货品' || i, 'G-' || i, '个', '备注' || i FROM n"),
               {kGoods});
        m_oldProbe = print::setPrinterProbe([] { return true; });
    }
    void TearDown() override {
        print::setPrinterProbe(m_oldProbe);
        testenv::DataFolderTest::TearDown();
    }

    // Presses print on the window and writes the shown preview's report to PDF.
    Printout printToPdf(GoodsListWindow& w) {
        Printout out;
        const testenv::PdfPrintout pdf = testenv::printToPdf(
            programDir() + QStringLiteral("/printout.pdf"), [&] { EXPECT_TRUE(w.printGrid()); },
            [&](print::ReportViewer& viewer) {
                auto* report = dynamic_cast<print::GridReport*>(&viewer.report());
                ASSERT_NE(report, nullptr);
                ASSERT_EQ(report->lastResult(), print::BuildResult::Built);
                const print::ReportLayout& l = report->layout();
                ASSERT_GT(l.detail().height, 0);
                out.perPage = (report->bodyHeight() - l.pageHeader().height - l.pageFooter().height) /
                              l.detail().height;
                out.reportPages = report->pageCount();
                out.amountColumn = l.amountColumn() >= 0;
                EXPECT_EQ(viewer.pageCount(), report->pageCount());
            });
        EXPECT_EQ(pdf.previews, 1);
        bool ok = false;
        out.pages = pdf.pages(true, &ok);
        EXPECT_TRUE(ok);
        return out;
    }

    static QString flat(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

private:
    print::PrinterProbe m_oldProbe;
};

TEST_F(PrintEndToEndTest, AListOfThreeHundredGoodsPrintsPageByPageAsTheLayoutSays) {
    GoodsListWindow w;
    ASSERT_TRUE(w.applied.ok);
    ui::Grid& g = *w.grid;
    ASSERT_EQ(g.gridModel()->rows(), kGoods + 1);
    // The grid as the window shows it: keys from the layout, hidden and shown columns.
    ASSERT_EQ(g.gridModel()->cols(), 10);
    EXPECT_TRUE(g.colHidden(g.gridModel()->columnIndex("ggxh")));
    EXPECT_TRUE(g.colHidden(g.gridModel()->columnIndex("id")));
    EXPECT_FALSE(g.colHidden(g.gridModel()->columnIndex("bz")));
    EXPECT_EQ(g.gridModel()->text(1, g.gridModel()->columnIndex("je")),
              ui::formatNumber(quantityOf(1) * priceOf(1), 2));

    const Printout out = printToPdf(w);
    ASSERT_TRUE(out.amountColumn);
    ASSERT_GT(out.perPage, 0);
    const int expectedPages = (kGoods + out.perPage - 1) / out.perPage;
    ASSERT_GE(expectedPages, 3) << "the printout spans several pages";
    EXPECT_EQ(out.reportPages, expectedPages);
    ASSERT_EQ(out.pages.size(), expectedPages);

    const QRegularExpression code(QStringLiteral("\\bSP\\d{4}\\b"));
    const QRegularExpression pageNumber(QStringLiteral("(\\d+)\\s*/\\s*(\\d+)"));
    double total = 0;
    for (int p = 0; p < out.pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& text = out.pages[p];
        const QString f = flat(text);
        EXPECT_TRUE(text.contains(kTitle));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The column-header row: the printed columns in grid order, the hidden 规格型号 among
        // them, neither 行号 nor 备注 nor the id.
        const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
            return l.contains(QStringLiteral("货品编号"));
        });
        ASSERT_NE(header, lines.end());
        EXPECT_EQ(flat(*header), QStringLiteral("货品编号货品名称数量单价金额规格型号单位"));
        EXPECT_FALSE(text.contains(QStringLiteral("备注")));
        for (int i = 1; i <= 6; ++i) EXPECT_TRUE(text.contains(QStringLiteral("字段%1").arg(i)));
        EXPECT_TRUE(f.contains(QStringLiteral("制单人：李四")));
        EXPECT_TRUE(text.contains(QStringLiteral("经办人")));
        EXPECT_TRUE(text.contains(QStringLiteral("收货单位(签字)")));

        // Exactly the rows that the layout puts on this page, in grid order, each on one line
        // with its printed cells.
        const int first = p * out.perPage + 1;
        const int last = std::min(kGoods, first + out.perPage - 1);
        QStringList codes;
        for (auto it = code.globalMatch(text); it.hasNext();) codes << it.next().captured();
        QStringList expected;
        for (int i = first; i <= last; ++i) expected << codeOf(i);
        EXPECT_EQ(codes, expected);

        double sub = 0;
        for (int i = first; i <= last; ++i) {
            const double je = quantityOf(i) * priceOf(i);
            sub += je;
            const QString row = codeOf(i) + QStringLiteral("货品%1").arg(i) +
                                ui::formatNumber(quantityOf(i), 2) + ui::formatNumber(priceOf(i), 2) +
                                ui::formatNumber(je, 2) + QStringLiteral("G-%1个").arg(i);
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
                return l.contains(codeOf(i));
            });
            ASSERT_NE(line, lines.end()) << i;
            EXPECT_EQ(flat(*line), row) << line->toStdString();
        }
        total += sub;
        EXPECT_TRUE(f.contains(QStringLiteral("小计：") + ui::formatNumber(sub, 2))) << sub;
        EXPECT_TRUE(f.contains(QStringLiteral("本页小计(大写):") + db::AmountToDx(sub))) << sub;
        EXPECT_TRUE(f.contains(QStringLiteral("总计：") + ui::formatNumber(total, 2))) << total;

        // The page number prints as number, slash, page count; the stored "第1页" does not.
        QStringList numbers;
        for (auto it = pageNumber.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            numbers << m.captured(1) + QLatin1Char('/') + m.captured(2);
        }
        EXPECT_EQ(numbers, QStringList{QStringLiteral("%1/%2").arg(p + 1).arg(expectedPages)});
        EXPECT_FALSE(f.contains(QStringLiteral("第1页")));
    }
    double sum = 0;
    for (int i = 1; i <= kGoods; ++i) sum += quantityOf(i) * priceOf(i);
    EXPECT_DOUBLE_EQ(total, sum);
    EXPECT_DOUBLE_EQ(total, ui::SumGridCol(g, g.gridModel()->columnIndex("je")));
    EXPECT_TRUE(flat(out.pages.last()).contains(QStringLiteral("总计：") + ui::formatNumber(sum, 2)));
}

}  // namespace

namespace {

// The employee list's grid as its window shows it: laid out by its factory layout.
class EmployeeGrid : public ui::GridSource {
public:
    EmployeeGrid() {
        db::Connection c = db::Connection::open(session::yearDbPath());
        m_columns = print::layoutColumns(print::readLayout(c, QStringLiteral("frmjbxx_yggl"),
                                                           QStringLiteral("VSFlexGrid1")))
                        .columns;
        for (int i = 1; i <= 70; ++i) {
            QStringList row;
            for (const ui::GridColumn& col : m_columns) {
                const QString k = col.key;
                row << (k == "hh"     ? QString::number(i)
                        : k == "ygbh" ? QStringLiteral("YG%1").arg(i, 4, 10, QLatin1Char('0'))
                        : k == "ygmc" ? QStringLiteral("欧阳志明%1").arg(i)
                        : k == "pysz" ? QStringLiteral("OYZM")
                        : k == "ssbm" ? QStringLiteral("华东销售部")
                        : k == "bz"   ? QStringLiteral("长期合同员工")
                                      : QString::number(i));
            }
            m_rows << row;
        }
    }
    ui::GridColumns sourceColumns() const override { return m_columns; }
    int sourceRowCount() const override { return int(m_rows.size()); }
    QString sourceText(int r, int c) const override { return m_rows.value(r).value(c); }
    double sourceNumber(int, int) const override { return 0; }
    bool sourceIsDataRow(int) const override { return true; }

private:
    ui::GridColumns m_columns;
    QVector<QStringList> m_rows;
};

}  // namespace

TEST_F(PrintEndToEndTest, TheEmployeeListPrintsEveryTextInsideThePageAndApart) {
    session::LoginCzyXm = QStringLiteral("系统管理员");
    const QString form = QStringLiteral("frmjbxx_yggl");
    db::Connection c = db::Connection::open(yearDb());
    // Every footer text shown: the maker, the handler, the receiver's signature, the page number.
    c.exec("UPDATE Reportset SET visble = 1 WHERE frmName = ? AND obj LIKE 'PageFooter_field%'",
           {form});
    struct Case {
        const char* what;
        const char* printed;  // SQL condition on ColsSign of the printed columns
    };
    const Case cases[] = {
        {"the factory print widths", "1"},
        {"one narrow column: the footer texts outgrow the print width", "ColsSign = 'ygbh'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.exec(QStringLiteral("UPDATE GridSet SET PrintSign = CASE WHEN %1 THEN 1 ELSE 0 END "
                              "WHERE FormName = ? AND ColsSign <> 'hh'").arg(k.printed),
               {form});
        EmployeeGrid grid;
        const QString path = programDir() + QStringLiteral("/employees.pdf");
        print::PrintRequest request(session::LoginCzyXm, session::JeDecimals);
        request.formName = form;
        request.shortPrinterMessage = true;
        bool printed = false;
        testenv::printToPdf(path, [&] { printed = print::PrintGrid(nullptr, grid, request); });
        ASSERT_TRUE(printed);
        bool ok = false;
        const QVector<testenv::PdfPage> pages = testenv::pdfWordPages(path, &ok);
        ASSERT_TRUE(ok);
        ASSERT_GE(pages.size(), 2);
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const testenv::PdfPage& page = pages[p];
            const double margin = 720 / 20.0;  // the factory margins, points
            QStringList texts;
            for (int i = 0; i < page.words.size(); ++i) {
                const testenv::PdfWord& a = page.words[i];
                texts << a.text;
                SCOPED_TRACE(a.text.toStdString());
                EXPECT_GE(a.xMin, margin - 0.5);
                EXPECT_LE(a.xMax, page.width - margin + 0.5);
                EXPECT_GE(a.yMin, margin - 4);  // the font's ascent above the text box
                EXPECT_LE(a.yMax, page.height - margin + 4);
                for (int j = i + 1; j < page.words.size(); ++j) {
                    const testenv::PdfWord& b = page.words[j];
                    const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                    const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                    EXPECT_FALSE(across > 0.5 && down > 3) << "overlaps " << b.text.toStdString();
                }
            }
            for (const char* t : {"制单人：系统管理员", "经办人", "收货单位(签字)"})
                EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << texts.join(' ').toStdString();
        }
    }
}

// The goods list with the longest codes, names and specifications the editors take, on a few of
// its goods: every cell prints whole inside its column (a code too long for 70% of its size in
// pieces), no word below 70% of its font's size, the numbers of a column on a page at one size,
// and the preview draws every word at the paper's size.
TEST_F(PrintEndToEndTest, AListWithTheLongestValuesKeepsEveryTextWholeAndReadable) {
    const QString code = QStringLiteral("GDFM09001-").leftJustified(49, '7') + "1";
    const QString name = QStringLiteral("华东地区机械配件制造与进出口贸易有限责任公司").repeated(3).left(50);
    const QString spec = QStringLiteral("M12x1.25-120-8.8级镀锌").leftJustified(49, 'x') + "9";
    db::Connection(db::Connection::open(yearDb()))
        .exec("UPDATE spxxb SET spbh = ? || id, spmc = ?, ggxh = ? WHERE id IN (3, 150)", {code, name, spec});
    GoodsListWindow w;
    const testenv::PdfPrintout out = testenv::printToPdf({}, [&] { EXPECT_TRUE(w.printGrid()); },
                                                         [&](print::ReportViewer& v) {
        auto* report = dynamic_cast<print::GridReport*>(&v.report());
        ASSERT_NE(report, nullptr);
        const QString paper = programDir() + QStringLiteral("/paper.pdf");
        const testenv::PreviewAndPaper pp =
            testenv::previewAndPaper(v, programDir() + QStringLiteral("/preview.pdf"), paper);
        EXPECT_EQ(pp.preview, pp.paper);
        const QStringList previewSizes = testenv::previewSizeFaults(pp);
        EXPECT_TRUE(previewSizes.isEmpty()) << previewSizes.join('\n').toStdString();
        const QStringList cells = testenv::cellFaults(*report, *w.grid, paper);
        EXPECT_TRUE(cells.isEmpty()) << cells.join('\n').toStdString();
        const QVector<QVector<testenv::PlacedText>> texts = testenv::reportTexts(*report, *w.grid);
        const QStringList sizes = testenv::sizeFaults(testenv::sizedWords(paper, report->pageLayout(), texts), texts,
                                                      testenv::numberColumns(*w.grid));
        EXPECT_TRUE(sizes.isEmpty()) << sizes.join('\n').toStdString();
    });
    EXPECT_EQ(out.previews, 1);
}
