// Where each report window stands its condition bar, conditions, buttons, grid and waiting panel,
// measured on the window in twips against their designed places, one table per family; and
// the grid that the window's outer size gives, restored and maximised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/Modules.h"
#include "reports/ReportFrame.h"
#include "reports/ReportModule.h"
#include "reports/department/DepartmentReports.h"
#include "reports/movement/MovementReports.h"
#include "reports/stock/StockReports.h"
#include "reports/summary/SummaryReports.h"
#include "support/BoxText.h"
#include "support/Overlaps.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

namespace {

using reports::ReportDefinition;
using reports::ReportFrame;

// A control's designed place, in twips from its parent's corner: the bar's controls from the
// bar's, the waiting panel from the grid's, the rest from the window's; -1 where the design
// gives none. "@name" is the label of the control `name`, "Label1@name" that label
// under its designed name.
struct DesignedPlace {
    // expectPlaces splits this at the '@': "Label1@cbodjlx" has it at index 6, so left(6) is the
    // label's expected object name and mid(7) the object name of the control it belongs to. The
    // pointer is stored, not the text, so it must point at something that outlives the table, as
    // the string literals here do.
    const char* control;
    // Leaving out width and height leaves them unmeasured: {"Frame2", 4050, 2370} checks a corner
    // alone. Left and top have no default, so an entry that omitted them would hold 0 and be
    // measured against 0; write -1 to skip them.
    int left, top, width = -1, height = -1;
};

struct WindowPlaces {
    // Must equal a definition's formName exactly, since definition() looks the window up by it and
    // throws when nothing matches.
    const char* form;
    std::vector<DesignedPlace> places;
};

// Joins tables without touching the shared constants, as the left one is taken by value. Repeated
// controls are kept and each entry is measured. A bare braced list cannot be an operand of +,
// which is why the tables spell out std::vector<DesignedPlace> before their first braces.
std::vector<DesignedPlace> operator+(std::vector<DesignedPlace> a, const std::vector<DesignedPlace>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built on the first call and not changed afterwards, so the references that definition() hands
// out stay valid for the rest of the run.
const std::vector<ReportDefinition>& allReports() {
    static const std::vector<ReportDefinition> all = [] {
        std::vector<ReportDefinition> v = reports::purchaseSalesReports();
        // The braced list needs one common element type, so the three functions must return the
        // same vector type. Its elements are const, so the definitions are copied out of it.
        for (auto&& family : {reports::summaryReports(), reports::movement::movementReports(),
                              reports::department::departmentReports()})
            v.insert(v.end(), family.begin(), family.end());
        v.push_back(reports::stock::stockValueDefinition());
        v.push_back(reports::stock::stockMovementDefinition());
        return v;
    }();
    return all;
}

// Linear search in which the first match wins. The result goes straight into a ReportFrame, so an
// unknown form throws rather than giving a null for each caller to test; googletest reports the
// exception as a failure of the running test.
const ReportDefinition& definition(const char* form) {
    for (const ReportDefinition& d : allReports())
        if (d.formName == QLatin1String(form)) return d;
    throw std::runtime_error(std::string("no report ") + form);
}

// The tests of the report families hand their tables to expectPlaces; the overlap and outer-size
// tests open their own frames and measure by rule instead of by table.
class ReportPlacesTest : public testenv::LoggedInTest {
protected:
    // Each window of the table opened, each place measured within 100 twips.
    static void expectPlaces(const std::vector<WindowPlaces>& windows) {
        for (const WindowPlaces& w : windows) {
            SCOPED_TRACE(w.form);
            // A fresh frame for each window, measured as its constructor leaves it: it is not
            // shown here and no events are processed.
            ReportFrame f(definition(w.form));
            for (const DesignedPlace& p : w.places) {
                SCOPED_TRACE(p.control);
                const QString name = QString::fromLatin1(p.control);
                QWidget* c = nullptr;
                // An '@' at index 0 means any label name will do; further on, the text before it
                // is checked too.
                if (const qsizetype at = name.indexOf(QLatin1Char('@')); at >= 0) {
                    // A label is found through its buddy, so a label that is merely placed beside
                    // its control, without setBuddy, counts as missing. There is no break: if two
                    // labels share a buddy, the later one in findChildren's order is measured.
                    for (QLabel* l : f.findChildren<QLabel*>())
                        if (l->buddy() && l->buddy()->objectName() == name.mid(at + 1)) c = l;
                    // A fatal assertion leaves expectPlaces at once, so the rest of this window
                    // and the windows after it go unmeasured, while the calling test carries on
                    // after its call.
                    ASSERT_NE(c, nullptr) << "no label";
                    if (at > 0) { EXPECT_EQ(c->objectName(), name.left(at)); }
                } else {
                    // findChild searches the whole tree below the frame, so controls inside the
                    // bar or the waiting panel are reached by name alone.
                    c = f.findChild<QWidget*>(name);
                    ASSERT_NE(c, nullptr);
                }
                // geometry() is relative to the direct parent, which is what fixes the origin of
                // each entry. Moving a control to another parent changes the numbers it needs even
                // if it looks the same on screen.
                const QRect g = c->geometry();
                // Each of the four values has its own tolerance, so a right edge may be off by up
                // to 200 when left and width both err the same way. At 96 pixels an inch a pixel
                // is 15 twips, which makes 100 a little under 7 pixels.
                if (p.left >= 0) { EXPECT_NEAR(ui::twips(g.x()), p.left, 100); }
                if (p.top >= 0) { EXPECT_NEAR(ui::twips(g.y()), p.top, 100); }
                if (p.width >= 0) { EXPECT_NEAR(ui::twips(g.width()), p.width, 100); }
                if (p.height >= 0) { EXPECT_NEAR(ui::twips(g.height()), p.height, 100); }
            }
        }
    }
};

// ---- purchase and sales details, partner, employee and goods reports

const std::vector<DesignedPlace> kDetailBar = {
    {"Label1@cbodjlx", 120, 300}, {"cbodjlx", 1050, 240, 1455, 300}, {"Label2@cbockmc", 2580, 300},
    {"cbockmc", 3480, 240, 1455, 300}, {"Label3@dtpqsrq", 5040, 300}, {"dtpqsrq", 6000, 240, 1635, 300},
    {"Label4@dtpjzrq", 7740, 300}, {"dtpjzrq", 7980, 240, 1635, 300}, {"Frame2", 4110, 2940, 4455, 825}};
// First line of a bar 1140 high; kGroupedLine2 adds the second. The picker cmddwmc, 4800 to 5055,
// is designed to stand inside the right end of txtdwmc, 2490 to 5085, so the overlap in these
// numbers is intended.
const std::vector<DesignedPlace> kSupplierBar = {
    {"optalldw", 210, 248, 1245, 285}, {"optonedw", 1530, 233, 855, 315}, {"txtdwmc", 2490, 240, 2595, 300},
    {"cmddwmc", 4800, 263, 255, 255},  {"@cbockmc", 5220, 300},           {"cbockmc", 6120, 240, 1545, 300}};
const std::vector<DesignedPlace> kEmployeeBar = {
    {"optallyg", 240, 263, 1305, 255}, {"optoneyg", 1590, 233, 1035, 315}, {"cboygmc", 2730, 240, 1845, 300},
    {"@cbockmc", 5100, 300},           {"cbockmc", 6030, 240, 1635, 300}};
// The second line lies 450 below the first: fields at 690 against 240, labels at 750 against 300.
// Frame2 is counted from the grid's corner, not from the bar's.
const std::vector<DesignedPlace> kGroupedLine2 = {
    {"@cbodjlx", 180, 750},  {"cbodjlx", 1110, 690, 1485, 300}, {"@dtpqsrq", 2910, 750},
    {"dtpqsrq", 3930, 690, 1635, 300}, {"@dtpjzrq", 5700, 750}, {"dtpjzrq", 6030, 690, 1635, 300},
    {"Frame2", 4050, 2370}};
// Holds both lines of its bar, because its second line differs from kGroupedLine2: dtpqsrq stands
// at 3720 instead of 3930, and the labels are checked by name.
const std::vector<DesignedPlace> kGoodsBar = {
    {"optallsp", 210, 248, 1035, 285}, {"optonesp", 1320, 233, 1065, 315},    {"txtspmc", 2430, 240, 2505, 300},
    {"cmdspmc", 4620, 263, 285, 255},  {"Label1@cbockmc", 5010, 300},         {"cbockmc", 5910, 240, 1545, 300},
    {"Label5@cbodjlx", 180, 750},      {"cbodjlx", 1110, 690, 1485, 300},     {"Label3@dtpqsrq", 2700, 750},
    {"dtpqsrq", 3720, 690, 1635, 300}, {"Label4@dtpjzrq", 5490, 750},         {"dtpjzrq", 5820, 690, 1635, 300},
    {"Frame2", 4170, 2430}};

// Six buttons of one top and size at their lefts.
std::vector<DesignedPlace> buttons(std::vector<const char*> names, std::vector<int> lefts, int top, int w, int h) {
    std::vector<DesignedPlace> out;
    // One entry for each name, and the callers pass four to six. The name count drives the loop,
    // so lefts must be at least as long as names; surplus lefts would be ignored without a word.
    for (size_t i = 0; i < names.size(); ++i) out.push_back({names[i], lefts[i], top, w, h});
    return out;
}
// The order pairs each name with its left in the calls to buttons(). This row has cmdsz before
// cmddj and kGroupedButtons has them the other way round, so the two lists are not
// interchangeable.
const std::vector<const char*> kDetailButtons = {"cmdcx", "cmddy", "cmdsz", "cmddj", "cmddc", "cmdtc"};
const std::vector<const char*> kGroupedButtons = {"cmdcx", "cmddy", "cmddj", "cmdsz", "cmddc", "cmdtc"};

TEST_F(ReportPlacesTest, PurchaseAndSalesReportsStandAtTheirDesignedPlaces) {
    // Windows share condition tables even where their bars start at different lefts, because those
    // places count from the bar; only the bar, the grid and the buttons need numbers per window.
    // In the two goods windows cmdtc is listed apart, being 975 wide where its neighbours are
    // 1035.
    expectPlaces({
        {"frmbbcx_cgbb_cgmxb",
         std::vector<DesignedPlace>{{"Frame1", 30, 0, 9675, 705}, {"VSFlexGrid1", 30, 720}} + kDetailBar +
             buttons(kDetailButtons, {9810, 10710, 11610, 12510, 13410, 14310}, 150, 885, 420)},
        {"frmbbcx_xsbb_xsmxb",
         std::vector<DesignedPlace>{{"Frame1", 60, 0, 9675, 705}, {"VSFlexGrid1", 60, 720}} + kDetailBar +
             buttons(kDetailButtons, {9840, 10740, 11640, 12540, 13440, 14340}, 150, 885, 420)},
        {"frmbbcx_cgbb_gysghmxb",
         std::vector<DesignedPlace>{{"Frame1", 60, 0, 7875, 1140}, {"VSFlexGrid1", 90, 1185}} + kSupplierBar +
             kGroupedLine2 + buttons(kGroupedButtons, {8130, 9195, 10260, 11340, 12405, 13470}, 375, 1035, 420)},
        {"frmbbcx_xsbb_khxsmxb",
         std::vector<DesignedPlace>{{"Frame1", 30, 0, 7875, 1140}, {"VSFlexGrid1", 60, 1185}} + kSupplierBar +
             kGroupedLine2 + buttons(kGroupedButtons, {8100, 9165, 10230, 11310, 12375, 13440}, 375, 1035, 420)},
        {"frmbbcx_cgbb_ygcgmxb",
         std::vector<DesignedPlace>{{"Frame1", 60, 0, 7875, 1140}, {"VSFlexGrid1", 90, 1185}} + kEmployeeBar +
             kGroupedLine2 + buttons(kGroupedButtons, {8130, 9195, 10260, 11340, 12405, 13470}, 375, 1035, 420)},
        {"frmbbcx_xsbb_ygxsmxb",
         std::vector<DesignedPlace>{{"Frame1", 30, 30, 7875, 1140}, {"VSFlexGrid1", 60, 1215}} + kEmployeeBar +
             kGroupedLine2 + buttons(kGroupedButtons, {8100, 9165, 10230, 11310, 12375, 13440}, 405, 1035, 420)},
        {"frmbbcx_cgbb_spcghzb",
         std::vector<DesignedPlace>{{"Frame1", 90, 0, 7875, 1140}, {"VSFlexGrid1", 90, 1185}, {"cmdtc", 13380, 375, 975, 435}} +
             kGoodsBar + buttons({"cmdcx", "cmddy", "cmddj", "cmdsz", "cmddc"}, {8040, 9108, 10176, 11244, 12315}, 375, 1035, 435)},
        {"frmbbcx_xsbb_spxshzb",
         std::vector<DesignedPlace>{{"Frame1", 60, 0, 7875, 1140}, {"VSFlexGrid1", 60, 1185}, {"cmdtc", 13350, 375, 975, 435}} +
             kGoodsBar + buttons({"cmdcx", "cmddy", "cmddj", "cmdsz", "cmddc"}, {8010, 9075, 10140, 11220, 12285}, 375, 1035, 435)},
    });
}

// ---- summaries, rankings and the sales profit

const std::vector<DesignedPlace> kSummaryPeriod = {
    {"Frame1", 60, 0, 9585, 705},   {"Label1@dtpqsrq", 4950, 300}, {"dtpqsrq", 5910, 240, 1635, 300},
    {"Label2@dtpjzrq", 7620, 300},  {"dtpjzrq", 7860, 240, 1635, 300}, {"VSFlexGrid1", 60, 750},
    {"Frame2", 4230, 3030}};
// Follows kSummaryPeriod, which brings the bar and the dates. The buttons are written out because
// cmdsz is 975 wide and the others 1005, while buttons() gives a row a single width.
const std::vector<DesignedPlace> kPartnerSummary = {
    {"optalldw", 120, 263, 1305, 255}, {"optonedw", 1500, 233, 915, 315}, {"txtdwmc", 2370, 240, 2385, 300},
    {"cmddwmc", 4470, 270, 255, 255},  {"cmdcx", 9750, 150, 1005, 420},   {"cmddy", 10770, 150, 1005, 420},
    {"cmdsz", 11790, 150, 975, 420},   {"cmddc", 12780, 150, 1005, 420},  {"cmdtc", 13800, 150, 1005, 420}};
// Here cmdsz is the wide one, 1035 against 975, so this row too is written out rather than made by
// buttons().
const std::vector<DesignedPlace> kEmployeeSummary = {
    {"optallyg", 120, 263, 1305, 255}, {"optoneyg", 1350, 233, 1035, 315}, {"cboygmc", 2490, 240, 1785, 300},
    {"cmdcx", 9750, 150, 975, 420},    {"cmddy", 10740, 150, 975, 420},    {"cmdsz", 11730, 150, 1035, 420},
    {"cmddc", 12780, 150, 975, 420},   {"cmdtc", 13770, 150, 975, 420}};
const std::vector<const char*> kRankingButtons = {"cmdcx", "cmddy", "cmddc", "cmdtc"};
// Has no Frame2 entry, so the waiting panel's place is not measured for the two windows that use
// it.
const std::vector<DesignedPlace> kEmployeeRanking =
    std::vector<DesignedPlace>{{"Frame1", 90, 0, 5445, 705}, {"Label3@dtpqsrq", 180, 300}, {"dtpqsrq", 1200, 240, 1785, 300},
                           {"Label4@dtpjzrq", 3090, 300}, {"dtpjzrq", 3360, 240, 1785, 300}, {"VSFlexGrid1", 90, 720}} +
    buttons(kRankingButtons, {5880, 6840, 7800, 8760}, 180, 945, 405);
const std::vector<DesignedPlace> kGoodsRanking =
    std::vector<DesignedPlace>{{"Frame1", 60, 0, 7485, 705},       {"Label2@cmbckmc", 150, 300},
                           {"cmbckmc", 1050, 240, 1455, 300},  {"Label3@dtpqsrq", 2610, 300},
                           {"dtpqsrq", 3570, 240, 1635, 300},  {"Label4@dtpjzrq", 5310, 300},
                           {"dtpjzrq", 5550, 240, 1635, 300},  {"VSFlexGrid1", 60, 720},
                           {"Frame2", 4110, 2940, 4455, 825}} +
    buttons(kRankingButtons, {7950, 8910, 9870, 10830}, 150, 945, 405);

TEST_F(ReportPlacesTest, SummariesAndRankingsStandAtTheirDesignedPlaces) {
    // An entry with nothing but -1, such as {"Label1@dtpqsrq", -1, -1}, still checks something:
    // that dtpqsrq has a buddy label and that this label is named Label1.
    expectPlaces({
        {"frmbbcx_cgbb_gysghhzb", kSummaryPeriod + kPartnerSummary},
        {"frmbbcx_xsbb_khxshzb", kSummaryPeriod + kPartnerSummary},
        {"frmbbcx_cgbb_ygcghzb", kSummaryPeriod + kEmployeeSummary},
        {"frmbbcx_xsbb_ygxshzb", kSummaryPeriod + kEmployeeSummary},
        {"frmbbcx_cgbb_gysghph",
         std::vector<DesignedPlace>{{"Frame1", 60, 0, 5685, 705}, {"Label1@dtpqsrq", 180, 300}, {"dtpqsrq", 1170, 240, 1695, 300},
                                {"Label2@dtpjzrq", 3000, 300}, {"dtpjzrq", 3300, 240, 1695, 300}, {"VSFlexGrid1", 60, 750}} +
             buttons(kRankingButtons, {6090, 7155, 8220, 9300}, 180, 1035, 405)},
        {"frmbbcx_cgbb_ygcgph", kEmployeeRanking},
        {"frmbbcx_xsbb_ygxsph", kEmployeeRanking},
        {"frmbbcx_cgbb_spcgph", kGoodsRanking},
        {"frmbbcx_xsbb_spxsph", kGoodsRanking},
        // the customer ranking and the sales profit: a bar 705 high at the top, the grid's corner
        // and the panel
        {"frmbbcx_xsbb_khxsph",
         {{"Frame1", -1, 0, -1, 705}, {"Label1@dtpqsrq", -1, -1}, {"Label2@dtpjzrq", -1, -1},
          {"VSFlexGrid1", 60, 780}, {"Frame2", 4230, 3030}}},
        {"frmbbcx_xslrtj", {{"Frame1", -1, 0, -1, 705}, {"VSFlexGrid1", 60, 720}, {"Frame2", 4110, 2940}}},
    });
}

// ---- stock statistics: the grid's corner below the bar, the panel on the grid

TEST_F(ReportPlacesTest, StockStatisticsStandAtTheirDesignedPlaces) {
    // Left and width of the bars are open here. With the bar 705 high from top 0, a grid at 780
    // leaves 75 between them and one at 720 leaves 15.
    expectPlaces({
        {"frmbbcx_kcjetj", {{"Frame1", -1, 0, -1, 705}, {"VSFlexGrid1", 60, 780}, {"Frame2", 4110, 2940}}},
        {"frmbbcx_crktj", {{"Frame1", -1, 0, -1, 705}, {"VSFlexGrid1", 30, 720}, {"Frame2", 4110, 2940}}},
    });
}

// ---- damage, transfer, assembly and borrowing reports: every window as the damage summary

TEST_F(ReportPlacesTest, MovementReportsStandAsTheDamageSummary) {
    const std::vector<DesignedPlace> bar = {
        {"Frame1", 90, 0, 7485, 705},     {"@cbockmc", 150, 300},           {"cbockmc", 1050, 240, 1455, 300},
        {"@dtpqsrq", 2610, 300},          {"dtpqsrq", 3570, 240, 1635, 300}, {"@dtpjzrq", 5310, 300},
        {"dtpjzrq", 5550, 240, 1635, 300}, {"VSFlexGrid1", 90, 720}};
    // The first left is the bar's right edge plus 285: 90 + 7485 + 285 = 7860. Each next one is
    // 1005 further, which leaves 30 between buttons 975 wide.
    const std::vector<DesignedPlace> fiveButtons =
        buttons({"cmdcx", "cmdsz", "cmddy", "cmddc", "cmdtc"}, {7860, 8865, 9870, 10875, 11880}, 150, 975, 420);
    std::vector<DesignedPlace> assemblyBar = bar;  // the assembly detail's warehouse list is cmbckmc
    // Entries 1 and 2 of bar are the warehouse label and its list, so reordering bar means
    // changing these indexes. Only the names are replaced; the places stay those of the damage
    // summary.
    assemblyBar[1].control = "@cmbckmc";
    assemblyBar[2].control = "cmbckmc";
    // Other conditions: the bar at the damage summary's corner, laid out in its way, the buttons
    // in its row, all within 15,240.
    const std::vector<DesignedPlace> ownBar = {{"Frame1", 90, 0, -1, 705}, {"VSFlexGrid1", 90, 720},
                                           {"Frame2", 4080, 2460}};
    // Frame1 is in ownBar as well, there without a width; both entries are measured, and this one
    // adds the 9750.
    const std::vector<DesignedPlace> transferBar = {
        {"Frame1", 90, 0, 9750, 705},      {"@cbochck", 150, 300},            {"cbochck", 1050, 240, 1455, 300},
        {"@cboshck", 2610, 300},           {"cboshck", 3510, 240, 1455, 300}, {"@dtpqsrq", 5070, 300},
        {"dtpqsrq", 6030, 240, 1635, 300}, {"@dtpjzrq", 7770, 300},           {"dtpjzrq", 8010, 240, 1635, 300}};
    const std::vector<DesignedPlace> partnerBar = {
        {"Frame1", 90, 0, 9585, 705},       {"optalldw", 120, 263, 1305, 255}, {"optonedw", 1500, 233, 915, 315},
        {"txtdwmc", 2370, 240, 2385, 300},  {"cmddwmc", 4470, 270, 255, 255},  {"@dtpqsrq", 4950, 300},
        {"dtpqsrq", 5910, 240, 1635, 300}, {"@dtpjzrq", 7620, 300},           {"dtpjzrq", 7860, 240, 1635, 300}};
    const std::vector<const char*> five = {"cmdcx", "cmdsz", "cmddy", "cmddc", "cmdtc"};
    // The same rule as the damage summary's row: 90 + 9750 + 285 = 10125. The last button ends at
    // 14145 + 975 = 15120, inside the 15,240.
    const std::vector<DesignedPlace> transferButtons = buttons(five, {10125, 11130, 12135, 13140, 14145}, 150, 975, 420);
    // 90 + 9585 + 285 = 9960, and the last button ends at 13980 + 975 = 14955.
    const std::vector<DesignedPlace> partnerButtons = buttons(five, {9960, 10965, 11970, 12975, 13980}, 150, 975, 420);
    // frmbbcx_jrjcbb_jrjcmxb gives ownBar alone; its buttons are checked by distance in the loop
    // below, which needs no fixed bar width.
    expectPlaces({
        {"frmbbcx_bsbybb_bsbyhzb", bar + fiveButtons + std::vector<DesignedPlace>{{"Frame2", 4110, 2940, 4455, 825}}},
        {"frmbbcx_bsbybb_bsbymxb",
         bar + buttons({"cmdcx", "cmddj", "cmdsz", "cmddy", "cmddc", "cmdtc"}, {7860, 8865, 9870, 10875, 11880, 12885},
                       150, 975, 420) +
             std::vector<DesignedPlace>{{"Frame2", 4110, 2940}}},
        {"frmbbcx_spczbb_spczhzb", bar + fiveButtons + std::vector<DesignedPlace>{{"Frame2", 4110, 2310}}},
        {"frmbbcx_spczbb_spczmxb", assemblyBar + fiveButtons + std::vector<DesignedPlace>{{"Frame2", 4110, 2310}}},
        {"frmbbcx_ckdbbb_ckdbhzb", ownBar + transferBar + transferButtons},
        {"frmbbcx_ckdbbb_ckdbmxb", ownBar + transferBar + transferButtons},
        {"frmbbcx_jrjcbb_jrjchzb", ownBar + partnerBar + partnerButtons},
        {"frmbbcx_jrjcbb_jrjcmxb", ownBar},
    });
    // Their buttons as the damage summary's: 285 right of the bar, 975 wide, 1005 apart; restored
    // at its opening size, each window holds them.
    for (const char* form : {"frmbbcx_ckdbbb_ckdbhzb", "frmbbcx_jrjcbb_jrjchzb", "frmbbcx_jrjcbb_jrjcmxb"}) {
        SCOPED_TRACE(form);
        ReportFrame f(definition(form));
        f.show();
        for (const QString& fault : testenv::controlsOutside(f)) ADD_FAILURE() << fault.toStdString();
        const QRect bar = f.findChild<QWidget*>("Frame1")->geometry();
        const QRect q = f.findChild<QWidget*>("cmdcx")->geometry();
        // The gap is worked out in pixels and converted once, so rounding enters only once. It
        // holds as a distance only while bar and button have the same parent, since both
        // rectangles are relative to their parents.
        EXPECT_NEAR(ui::twips(q.x() - bar.x() - bar.width()), 285, 15);
        EXPECT_NEAR(ui::twips(q.y()), 150, 15);
        EXPECT_NEAR(ui::twips(q.width()), 975, 15);
        // Measured from left edge to left edge: 975 of button and 30 of space.
        EXPECT_NEAR(ui::twips(f.findChild<QWidget*>("cmdsz")->x() - q.x()), 1005, 15);
    }
    // The partner box shows the longest name of the sample partners whole, clear of its picker.
    ReportFrame borrowing(definition("frmbbcx_jrjcbb_jrjchzb"));
    borrowing.show();
    auto* name = borrowing.findChild<QLineEdit*>("txtdwmc");
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("北京新世纪贸易有限公司"));
    name->setEnabled(true);  // read in black ink; the disabled box draws the same text in grey
    // An empty answer means no fault; otherwise the text returned appears in the failure message.
    EXPECT_EQ(testenv::hiddenTextFault(name), QString());
}

// ---- department reports: the bar, the buttons' row and the grid's corner

TEST_F(ReportPlacesTest, DepartmentReportsStandAtTheirDesignedPlaces) {
    struct Row {
        const char* form;
        // Left, top, width and height, in that order, as DesignedPlace takes them.
        int bar[4];
        int buttonTop, buttonHeight;
        int grid[2];
        // Must be listed from left to right, since the loop below requires each button to start
        // beyond the end of the one before.
        std::vector<const char*> buttons;
    };
    const std::vector<const char*> five = {"cmdcx", "cmddy", "cmdsz", "cmddc", "cmdtc"};
    const std::vector<const char*> six = {"cmdcx", "cmddy", "cmddj", "cmdsz", "cmddc", "cmdtc"};
    const Row rows[] = {
        {"frmbbcx_qtbb_bmschzb", {60, 30, 9585, 705}, 180, 420, {60, 780}, five},
        {"frmbbcx_qtbb_bmlyhzb", {30, 0, 9585, 705}, 150, 420, {30, 750}, five},
        {"frmbbcx_qtbb_bmscmxb", {30, 0, 7605, 1140}, 345, 420, {60, 1185}, six},
        {"frmbbcx_qtbb_spschzb", {30, 0, 7875, 1140}, 375, 435, {30, 1185}, six},
        {"frmbbcx_qtbb_bmlymxb", {0, 0, 7875, 1140}, 375, 420, {30, 1185}, six},
        {"frmbbcx_qtbb_splyhzb", {30, 0, 7875, 1140}, 375, 435, {30, 1185}, six},
    };
    std::vector<WindowPlaces> table;
    for (const Row& r : rows) {
        // Only the bar and the grid's corner go through expectPlaces and its tolerance of 100. The
        // buttons have no designed lefts here, so they are checked by order, with top and height
        // held to 15.
        WindowPlaces w{r.form, {{"Frame1", r.bar[0], r.bar[1], r.bar[2], r.bar[3]}, {"VSFlexGrid1", r.grid[0], r.grid[1]}}};
        table.push_back(w);
    }
    expectPlaces(table);
    // The buttons side by side to the bar's right, in their row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.form);
        const ReportFrame f(definition(r.form));
        // Starts from the bar's designed right edge, not the measured one: 60 + 9585 = 9645 for
        // frmbbcx_qtbb_bmschzb, so its cmdcx must begin beyond 9645.
        int left = r.bar[0] + r.bar[2];
        for (const char* b : r.buttons) {
            const QRect g = f.findChild<QWidget*>(b)->geometry();
            EXPECT_NEAR(ui::twips(g.y()), r.buttonTop, 15) << b;
            EXPECT_NEAR(ui::twips(g.height()), r.buttonHeight, 15) << b;
            // Strictly greater: x + width is the first position past a button, so a neighbour
            // starting exactly there, with no space between, fails.
            EXPECT_GT(ui::twips(g.x()), left) << b;
            left = ui::twips(g.x() + g.width());
        }
    }
}

