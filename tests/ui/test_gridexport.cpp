/*
 * Exports grids to files in a temporary folder and compares what was written, the messages shown
 * and the file handed to the desktop with what is expected. A workbook is checked by unzipping its
 * XML entries: unzipEntry feeds styleFormats and readSheet, which turns shared strings, styles and
 * values into SheetCells that carry the text a spreadsheet would show. The GridExport fixture
 * shares one grid, folder and message recorder with its tests, and GridExportDialog adds a
 * scripted save dialog and a recording file opener. Answers, dialog interceptors and openers have
 * to be in place before the export call, since the export asks while it runs.
 */
#include <gtest/gtest.h>

#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include "support/ReadOnlyFolder.h"
#include "ui/Grid.h"
#include "ui/DesktopOpen.h"
#include "ui/GridExport.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"

namespace {

using ui::ExportForm;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A list whose layout hides the id column (width 0), whose window hid a column without
// setting its width to 0, and which has a zero-width column that is not flagged hidden.
void makeList(ui::Grid& g) {
    // Three of the six columns remain when hidden ones are left out: hh, spmc and je, which become
    // A, B and C in the workbook.
    g.gridModel()->setColumns({{"hh", "行号", 500, Qt::AlignCenter, false},
                               {"id", "编号", 0, kLeft, true},
                               {"spmc", "名称", 2000, kLeft, false},
                               {"lbid", "类别", 1200, kLeft, false},
                               {"je", "金额", 1200, Qt::AlignRight | Qt::AlignVCenter, false},
                               {"bz", "备注", 0, kLeft, false}});
    // Column 3 keeps its width of 1200, so the hidden flag alone has to keep it out of the export.
    g.gridModel()->setColHidden(3, true);
    // The count includes the header row 0, so 3 gives the data rows 1 and 2 filled below.
    g.gridModel()->setRows(3);
    const QStringList r1{"1", "7", "螺丝", "x", "1,234.50", "n1"};
    // The empty name is there to show that a blank cell does not shift the amount after it.
    const QStringList r2{"2", "8", "", "y", "5.00", "n2"};
    for (int c = 0; c < 6; ++c) {
        g.gridModel()->setText(1, c, r1[c]);
        g.gridModel()->setText(2, c, r2[c]);
    }
}

// Lets the external unzip program write one archive entry to its standard output and returns those
// bytes. The exit code is not looked at, so an entry that is not in the archive gives no text
// rather than an error of its own.
QByteArray unzipEntry(const QString& file, const QString& entry) {
    QProcess p;
    p.start("unzip", {"-p", file, entry});
    // Also false when the program cannot be started. The XML readers then end at once and the
    // callers get empty lists and maps, which shows as a failed comparison in the tests.
    if (!p.waitForFinished(10000)) return {};
    return p.readAllStandardOutput();
}

// A cell of the first sheet: its text as a spreadsheet shows it (a number in its number
// format), and whether it is a number.
struct SheetCell {
    QString shown;
    bool number = false;
    // The raw number for arithmetic checks; it stays 0 for text cells.
    double value = 0;
    // Leaves value out, so an expected cell can be written as its text and number flag alone.
    // Tests that care about the value compare it separately.
    bool operator==(const SheetCell& o) const { return shown == o.shown && number == o.number; }
};

// The number format codes of the cell styles, by style index.
QStringList styleFormats(const QString& file) {
    // The ids 0 and 1 are built into the workbook format and need no numFmt element, so they are
    // entered beforehand. Another id without a declaration comes out as "?".
    QMap<int, QString> codes{{0, "General"}, {1, "0"}};
    QStringList formats;
    QXmlStreamReader xs(unzipEntry(file, "xl/styles.xml"));
    // xf elements also occur in other lists of the style sheet, such as cellStyleXfs. A cell's
    // style number counts within cellXfs, so taking in the others would shift every index.
    bool inCellXfs = false;
    while (!xs.atEnd()) {
        const QXmlStreamReader::TokenType t = xs.readNext();
        if (t == QXmlStreamReader::EndElement && xs.name() == u"cellXfs") inCellXfs = false;
        if (t != QXmlStreamReader::StartElement) continue;
        // The number formats stand before cellXfs in the style sheet, so one pass has the codes
        // ready when the xf elements refer to them.
        if (xs.name() == u"numFmt")
            codes[xs.attributes().value("numFmtId").toInt()] = xs.attributes().value("formatCode").toString();
        else if (xs.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && xs.name() == u"xf")
            formats << codes.value(xs.attributes().value("numFmtId").toInt(), "?");
    }
    return formats;
}

// A value shown in a format code: "#,##0." and places, "#,##0" with a literal point, "0", or
// General.
QString shownInFormat(double v, const QString& code) {
    // At 0 places the grid's text ends in a bare point, so 9 has to read "9.", which the quoted
    // point in the code stands for.
    if (code == "#,##0\".\"") return ui::formatNumber(v, 0);
    // The prefix "#,##0." has 6 characters and the rest are the places: "#,##0.0000" has 10, so 4
    // places, and 1742.3 reads "1,742.3000".
    if (code.startsWith("#,##0.") && code.size() > 6) return ui::formatNumber(v, int(code.size() - 6));
    if (code == "0") return QString::number(v, 'f', 0);
    if (code == "General") return QString::number(v, 'g', 15);
    // An unknown code is returned with a question mark, so the comparison fails and the failure
    // output names the code.
    return "?" + code;
}

// Cell reference ("B2") -> cell of the first sheet, strings resolved through the shared table.
QMap<QString, SheetCell> readSheet(const QString& file) {
    // Cells refer to these texts by position, so each si element must add exactly one entry, even
    // an empty one.
    QStringList shared;
    QXmlStreamReader ss(unzipEntry(file, "xl/sharedStrings.xml"));
    while (!ss.atEnd()) {
        // One string may be split into several formatted runs; including the child elements joins
        // them into one text.
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == u"si")
            shared << ss.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    const QStringList formats = styleFormats(file);
    QMap<QString, SheetCell> cells;
    QXmlStreamReader xs(unzipEntry(file, "xl/worksheets/sheet1.xml"));
    // A cell's reference, type and style are attributes of c, while its content sits in the v
    // element inside it. These variables carry them from one to the other. A cell without v gets
    // no entry in the map, which is how tests tell an absent cell.
    QString ref, type;
    int style = 0;
    while (!xs.atEnd()) {
        if (xs.readNext() != QXmlStreamReader::StartElement) continue;
        if (xs.name() == u"c") {
            ref = xs.attributes().value("r").toString();
            type = xs.attributes().value("t").toString();
            // A cell without a style attribute reads as 0, the first style.
            style = xs.attributes().value("s").toInt();
        } else if (xs.name() == u"v") {
            const QString v = xs.readElementText();
            if (type == "s") {
                // The content of a type "s" cell is an index into the shared strings. The number
                // flag and value keep their defaults.
                cells[ref] = {shared.value(v.toInt())};
            } else if (type.isEmpty() || type == "n") {
                // A missing type means a number in the workbook format. The shown text is rebuilt
                // from value and style, so a wrong format code fails the comparison even when the
                // value is right.
                cells[ref] = {shownInFormat(v.toDouble(), formats.value(style, "General")), true, v.toDouble()};
            } else {
                // Other types are made visible instead of dropped: a boolean cell holding 1
                // becomes "?b:1" and matches no expected text.
                cells[ref] = {"?" + type + ":" + v};
            }
        }
    }
    return cells;
}

// Cell reference -> the text the spreadsheet shows.
QMap<QString, QString> sheetCells(const QString& file) {
    QMap<QString, QString> out;
    const QMap<QString, SheetCell> cells = readSheet(file);
    for (auto it = cells.begin(); it != cells.end(); ++it) out[it.key()] = it.value().shown;
    return out;
}

// Gives each test a fresh folder, the list from makeList and a message recorder. Tests set the
// reply with answer() before exporting and read the recorded texts, icons and buttons afterwards.
class GridExport : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
        // that could not be made.
        ASSERT_TRUE(dir.isValid());
        makeList(grid);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ui::Grid grid;
    ui::MessageRecorder messages;
};

