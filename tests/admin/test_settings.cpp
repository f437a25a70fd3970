// System settings and the custom paper size.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include "admin/AdminTestSupport.h"
#include "admin/PaperForm.h"
#include "admin/SettingsDialog.h"
#include "core/Session.h"
#include "print/PreviewPaperDialog.h"
#include "print/PrintGrid.h"
#include "print/ReportSettings.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/NumberFormat.h"

namespace {

using admin::SettingsDialog;

// Captions of the window, as the user reads them.
const QStringList kTabs = {"小数位", "库存核算", "单位信息", "打印设置"};
// Compared with the group boxes after both lists are sorted, so the order here is free, but a
// frame missing, added or doubled fails the test.
const QStringList kFrames = {"小数位数", "库存核算方法", "单位信息"};
// Each of these must be found among the window's labels; further labels and repeated ones such as
// CM do not fail the test.
const QStringList kLabels = {"数量：", "金额：",     "库存核算方法:移动加权平均法", "单位名称：", "单位地址：",
                             "联 系 人：", "联系电话：", "名称：", "宽度：", "CM", "高度："};

// One centimetre is 10000 units, so 24.1 gives 241000. The two small values are exact binary
// fractions that land on a tie: 0.03125 gives 312.5 and goes down to the even 312, 0.09375 gives
// 937.5 and goes up to the even 938. Rounding halves upwards would give 313 for the first.
TEST(PaperUnits, CentimetresBecomeThousandthsOfAMillimetreWithHalvesToEven) {
    const struct {
        double cm;
        qint64 microns;
    } cases[] = {{24.1, 241000}, {9.3, 93000}, {21, 210000}, {0.03125, 312}, {0.09375, 938}, {-2, -20000}};
    for (const auto& c : cases) EXPECT_EQ(admin::cmToMicrons(c.cm), c.microns) << c.cm;
    // The way back drops trailing zeros and a bare decimal point (210000 is "21") and writes small
    // values out in full, without an exponent (5 is "0.0005").
    const struct {
        qint64 microns;
        const char* text;
    } back[] = {{241000, "24.1"}, {210000, "21"}, {99000, "9.9"}, {5, "0.0005"}, {0, "0"}};
    for (const auto& b : back) EXPECT_EQ(admin::micronsToCmText(b.microns), QString(b.text));
}

// Gives each test a logged-in system user, a known settings row and a printer that is reported as
// present whatever the machine has. The two readers go to the database and the settings file
// rather than to the window, so the tests compare what was really stored.
class SettingsTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAsSystem();
        // The setter hands back the probe that was in place, which TearDown needs. Without the
        // replacement the paper step would depend on the printers of the machine running the test.
        m_probe = print::setPrinterProbe([] { return true; });
        db::Connection::open(yearDb()).exec(
            "UPDATE xtglb SET xsws=2, jews=4, dwmc='启衡公司', dwdz='海淀区', lxr='王五', lxrdh='010-1'");
    }
    void TearDown() override {
        // The probe outlives the test object, so a replacement left in place would reach the tests
        // that follow.
        print::setPrinterProbe(m_probe);
        DataFolderTest::TearDown();
    }
    // One string per row, with the seven columns joined by '|'. A column without a value leaves
    // its place empty, so the positions stay fixed: the company name is always section 3.
    QStringList settingsRow() {
        return admintest::rowsOf(yearDb(), "SELECT qybz, xsws, jews, dwmc, dwdz, lxr, lxrdh FROM xtglb");
    }
    // Name, width and height joined by '|'. The texts are compared as stored, so "9.9" and "9.90"
    // would differ.
    QString iniPaper() {
        QSettings s(session::settingsFilePath(), QSettings::IniFormat);
        return s.value("Paper/CustomName").toString() + "|" + s.value("Paper/CustomWidthCm").toString() + "|" +
               s.value("Paper/CustomHeightCm").toString();
    }
    // The probe found by SetUp, held until TearDown puts it back.
    print::PrinterProbe m_probe;
};