// ---- no control stands on another

// Every report window the program registers, at its opening size: no two of its controls
// meet, and none runs out of the condition bar.
TEST_F(ReportPlacesTest, NoControlOfAReportWindowStandsOnAnother) {
    app::registerModules();
    // Without this an empty or short registry would let the loop below pass having checked little
    // or nothing.
    ASSERT_GE(reports::registeredReports().size(), 30u);
    for (const ReportDefinition& d : reports::registeredReports()) {
        SCOPED_TRACE(d.formName.toStdString());
        ReportFrame f(d);
        f.show();
        // ADD_FAILURE does not stop the test, so one run lists the faults of all the windows.
        for (const QString& fault : testenv::overlappingControls(f)) ADD_FAILURE() << fault.toStdString();
    }
}

// ---- the grid fills the window's outer size

// The grid is the outer width less 200 wide and the outer height less the bar's height less the
// window's margin high, the outer size measured on the child window with its frame and title
// bar: restored (where the frame counts) and maximised.
TEST_F(ReportPlacesTest, TheGridFollowsTheWindowsOuterSize) {
    const struct {
        const char* form;
        // Both in twips, and both taken off the outer height: 705 and 600 leave a grid 1305 lower
        // than the window, 1140 and 550 one 1690 lower.
        int bar, margin;
    } cases[] = {
        {"frmbbcx_cgbb_cgmxb", 705, 600},    {"frmbbcx_cgbb_gysghmxb", 1140, 550}, {"frmbbcx_cgbb_spcghzb", 1140, 550},
        {"frmbbcx_cgbb_gysghhzb", 705, 550}, {"frmbbcx_cgbb_gysghph", 705, 550},   {"frmbbcx_cgbb_spcgph", 705, 600},
        {"frmbbcx_xsbb_khxsph", 705, 550},   {"frmbbcx_xslrtj", 705, 600},         {"frmbbcx_kcjetj", 705, 630},
        {"frmbbcx_crktj", 705, 600},         {"frmbbcx_bsbybb_bsbyhzb", 705, 600}, {"frmbbcx_spczbb_spczhzb", 705, 550},
        {"frmbbcx_qtbb_bmschzb", 705, 550},  {"frmbbcx_qtbb_bmscmxb", 1140, 550},
    };
    QMdiArea area;
    // Larger than the 1000 by 640 of the restored state, so that maximising really changes the
    // size and the grid has to follow.
    area.resize(1300, 820);
    area.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto* f = new ReportFrame(definition(c.form));
        // addSubWindow wraps the frame in a new child window that takes ownership of it, hence the
        // plain new above and no delete.
        QMdiSubWindow* sub = area.addSubWindow(f);
        // Taken before any resizing, then compared exactly in both states: the grid may grow but
        // its corner may not move.
        const QPoint corner = f->grid()->pos();
        for (bool maximised : {false, true}) {
            SCOPED_TRACE(maximised ? "maximised" : "restored");
            if (maximised) sub->showMaximized();
            else {
                // Asked for explicitly, since by default QMdiArea maximises a window that is
                // activated after a maximised one.
                sub->showNormal();
                sub->resize(1000, 640);
            }
            // Lets pending resize and layout events arrive; measured earlier, the grid could still
            // have its previous size.
            QApplication::processEvents();
            const QSize outer = sub->frameGeometry().size();
            if (!maximised) {
                // Secures the premise of the test: if the outer and inner heights were equal, a
                // grid sized from the inner one would pass as well. It is asked only when
                // restored, where the child window draws its own title bar.
                ASSERT_GT(outer.height(), f->height()) << "the frame title bar counts";
            }
            const QRect g = f->grid()->geometry();
            EXPECT_EQ(g.topLeft(), corner);
            // For an outer width of 1000 pixels at 15 twips each, 15000 - 200 gives a grid 14800
            // wide. The tolerance of 15 is then one pixel.
            EXPECT_NEAR(ui::twips(g.width()), ui::twips(outer.width()) - 200, 15);
            // For 640 pixels and the first case: 9600 - 705 - 600 = 8295.
            EXPECT_NEAR(ui::twips(g.height()), ui::twips(outer.height()) - c.bar - c.margin, 15);
            // The size is reckoned from the outer window but the grid lives in the inner one, so
            // the sums alone do not show that it fits.
            EXPECT_LE(g.bottom(), f->height()) << "inside the window";
        }
        // Windows made by addSubWindow are deleted on closing, and the frame goes with them, so
        // neither sub nor f may be used after this.
        sub->close();
    }
}

}  // namespace