// Leaving out model columns 1, 3 and 5 must not leave gaps: the name moves from model column 2 to
// B and the amount from 4 to C.
TEST_F(GridExport, WorkbookHoldsTheShownColumnsClosedUp) {
    const QString file = path("list.xlsx");
    ASSERT_EQ(ui::WriteGridFile(grid, file, false), ExportForm::Workbook);
    const QMap<QString, QString> cells = sheetCells(file);
    const QMap<QString, QString> expected{
        {"A1", "行号"}, {"B1", "名称"}, {"C1", "金额"},
        {"A2", "1"},    {"B2", "螺丝"}, {"C2", "1,234.50"},
        {"A3", "2"},    {"C3", "5.00"},  // an empty cell keeps the later ones in place
    };
    // Comparing the whole maps also proves what is absent: a cell B3, even an empty one, or a
    // hidden column's text would fail.
    EXPECT_EQ(cells, expected);
    EXPECT_TRUE(unzipEntry(file, "xl/styles.xml").contains("shrinkToFit=\"1\""));
}

// With hidden columns included, each column keeps its model position: column 1 is B, column 3 is D
// and column 5 is F.
TEST_F(GridExport, WorkbookWithHiddenColumnsIncluded) {
    const QString file = path("all.xlsx");
    ASSERT_EQ(ui::WriteGridFile(grid, file, true), ExportForm::Workbook);
    const QMap<QString, QString> cells = sheetCells(file);
    EXPECT_EQ(cells.value("B1"), QString("编号"));
    EXPECT_EQ(cells.value("D2"), QString("x"));
    EXPECT_EQ(cells.value("F3"), QString("n2"));
    // 6 captions and 2 rows of 6 cells make 18, less the empty name in the second row.
    EXPECT_EQ(cells.size(), 17);
    EXPECT_FALSE(unzipEntry(file, "xl/styles.xml").contains("shrinkToFit"));
}