// Checks the window as first opened, then that the arrows stop at their limits and that leaving by
// the exit button discards what they changed.
TEST_F(SettingsTest, TheWindowShowsTheStoredSettingsOnItsFourTabs) {
    SettingsDialog d;
    EXPECT_EQ(d.objectName(), QString("frmxtgl_xtsz"));
    EXPECT_EQ(d.windowTitle(), QString("系统设置"));
    QStringList tabs;
    for (int i = 0; i < d.tabs()->count(); ++i) tabs << d.tabs()->tabText(i);
    EXPECT_EQ(tabs, kTabs);
    EXPECT_EQ(d.tabs()->currentIndex(), 0);
    QStringList frames, labels;
    // Frames without a title are passed over, as they show the user no caption.
    for (QGroupBox* g : d.findChildren<QGroupBox*>())
        if (!g->title().isEmpty()) frames << g->title();
    for (QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
    frames.sort();
    QStringList expected = kFrames;
    expected.sort();
    EXPECT_EQ(frames, expected);
    for (const QString& l : kLabels) EXPECT_TRUE(labels.contains(l)) << l;
    EXPECT_EQ(d.findChild<QPushButton*>("cmdqd")->text(), QString("确定(&O)"));
    EXPECT_EQ(d.findChild<QPushButton*>("cmdtc")->text(), QString("退出(&X)"));

    const struct {
        const char* box;
        const char* text;
    } boxes[] = {{"txtsl", "2"},       {"txtje", "4"},          {"txtdwmc", "启衡公司"}, {"txtdwdz", "海淀区"},
                 {"txtlxr", "王五"},   {"txtlxdh", "010-1"},    {"Text1", "启衡自定义"},
                 {"txtprintwidth", "24.1"}, {"txtprintheight", "9.3"}};
    // The first six texts are those SetUp wrote to the settings row. The three paper texts appear
    // although no test step has stored a paper.
    for (const auto& b : boxes) EXPECT_EQ(d.box(b.box)->text(), QString(b.text)) << b.box;
    EXPECT_FALSE(d.box("Text1")->isEnabled());
    EXPECT_TRUE(d.box("txtsl")->isReadOnly());
    EXPECT_TRUE(d.box("txtje")->isReadOnly());
    EXPECT_EQ(d.box("txtdwdz")->maxLength(), 250);
    EXPECT_EQ(d.box("txtdwmc")->maxLength(), 50);

    // Only the arrows change the decimal places, from 0 to 10.
    EXPECT_EQ(d.upDown("UpDownsl")->value(), 2);
    // From 2, eight steps reach 10 and the other four must leave it there. Below, four clicks take
    // 4 down to 0 and the other eight must not go under it.
    for (int i = 0; i < 12; ++i) d.upDown("UpDownsl")->stepUp();
    EXPECT_EQ(d.box("txtsl")->text(), QString("10"));
    for (int i = 0; i < 12; ++i) QTest::mouseClick(d.upDown("UpDownje")->findChild<QWidget*>("down"), Qt::LeftButton);
    EXPECT_EQ(d.box("txtje")->text(), QString("0"));
    // 退出 stores nothing and asks nothing.
    QTest::mouseClick(d.findChild<QPushButton*>("cmdtc"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The boxes stood at 10 and 0 when the window was left, yet the row still holds 2 and 4.
    EXPECT_EQ(settingsRow(), QStringList({"0|2|4|启衡公司|海淀区|王五|010-1"}));
}

// Follows the new decimal places from the save into the session values, from there into formatted
// numbers and a filled list, and last through a fresh login.
TEST_F(SettingsTest, SavingStoresTheSettingsAndEveryNumberAfterwardsTakesTheNewPlaces) {
    SettingsDialog d;
    d.upDown("UpDownsl")->stepUp();  // 3
    for (int i = 0; i < 3; ++i) d.upDown("UpDownje")->stepDown();  // 1
    d.box("txtdwmc")->setText("  新公司 ");
    d.box("txtlxdh")->setText("");
    QTest::mouseClick(d.findChild<QPushButton*>("cmdqd"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('/').toStdString();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The spaces around the company name are stored as typed, and the emptied phone box leaves its
    // column empty.
    EXPECT_EQ(settingsRow(), QStringList({"0|3|1|  新公司 |海淀区|王五|"}));
    // The save itself changes the session values; the login further down comes later and is not
    // what sets them here.
    EXPECT_EQ(session::SlDecimals, 3);
    EXPECT_EQ(session::JeDecimals, 1);

    EXPECT_EQ(ui::formatQuantity(1234.5678), QString("1,234.568"));
    EXPECT_EQ(ui::formatAmount(1234.56), QString("1,234.6"));
    // A list filled afterwards shows them.
    db::Connection::open(yearDb()).exec("INSERT INTO spxxb (spbh, spmc, dqsl, pjjj) VALUES ('SP1', '螺丝', 2.5, 1.25)");
    ui::Grid g;
    ui::InitGridStyle(g, 1, 3);
    g.gridModel()->setColumns({{"hh", ""}, {"dqsl", "数量"}, {"pjjj", "均价"}});
    // The query has no "hh" column, so grid column 0 gets nothing from it, and the two values are
    // found in columns 1 and 2 by their keys.
    db::Recordset rs = db::Connection::open(yearDb()).query("SELECT dqsl, pjjj FROM spxxb");
    ui::FillByColKeyOptions opt;
    // The places are copied from the session here, so these options have to be built after the
    // save to carry 3 and 1.
    opt.decimals = {{"dqsl", session::SlDecimals}, {"pjjj", session::JeDecimals}};
    ui::FillByColKey(g, rs, opt);
    EXPECT_EQ(g.gridModel()->text(1, 1), QString("2.500"));
    // 1.25 is an exact tie at one place and becomes 1.3, so halves go away from zero here, unlike
    // the paper sizes, where a tie goes to the even neighbour.
    EXPECT_EQ(g.gridModel()->text(1, 2), QString("1.3"));

    // The next login reads them too.
    ASSERT_TRUE(testenv::login("system", "", QDate(2024, 3, 15)));
    EXPECT_EQ(session::SlDecimals, 3);
    EXPECT_EQ(session::JeDecimals, 1);
}

TEST_F(SettingsTest, WithoutASettingsRowTheSaveAddsOne) {
    db::Connection::open(yearDb()).exec("DELETE FROM xtglb");
    // A known value that differs from an empty or zero box, so that the last check can tell
    // whether the save touched it.
    session::JeDecimals = 4;
    SettingsDialog d;
    // The boxes stay empty although the session holds 4 for the amounts: they are filled from the
    // row, not from the session.
    for (const char* b : {"txtsl", "txtje", "txtdwmc", "txtlxdh"}) EXPECT_TRUE(d.box(b)->text().isEmpty()) << b;
    d.box("txtdwmc")->setText("启衡");
    d.save();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // Exactly one row is added, and the boxes left empty leave their columns without a value
    // instead of storing 0.
    EXPECT_EQ(settingsRow(), QStringList({"|||启衡|||"}));
    EXPECT_EQ(session::JeDecimals, 4);  // an empty box is no number
}

TEST_F(SettingsTest, AClosedYearsSettingsAreNotWritten) {
    // Set before the window is built, since the button is looked at straight after construction.
    session::OpenYearFlag = 0;
    SettingsDialog d;
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdqd")->isEnabled());
}

// Each case spoils one paper box and also changes the company name. The unchanged row then shows
// that the paper is checked before anything is written, not after the company data has gone in. A
// height of two blanks counts as empty, while "-" and "9.3.1" count as text that is no number.
TEST_F(SettingsTest, ThePaperChecksStopTheWholeSave) {
    const struct {
        const char* width;
        const char* height;
        const char* message;
        const char* focus;
    } cases[] = {{"", "9.3", "宽度不允许为空，请输入！", "txtprintwidth"},
                 {"24.1", "  ", "高度不允许为空，请输入！", "txtprintheight"},
                 {"-", "9.3", "宽度不是一个有效的数字！！", "txtprintwidth"},
                 {"24.1", "9.3.1", "高度不是一个有效的数字！！", "txtprintheight"}};
    const QStringList row = settingsRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        SettingsDialog d;
        d.show();
        QApplication::setActiveWindow(&d);
        d.box("txtdwmc")->setText("改了");
        d.box("txtprintwidth")->setText(c.width);
        d.box("txtprintheight")->setText(c.height);
        d.save();
        EXPECT_EQ(messages.texts(), QStringList({QString(c.message)}));
        // The window stays open with the focus in the box at fault, so the user can correct it at
        // once.
        EXPECT_EQ(d.focusWidget(), d.box(c.focus));
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(settingsRow(), row);
        EXPECT_FALSE(print::customPaperSize().has_value());
    }
}

// Leaving a box is judged more mildly than saving: a lone "-" is reported and holds the focus, but
// an empty box lets it go on to the height. Emptiness is reported at the save.
TEST_F(SettingsTest, LeavingAPaperBoxThatHoldsNoNumberSendsTheFocusBack) {
    SettingsDialog d;
    d.show();
    QApplication::setActiveWindow(&d);
    // Index 3 is the print settings tab; a box on a hidden page cannot take the keyboard focus.
    d.tabs()->setCurrentIndex(3);
    d.box("txtprintwidth")->setFocus();
    // With everything selected, the typed keys replace the width already shown instead of adding
    // to it.
    d.box("txtprintwidth")->selectAll();
    QTest::keyClicks(d.box("txtprintwidth"), "-a1");  // letters are not taken
    EXPECT_EQ(d.box("txtprintwidth")->text(), QString("-1"));
    d.box("txtprintwidth")->setText("-");
    QTest::keyClick(d.box("txtprintwidth"), Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList({"请输入正确的格式！！"}));
    EXPECT_EQ(d.focusWidget(), d.box("txtprintwidth"));
    messages.clear();
    d.box("txtprintwidth")->clear();
    QTest::keyClick(d.box("txtprintwidth"), Qt::Key_Tab);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(d.focusWidget(), d.box("txtprintheight"));
}

// The boxes form a ring: Down on the phone, the last one, leads to the company name, the first,
// and Up leads back. Left and Right change box when the cursor is at the edge of the text, and
// otherwise stay in it.
TEST_F(SettingsTest, TheCompanyBoxesGoRoundWithTheArrowKeys) {
    SettingsDialog d;
    d.show();
    QApplication::setActiveWindow(&d);
    d.tabs()->setCurrentIndex(2);
    d.box("txtlxdh")->setFocus();
    QTest::keyClick(d.box("txtlxdh"), Qt::Key_Down);
    EXPECT_EQ(d.focusWidget(), d.box("txtdwmc"));
    QTest::keyClick(d.box("txtdwmc"), Qt::Key_Up);
    EXPECT_EQ(d.focusWidget(), d.box("txtlxdh"));
    d.box("txtlxdh")->setText("010-1  ");
    // The text has seven characters, two of them trailing blanks. At position 5 the cursor is not
    // at the real end, yet Right must already move on.
    d.box("txtlxdh")->setCursorPosition(5);  // the end of the trimmed text
    QTest::keyClick(d.box("txtlxdh"), Qt::Key_Right);
    EXPECT_EQ(d.focusWidget(), d.box("txtdwmc"));
    d.box("txtdwmc")->setCursorPosition(2);
    QTest::keyClick(d.box("txtdwmc"), Qt::Key_Left);
    EXPECT_EQ(d.focusWidget(), d.box("txtdwmc"));
    d.box("txtdwmc")->setCursorPosition(0);
    QTest::keyClick(d.box("txtdwmc"), Qt::Key_Left);
    EXPECT_EQ(d.focusWidget(), d.box("txtlxdh"));
}

// A saved paper has to survive in three places: the settings file, a newly opened window and the
// page setup. The cases after that run in order and build on each other, since a refused size must
// leave the one stored before it.
TEST_F(SettingsTest, TheCustomPaperIsKeptAndOfferedInPageSetup) {
    {
        // The scope closes this window before the next one opens, so the second has to take its
        // values from storage.
        SettingsDialog d;
        d.box("txtprintwidth")->setText("21");
        d.box("txtprintheight")->setText("9.9");
        d.save();
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    EXPECT_EQ(iniPaper(), QString("启衡自定义|21|9.9"));
    {
        SettingsDialog again;
        EXPECT_EQ(again.box("txtprintwidth")->text(), QString("21"));
        EXPECT_EQ(again.box("txtprintheight")->text(), QString("9.9"));
    }
    // The page setup of a printout offers it beside the standard papers.
    print::PaperDialog paper(print::defaultPageLayout());
    ASSERT_TRUE(paper.selectPaper(QPageSize::Custom));
    EXPECT_TRUE(paper.paperBox()->currentText().startsWith("启衡自定义")) << paper.paperBox()->currentText();
    const QSizeF mm = paper.pageLayout().pageSize().size(QPageSize::Millimeter);
    // 21 cm and 9.9 cm are 210 mm and 99 mm; the small tolerance absorbs rounding in the page
    // size's unit conversion.
    EXPECT_NEAR(mm.width(), 210, 0.01);
    EXPECT_NEAR(mm.height(), 99, 0.01);

    const struct {
        const char* name;
        const char* width;
        const char* height;
        QStringList messages;
        QString title;
        ui::Icon icon;
        // The settings file after this case. The A4 size is refused, so 21 by 9.9 from above
        // remains; the swapped sides are accepted as a new paper, and the two invalid sizes then
        // leave 29.7 by 21 in place.
        const char* stored;
    } cases[] = {
        {"the size of a standard paper", "21", "29.7", {"添加的页面尺寸已存在，名称为：A4"}, "系统提示",
         ui::Icon::Information, "启衡自定义|21|9.9"},
        {"its sides swapped", "29.7", "21", {}, "", ui::Icon::Information, "启衡自定义|29.7|21"},
        {"no width", "0", "9.3", {"错误描述:   87"}, "提示 ", ui::Icon::None, "启衡自定义|29.7|21"},
        {"a negative height", "10", "-1", {"错误描述:   87"}, "提示 ", ui::Icon::None, "启衡自定义|29.7|21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        SettingsDialog d;
        d.box("txtprintwidth")->setText(c.width);
        d.box("txtprintheight")->setText(c.height);
        d.save();
        EXPECT_EQ(messages.texts(), c.messages);
        // The case with swapped sides expects no message, so its title and icon are placeholders
        // and there is no first message to read.
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(messages.messages()[0].title, c.title);
            EXPECT_EQ(messages.messages()[0].icon, c.icon);
        }
        // The settings are stored whatever the paper step reports.
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(iniPaper(), QString(c.stored));
    }

    // Without a printer the window says so and keeps the program's own paper all the same.
    print::setPrinterProbe([] { return false; });
    messages.clear();
    SettingsDialog d;
    d.box("txtprintwidth")->setText("24.1");
    d.box("txtprintheight")->setText("9.3");
    d.box("txtdwmc")->setText("无打印机");
    d.save();
    EXPECT_EQ(messages.texts(), QStringList({"系统未安装打印机"}));
    EXPECT_EQ(iniPaper(), QString("启衡自定义|24.1|9.3"));
    EXPECT_EQ(settingsRow().value(0).section('|', 3, 3), QString("无打印机"));
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenIsReported) {
    QFile::remove(session::settingsFilePath());
    // A folder at the file's path makes writing fail even for an account that may write
    // everywhere, which removing write permission would not ensure. The file has to go first, or
    // the folder could not be created.
    ASSERT_TRUE(QDir().mkpath(session::settingsFilePath()));  // a folder in its place
    SettingsDialog d;
    d.save();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().startsWith("You   do   not   have   permissions   to   add   a   form   to   "))
        << messages.last();
    EXPECT_EQ(messages.messages()[0].title, QString("Access   Denied! "));
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Warning);
    // The failed write must not leave a custom paper on offer.
    EXPECT_FALSE(print::customPaperSize().has_value());
}

}  // namespace
