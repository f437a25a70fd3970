#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTest>

#include "core/Session.h"
#include "db/Connection.h"
#include "print/FactoryPrint.h"
#include "print/PreviewWindow.h"
#include "print/GridReport.h"
#include "support/TestEnv.h"
#include "ui/Fonts.h"
#include "ui/GridColumn.h"

using namespace print;

// The faces that the font names of the stored layouts resolve to, and what the preview, the
// printer and the PDF draw with them.
TEST(ReportFonts, TheLayoutsFontNamesDrawInTheInstalledFaces) {
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString kai = QStringLiteral("AR PL UKai CN");
    const struct { const char* name; const QString& family; } cases[] = {
        {"宋体", serif}, {"新宋体", serif}, {"仿宋_GB2312", serif}, {"SimSun", serif},
        {"黑体", sans},  {"微软雅黑", sans}, {"Arial", sans},      {"Tahoma", sans},
        {"MS Sans Serif", sans}, {"System", sans}, {"楷体", kai}, {"楷体_GB2312", kai},
        {"隶书", kai},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::installedFamily(QString::fromUtf8(c.name)), c.family);
        EXPECT_EQ(ui::fontFamilies(QString::fromUtf8(c.name)).first(), c.family);
        // A QFont anywhere in the program (screen widgets) gets the same face.
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(c.name))).family(), c.family);
    }
    // The report draws a name it does not know, or none, in the sans face.
    for (const char* name : {"", "未知字体"}) EXPECT_EQ(ui::installedFamily(QString::fromUtf8(name)), sans);
    // A widget that names no font draws in the sans face, not whichever CJK face the
    // platform would pick.
    EXPECT_EQ(QFontInfo(QFont()).family(), sans);
}

namespace {

const QString kForm = QStringLiteral("frmtest_preview");

class TestGrid : public ui::GridSource {
public:
    ui::GridColumns columns = {{"hh", "", 400, Qt::AlignCenter, false},
                               {"spbh", "编号", 1500, Qt::AlignLeft, false},
                               {"spmc", "名称", 2500, Qt::AlignLeft, false},
                               {"je", "金额", 1400, Qt::AlignRight, false}};
    ui::GridColumns sourceColumns() const override { return columns; }
    int sourceRowCount() const override { return 40; }
    QString sourceText(int row, int col) const override {
        switch (col) {
        case 1: return QStringLiteral("SP%1").arg(row + 1, 4, 10, QLatin1Char('0'));
        case 2: return QStringLiteral("欧阳志明销售部");
        case 3: return QStringLiteral("1,234.50");
        default: return QString::number(row + 1);
        }
    }
    double sourceNumber(int, int) const override { return 1234.5; }
    bool sourceIsDataRow(int) const override { return true; }
};

class ReportPreview : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        db::Connection c = db::Connection::open(yearDb());
        insertFactoryPrintRows(c, kForm, QStringLiteral("预览测试"));
        // The title in a Kai face, as documents print theirs.
        c.exec("UPDATE Reportset SET Font_Name = '楷体_GB2312' WHERE frmName = ? AND "
               "obj = 'PageHeader_bt'", {kForm});
    }
    GridReport& report() {
        if (!m_report) {
            m_report = std::make_unique<GridReport>(PrintTarget{kForm});
            m_report->setGrid(&grid);
            m_report->setTexts(PrintTexts::standard(session::LoginCzyXm));
            EXPECT_EQ(m_report->run(), BuildResult::Built);
        }
        return *m_report;
    }
    TestGrid grid;
    std::unique_ptr<GridReport> m_report;
};

// Dark pixels among the inked ones of an area: the blackness of its strokes.
double darkShare(const QImage& img, const QRect& area) {
    int ink = 0, dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int g = qGray(img.pixel(x, y));
            if (g < 200) ++ink;
            if (g < 100) ++dark;
        }
    return ink ? double(dark) / ink : 0;
}

// Rows of an area holding ink, first and last (-1 when none).
std::pair<int, int> inkRows(const QImage& img, const QRect& area) {
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 200) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

}  // namespace

TEST_F(ReportPreview, ThePdfEmbedsTheMappedFacesOnly) {
    const QString path = programDir() + QStringLiteral("/fonts.pdf");
    ASSERT_TRUE(writeReportPdf(report(), path));
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {path});
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList fonts;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (int i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) fonts << lines[i].section(' ', 0, 0);
    fonts.sort();
    EXPECT_EQ(fonts, QStringList({"NotoSerifCJKsc-Bold", "NotoSerifCJKsc-Regular", "UKaiCN"}));
}

TEST_F(ReportPreview, CellsShowBlackOnOneBaselineBetweenTheirRowLines) {
    ReportViewer v(report());
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_DOUBLE_EQ(v.previewWidget()->zoomFactor(), 1.0);  // opens at actual size
    const QImage img = v.previewWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The row lines: rows of pixels dark across the printed width.
    const int tableWidth = (1500 + 2500 + 1400) * img.logicalDpiX() / 1440;
    QVector<int> lineRows;
    int left = -1;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0, best = 0, start = -1, bestStart = -1;
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                if (run++ == 0) start = x;
                if (run > best) { best = run; bestStart = start; }
            } else {
                run = 0;
            }
        }
        if (best >= tableWidth * 9 / 10) {
            if (lineRows.isEmpty() || y > lineRows.last() + 1) lineRows << y;
            else lineRows.last() = y;  // a line drawn over two rows: its lower one
            left = bestStart;
        }
    }
    ASSERT_GE(lineRows.size(), 12) << "row lines found in the preview";

    // The reference: the cell text drawn directly in the report's face at the screen's size.
    QImage ref(400, 40, QImage::Format_RGB32);
    ref.fill(Qt::white);
    {
        QPainter p(&ref);
        QFont f;
        f.setFamilies(ui::fontFamilies(QStringLiteral("宋体")));
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setPointSizeF(10);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 400, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("欧阳志明销售部"));
    }
    const double refShare = darkShare(ref, ref.rect());
    ASSERT_GT(refShare, 0.1);

    const double px = img.logicalDpiX() / 1440.0;
    const struct { int from, to; } cells[] = {{0, 1500}, {1500, 4000}, {4000, 5400}};
    int bands = 0;
    for (int i = 1; i + 1 < lineRows.size(); ++i) {
        const int top = lineRows[i] + 2, bottom = lineRows[i + 1] - 2;  // inside the row lines
        if (bottom - top < 10) continue;
        SCOPED_TRACE(i);
        QVector<int> bottoms;
        for (const auto& c : cells) {
            const QRect area(left + int(c.from * px) + 1, top, int((c.to - c.from) * px) - 2,
                             bottom - top + 1);
            const auto [first, last] = inkRows(img, area);
            ASSERT_GE(first, 0) << "an empty cell";
            // Not cut by a row line: blank rows above and below the text inside the cell.
            EXPECT_GT(first, top) << "text reaches the line above";
            EXPECT_LT(last, bottom) << "text reaches the line below";
            bottoms << last;
        }
        // One baseline: the Latin code, the Chinese name and the amount end on the same row
        // (the ideographs' feet reach a pixel below the baseline).
        EXPECT_LE(*std::max_element(bottoms.begin(), bottoms.end()) -
                      *std::min_element(bottoms.begin(), bottoms.end()), 2);
        // Black: the Chinese name as dark as the same text drawn for the screen.
        const QRect name(left + int(1500 * px) + 1, top, int(2500 * px) - 2, bottom - top + 1);
        EXPECT_GT(darkShare(img, name), refShare * 0.8);
        ++bands;
    }
    EXPECT_GE(bands, 10);
}