// A report's grid: row numbers, codes of digits, document numbers, dates, names, a
// specification that reads as a number in one row, a quantity at 0 places, a price and an
// amount at 4, and a total row that labels its sum in the code column.
TEST(GridExportCells, NumbersAreNumericCellsShowingTheGridsTextAndTheRestIsText) {
    QTemporaryDir dir;
    ui::Grid g;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    g.gridModel()->setColumns({{"hh", "行号", 500, Qt::AlignCenter, false},
                               {"spbh", "货品编号", 1200, kLeft, false},
                               {"djh", "单据号", 1800, kLeft, false},
                               {"ywrq", "业务日期", 1200, kLeft, false},
                               {"spmc", "货品名称", 1500, kLeft, false},
                               {"ggxh", "规格型号", 1200, kLeft, false},
                               {"sl", "数量", 1000, right, false},
                               {"dj", "单价", 1000, right, false},
                               {"je", "金额", 1200, right, false}});
    const QStringList rows[] = {
        {"1", "0012", "CGJH-20240105-001", "2024-01-05", "螺丝", "1.5", "9.", "1,742.3000", "15,680.7000"},
        {"2", "0345", "CGJH-20240105-002", "2024-01-06", "螺母", "DN50", "1,234.", "0.5000", "617.0000"},
        {"", "总 合 计:", "", "", "", "", "1,243.", "", "16,297.7000"},
    };
    g.gridModel()->setRows(4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c) g.gridModel()->setText(r + 1, c, rows[r][c]);
    // The total row's label and blanks must not turn the sum columns, or the row numbers it leaves
    // empty, into text.
    g.gridModel()->setRowKind(3, ui::RowKind::Total);

    const QString file = dir.filePath("report.xlsx");
    ASSERT_EQ(ui::WriteGridFile(g, file, false), ExportForm::Workbook);
    const QMap<QString, SheetCell> cells = readSheet(file);
    const QString letters = "ABCDEFGHI";
    const bool numberColumn[] = {true, false, false, false, false, false, true, true, true};
    for (int c = 0; c < 9; ++c) {
        const QString head = letters[c] + QString("1");
        // Captions are text cells even above number columns, so the expected number flag stays
        // false here.
        EXPECT_EQ(cells.value(head), (SheetCell{g.gridModel()->caption(c)})) << head;
        for (int r = 0; r < 3; ++r) {
            // Sheet row 1 holds the captions, so data row r of the array, counted from 0, lands in
            // sheet row r + 2.
            const QString ref = letters[c] + QString::number(r + 2);
            if (rows[r][c].isEmpty()) {
                EXPECT_FALSE(cells.contains(ref)) << ref;
                continue;
            }
            EXPECT_EQ(cells.value(ref), (SheetCell{rows[r][c], numberColumn[c]})) << ref;
        }
    }
    // The values are the shown ones, so a sum in the sheet adds what the grid shows.
    EXPECT_DOUBLE_EQ(cells.value("I2").value + cells.value("I3").value, cells.value("I4").value);
    // The trailing point belongs to the format alone; the stored value of "9." is plain 9.
    EXPECT_DOUBLE_EQ(cells.value("G2").value, 9.0);
    // 4 places in the grid's pattern; at 0 the point stands as a literal, as every spreadsheet
    // shows it.
    const QStringList formats = styleFormats(file);
    EXPECT_TRUE(formats.contains("#,##0.0000")) << formats.join(" ").toStdString();
    EXPECT_TRUE(formats.contains("#,##0\".\"")) << formats.join(" ").toStdString();

    // The tab-separated form is the grid's texts as before.
    const QString text = dir.filePath("report.txt");
    ASSERT_EQ(ui::WriteGridFile(g, text, false), ExportForm::Text);
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Item 0 of the split is the caption line, so item 1 is the first data row, with grouping and
    // trailing points unchanged.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split("\r\n").value(1), rows[0].join('\t'));
}

// A column is a number column only when all its data cells are in one number format: codes of
// digits, a column of mixed places and row numbers with a text stay text.
TEST(GridExportCells, AColumnOfOtherTextsStaysText) {
    QTemporaryDir dir;
    ui::Grid g;
    g.gridModel()->setColumns({{"hh", "行号", 500, Qt::AlignCenter, false},
                               {"bmbh", "部门编号", 1200, kLeft, false},
                               {"ggxh", "规格型号", 1200, kLeft, false},
                               {"sl", "数量", 1200, kLeft, false}});
    g.gridModel()->setRows(3);
    // The second row sets the cases: a text among row numbers, "12" beside the zero-led "01", and
    // "2.25" beside "1.5" with other places. The blank under "12.00" does not count against its
    // column, which stays numeric.
    const QStringList r1{"1", "01", "1.5", "12.00"}, r2{"二", "12", "2.25", ""};
    for (int c = 0; c < 4; ++c) {
        g.gridModel()->setText(1, c, r1[c]);
        g.gridModel()->setText(2, c, r2[c]);
    }
    const QString file = dir.filePath("list.xlsx");
    ASSERT_EQ(ui::WriteGridFile(g, file, false), ExportForm::Workbook);
    const QMap<QString, SheetCell> cells = readSheet(file);
    const struct {
        const char* ref;
        const char* shown;
        bool number;
    } expected[] = {{"A2", "1", false}, {"A3", "二", false}, {"B2", "01", false}, {"B3", "12", false},
                    {"C2", "1.5", false}, {"C3", "2.25", false}, {"D2", "12.00", true}};
    for (const auto& e : expected) EXPECT_EQ(cells.value(e.ref), (SheetCell{e.shown, e.number})) << e.ref;
    // 4 captions and 7 filled cells; the blank quantity D3 has no cell.
    EXPECT_EQ(cells.size(), 4 + 7);
}

// A column is known by its key, not by its texts: codes, document numbers and specifications
// that look like numbers stay texts, as does a column without a key beyond the row numbers;
// quantities, prices and amounts are numbers.
TEST(GridExportCells, CodesAndSpecificationsThatLookLikeNumbersStayText) {
    QTemporaryDir dir;
    ui::Grid g;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    g.gridModel()->setColumns({{"", "行号", 500, Qt::AlignCenter, false},
                               {"spbh", "货品编号", 1200, kLeft, false},
                               {"ggxh", "规格型号", 1200, kLeft, false},
                               {"djh", "单据号", 1200, kLeft, false},
                               {"sl", "数量", 1000, right, false},
                               {"dj", "单价", 1000, right, false},
                               {"je", "金额", 1200, right, false},
                               {"", "其他", 1000, right, false}});
    // Within each column the texts look like numbers, and the codes even share their number of
    // places, so the texts alone could not tell a code from a quantity. The last column has number
    // texts and right alignment but no key, and stays text.
    const QStringList rows[] = {{"1", "12.53", "1.5", "2024.0105", "3.00", "12.5000", "37.5000", "5.00"},
                                {"2", "7.50", "12.5", "2024.0106", "1.00", "7.5000", "7.5000", "6.00"}};
    const bool numberColumn[] = {true, false, false, false, true, true, true, false};
    g.gridModel()->setRows(3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c) g.gridModel()->setText(r + 1, c, rows[r][c]);
    const QString file = dir.filePath("codes.xlsx");
    ASSERT_EQ(ui::WriteGridFile(g, file, false), ExportForm::Workbook);
    const QMap<QString, SheetCell> cells = readSheet(file);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 2; ++r) {
            const QString ref = QString(QChar('A' + c)) + QString::number(r + 2);
            EXPECT_EQ(cells.value(ref), (SheetCell{rows[r][c], numberColumn[c]})) << ref;
        }
}

// The suffix is written in capitals to show that the text form is chosen whatever its case.
TEST_F(GridExport, TextFormIsTabSeparatedWithCrLf) {
    const QString file = path("list.TXT");
    EXPECT_EQ(ui::ExportGridToFile(nullptr, grid, file), ExportForm::Text);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The empty name still gets its place, hence two tabs in a row, and the last line ends in CR
    // LF as well.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QString("行号\t名称\t金额\r\n1\t螺丝\t1,234.50\r\n2\t\t5.00\r\n"));
    EXPECT_TRUE(messages.texts().isEmpty()) << "the text form asks nothing";
}

// A grid too wide for a worksheet.
struct WideSource : ui::GridSource {
    // A worksheet holds at most 16384 columns; this gives one more, so the workbook cannot be
    // written.
    ui::GridColumns sourceColumns() const override {
        return ui::GridColumns(16385, ui::GridColumn{"k", "c"});
    }
    int sourceRowCount() const override { return 1; }
    QString sourceText(int, int col) const override { return QString::number(col); }
    double sourceNumber(int, int) const override { return 0; }
    bool sourceIsDataRow(int) const override { return true; }
};

// The text is written under the very name asked for, wide.xlsx, and the result Text is the
// caller's sign that it is no workbook.
TEST_F(GridExport, FallsBackToTextWhenTheWorkbookCannotBeWritten) {
    const QString file = path("wide.xlsx");
    WideSource wide;
    EXPECT_EQ(ui::ExportGridToFile(nullptr, wide, file), ExportForm::Text);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The caption line, the single data row and the empty rest after the last line break.
    ASSERT_EQ(lines.size(), 3);
    // 16385 columns are parted by 16384 tabs, so no column was cut off.
    EXPECT_EQ(lines[1].count('\t'), 16384);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(GridExportName, TheWrittenNameCarriesTheWorkbookSuffix) {
    // Covers a bare name, a trailing point that must not double, and the old suffix in both cases.
    // In "/d/a.xls.d/list" the folder's ".xls" must stay untouched, and an empty name stays empty
    // instead of becoming a lone suffix.
    const struct { const char* typed; const char* written; } cases[] = {
        {"/d/list", "/d/list.xlsx"},         {"/d/list.", "/d/list.xlsx"},
        {"/d/list.xls", "/d/list.xlsx"},     {"/d/LIST.XLS", "/d/LIST.xlsx"},
        {"/d/list.xlsx", "/d/list.xlsx"},    {"/d/list.txt", "/d/list.txt"},
        {"/d/a.xls.d/list", "/d/a.xls.d/list.xlsx"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::exportFileName(c.typed), QString(c.written)) << c.typed;
}

TEST_F(GridExport, ANameWithTheOldSuffixGetsAWorkbookUnderXlsx) {
    messages.answer(ui::Answer::No);  // do not open it
    EXPECT_EQ(ui::ExportGridToFile(nullptr, grid, path("list.xls")), ExportForm::Workbook);
    EXPECT_FALSE(QFile::exists(path("list.xls")));
    ASSERT_TRUE(QFile::exists(path("list.xlsx")));
    EXPECT_EQ(sheetCells(path("list.xlsx")).value("B2"), QString("螺丝"));
    ASSERT_EQ(messages.texts().size(), 1);
    // The question names the file actually written, not the name that was passed in.
    EXPECT_EQ(messages.last(), "导出成功，是否打开" + QDir::toNativeSeparators(path("list.xlsx")) + "？");
}

// A place that cannot be written is named in a failure message, and nothing is asked.
TEST_F(GridExport, APlaceThatCannotBeWrittenSaysSo) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    testenv::ReadOnlyFolder locked(path("locked"));
    // A folder that does not exist and one that cannot be written to, the latter with both forms:
    // a workbook that fails for want of access must end in None, not in the text form.
    for (const QString& file : {path("missing/list.xlsx"), path("locked/list.xlsx"), path("locked/list.txt")}) {
        SCOPED_TRACE(file.toStdString());
        // The recorder serves all three rounds, so it is emptied for the count of one message to
        // hold in each.
        messages.clear();
        EXPECT_EQ(ui::ExportGridToFile(nullptr, grid, file), ExportForm::None);
        EXPECT_FALSE(QFile::exists(file));
        ASSERT_EQ(messages.messages().size(), 1);
        const ui::RecordedMessage& m = messages.messages().first();
        EXPECT_EQ(m.text, "导出失败，无法写入" + QDir::toNativeSeparators(file) + "！");
        EXPECT_EQ(m.icon, ui::Icon::Critical);
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        EXPECT_EQ(m.title, QString("系统提示"));
    }
}

// Runs exports through the save dialog without a user. choose() scripts the dialog, and the
// replaced file opener notes files in opened instead of starting a program.
class GridExportDialog : public GridExport {
protected:
    void SetUp() override {
        // The test framework calls the most derived SetUp alone, so the base has to be called here
        // or the grid stays empty.
        GridExport::SetUp();
        // The call returns the opener in force before, kept for TearDown. The lambda holds this,
        // so it must not stay installed after the fixture is gone.
        m_opener = ui::setFileOpener([this](const QString& file, const std::function<void()>&) { opened << file; });
    }
    void TearDown() override { ui::setFileOpener(m_opener); }
    // Answers the save dialog with a file name, or cancels it when the name is empty.
    ui::DialogInterceptor choose(const QString& name) {
        // The name is captured by value because the lambda runs later, when choose() has returned.
        // Callers keep the returned interceptor in a variable so that it lives through the export.
        return ui::DialogInterceptor([this, name](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(fd, nullptr);
            // Noted before the cancel branch, so the filter is known however the dialog ends.
            filter = fd->nameFilters().join(";");
            if (name.isEmpty()) {
                d.reject();
                return;
            }
            fd->selectFile(name);
            d.accept();
        });
    }
    QStringList opened;  // the files handed to the desktop
    QString filter;
    ui::FileOpener m_opener;
};

TEST_F(GridExportDialog, AddsTheSuffixAndAsksWhetherToOpen) {
    struct Case { ui::Answer answer; int opened; };
    for (const Case& c : {Case{ui::Answer::No, 0}, Case{ui::Answer::Yes, 1}}) {
        messages.clear();
        opened.clear();
        // The first round leaves out.xlsx behind; without removing it, the existence check in the
        // second round would prove nothing.
        QFile::remove(path("out.xlsx"));
        auto guard = choose(path("out"));
        messages.answer(c.answer);
        ui::ExportGrid(nullptr, grid, 0);
        EXPECT_EQ(filter, QString("Excel Files (*.xlsx)"));
        EXPECT_TRUE(QFile::exists(path("out.xlsx")));
        ASSERT_EQ(messages.messages().size(), 1);
        const ui::RecordedMessage& m = messages.messages().first();
        EXPECT_EQ(m.text, "导出成功，是否打开" + QDir::toNativeSeparators(path("out.xlsx")) + "？");
        EXPECT_EQ(m.icon, ui::Icon::Information);
        EXPECT_EQ(m.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(opened, c.opened ? QStringList{path("out.xlsx")} : QStringList{});
    }
}

// The answer Yes hands the file to the desktop; a desktop without a program for it is told,
// with the file, instead of nothing happening.
TEST_F(GridExport, OpeningAfterTheExportSaysWhenTheDesktopCannot) {
    // Each case pairs the answer and the desktop's behaviour with how many files are handed over
    // and whether a second message follows.
    struct Case {
        const char* what;
        ui::Answer answer;
        bool desktopOpens;
        int handedOver;
        bool told;
    };
    const Case cases[] = {{"No", ui::Answer::No, false, 0, false},
                          {"Yes, a program took it", ui::Answer::Yes, true, 1, false},
                          {"Yes, no program for it", ui::Answer::Yes, false, 1, true}};
    const QString file = path("list.xlsx");
    const QString shown = QDir::toNativeSeparators(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList handed;
        // Calls failed before returning, so the second message is already recorded when the export
        // call ends and no waiting is needed.
        const ui::FileOpener previous = ui::setFileOpener([&](const QString& f, const std::function<void()>& failed) {
            handed << f;
            if (!c.desktopOpens) failed();
        });
        messages.clear();
        messages.answer(c.answer);
        EXPECT_EQ(ui::ExportGridToFile(nullptr, grid, file), ExportForm::Workbook);
        // Restored before the checks, because a failing ASSERT leaves the function and the lambda
        // refers to locals of this loop round.
        ui::setFileOpener(previous);
        EXPECT_EQ(handed, c.handedOver ? QStringList{file} : QStringList{});
        // The question counts as one message; the warning about a missing program is the second.
        ASSERT_EQ(messages.messages().size(), c.told ? 2 : 1);
        EXPECT_EQ(messages.messages().first().text, "导出成功，是否打开" + shown + "？");
        if (!c.told) continue;
        const ui::RecordedMessage& m = messages.messages().last();
        EXPECT_EQ(m.text, "无法打开" + shown + "，没有找到可以打开此类文件的程序！");
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        EXPECT_EQ(m.title, QString("系统提示"));
    }
}

// The desktop's opener tells by its exit code whether a program took the file: a failing one
// is told once it has ended.
TEST_F(GridExport, TheDesktopOpenersFailureIsToldWhenItEnds) {
    // The file opener is not replaced here, so a real process is started and its failure arrives
    // later, through the event loop.
    const QString file = path("list.xlsx");
    const QString script = path("opener.sh");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 3\n");
    // Closing flushes the script to disk; a file still open for writing may also be refused when
    // run.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Two ways to fail: a program that runs and ends with a non-zero code, and one that cannot be
    // started. Both must lead to the same message.
    for (const QString& program : {script, path("no-such-opener")}) {
        SCOPED_TRACE(program.toStdString());
        const QString before = ui::setDesktopProgram(program);
        messages.clear();
        messages.answer(ui::Answer::Yes);
        EXPECT_EQ(ui::ExportGridToFile(nullptr, grid, file), ExportForm::Workbook);
        // Keeps events running until the second message arrives, for at most 10 seconds; a plain
        // comparison could come before the process has ended.
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 2, 10000);
        EXPECT_EQ(messages.messages().last().text,
                  "无法打开" + QDir::toNativeSeparators(file) + "，没有找到可以打开此类文件的程序！");
        ui::setDesktopProgram(before);
    }
}

TEST_F(GridExportDialog, ATypedXlsNameIsWrittenAsXlsx) {
    auto guard = choose(path("report.xls"));
    messages.answer(ui::Answer::No);
    ui::ExportGrid(nullptr, grid, 0);
    EXPECT_TRUE(QFile::exists(path("report.xlsx")));
    EXPECT_FALSE(QFile::exists(path("report.xls")));
}

TEST_F(GridExportDialog, CancelWritesNothingAndShowsNothing) {
    auto guard = choose(QString());
    ui::ExportGrid(nullptr, grid, 0);
    // Proves that the dialog did appear and was cancelled; without it, an export that did nothing
    // at all would pass too.
    EXPECT_EQ(guard.count(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GridExportDialog, ATextNameGivesTheTextFormWithoutAQuestion) {
    auto guard = choose(path("list.txt"));
    ui::ExportGrid(nullptr, grid, 0);
    EXPECT_TRUE(QFile::exists(path("list.txt")));
    // A typed .txt is a suffix in its own right and must not get the workbook suffix added behind
    // it.
    EXPECT_FALSE(QFile::exists(path("list.txt.xlsx")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace

