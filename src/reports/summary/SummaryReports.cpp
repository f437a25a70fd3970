// The summaries, rankings and sales profit on the report frame: each definition names its bar,
// buttons, layout and print texts, and fills its grid from the grouped statements of
// SummaryQueries.
#include "reports/summary/SummaryReports.h"

#include "reports/ReportModule.h"
#include "reports/summary/SummaryQueries.h"

namespace reports {

namespace summary {

// Matching starts from the grid's side: a grid column whose key the table lacks is skipped, and a
// table key without a grid column is not written. Kinds, bold and numbers follow row by row once
// the texts are in.
void writeTable(const Table& t, ui::GridModel& grid, bool numbered) {
    // An empty result returns before any call that changes the grid, so rows already there stay;
    // nothing in this function clears them.
    if (t.isEmpty()) return;
    // Index of the first new row, taken before rows are added: 1 with only the header present, 5
    // when four rows already follow it.
    const int first = grid.rows();
    if (first == 1) {
        // An empty grid takes the columns whole, each text of the pool stored once.
        QVector<QPair<int, QVector<int>>> columns;
        for (int col = 0; col < grid.cols(); ++col) {
            const int k = t.keyIndex(grid.colKey(col));
            if (k >= 0) columns.append({col, t.columns[k]});
        }
        // The columns carry indices into the pool, not texts, so they have to go together with the
        // `t.texts` they were built on.
        grid.setRowsWithTexts(t.rowCount(), t.texts, columns);
    } else {
        grid.appendRows(t.rowCount());
        for (int col = 0; col < grid.cols(); ++col) {
            const int k = t.keyIndex(grid.colKey(col));
            if (k >= 0) grid.setColumnTexts(col, first, t.texts, t.columns[k]);
        }
    }
    for (int i = 0; i < t.rowCount(); ++i) {
        const int r = first + i;
        // A separator row gets its kind here but no bold, since bold() holds only for subtotals
        // and totals.
        if (t.kind(i) != RowKind::Data) grid.setRowKind(r, t.kind(i));
        if (t.bold(i)) grid.setRowBold(r);
        // The number is the grid row index, so rows of every kind count: three goods items under
        // the header get 1 to 3 and the profit's total row gets 4. Written after the column texts,
        // it replaces what they put in column 0.
        if (numbered) grid.setText(r, 0, QString::number(r));
    }
}

}  // namespace summary

namespace {

using namespace summary;

const QString kFrom = QStringLiteral("dtpqsrq"), kTo = QStringLiteral("dtpjzrq");
const QString kQuery = QStringLiteral("cmdcx"), kPrint = QStringLiteral("cmddy"),
              kSettings = QStringLiteral("cmdsz"), kExport = QStringLiteral("cmddc"),
              kExit = QStringLiteral("cmdtc");

Period periodOf(const Conditions& c) { return {c.from, c.to}; }

// Common start of the definitions. The period text is the first entry of printTexts; pairs() and
// ranking() append the condition text behind it, and later code relies on that order through
// last(). Captions are read as UTF-8 because they hold Chinese text.
ReportDefinition base(const char* form, const char* caption, const char* command, int columns) {
    ReportDefinition d;
    d.formName = QString::fromLatin1(form);
    d.caption = QString::fromUtf8(caption);
    d.menuCommand = QString::fromLatin1(command);
    d.columnCount = columns;
    d.printTexts = {{QStringLiteral("PageHeader_field6"), QStringLiteral("{period}")}};
    return d;
}

// Receipts and returns per partner or employee and goods item: the grid keeps its order (no
// header sort), merges the group's and the goods item's identity and has the layout dialog.
ReportDefinition pairs(const char* form, const char* caption, const char* command, Side side, Group group,
                       ChoiceSpec choice, const QString& printLabel) {
    ReportDefinition d = base(form, caption, command, 13);
    const bool employee = group == Group::Employee;
    d.bar = {employee ? Element::Employee : Element::Partner, Element::Period};
    d.choice = std::move(choice);
    d.buttons = {kQuery, kPrint, kSettings, kExport, kExit};
    // The settings button is shown but not listed here, so this list does not disable it while the
    // report is busy.
    d.busyDisabled = {kFrom, kTo, kQuery, kPrint, kExit, kExport};
    if (employee) d.busyDisabled << QStringLiteral("cboygmc");
    d.resizeMargin = 550;
    // The figures and the document kind stay out of the merged keys, so equal values in
    // neighbouring rows are not drawn as one.
    d.mergedKeys = employee ? QStringList{"ygbh", "ygmc"} : QStringList{"dwbh", "dwmc"};
    d.mergedKeys << QStringList{"spbh", "spmc", "ggxh", "spdw"};
    // The placeholder is joined to the label as plain text, for example "供应商:{partner}", because
    // no partner or employee is chosen yet when the definition is built.
    d.printTexts << QPair<QString, QString>{QStringLiteral("PageHeader_field4"),
                                            printLabel + (employee ? "{employee}" : "{partner}")};
    // Side and group are captured by value, since the definition is returned and fill runs after
    // pairs() has ended.
    d.fill = [side, group](db::Connection& c, const Conditions& cond, const Decimals& places, ui::GridModel& grid) {
        // Only the choice that fits the group is passed on; an empty one covers all partners or
        // employees with documents in the period.
        const Table t = pairSummary(c, side, group, periodOf(cond),
                                    group == Group::Employee ? cond.employee : cond.partner, places);
        writeTable(t, grid, false);
        return t.statements;
    };
    return d;
}

// One row per entity or goods item, ranked by a header click; the rows are numbered.
ReportDefinition ranking(const char* form, const char* caption, const char* command, int columns,
                         std::function<Table(db::Connection&, const Conditions&, const Decimals&)> run) {
    // Sets defaults that callers then change on the returned definition: goods() replaces the bar,
    // the busy list and the condition text, and summaryReports() adjusts the customer and profit
    // reports.
    ReportDefinition d = base(form, caption, command, columns);
    d.bar = {Element::Period};
    d.buttons = {kQuery, kPrint, kExport, kExit};
    d.busyDisabled = {kFrom, kTo, kQuery, kPrint, kExport, kExit};
    d.resizeMargin = 550;
    d.headerSort = true;
    // This has to stay the last print text, because callers reach it through printTexts.last() to
    // replace or clear it.
    d.printTexts << QPair<QString, QString>{QStringLiteral("PageHeader_field4"), QStringLiteral("仓库名称:")};
    d.fill = [run](db::Connection& c, const Conditions& cond, const Decimals& places, ui::GridModel& grid) {
        const Table t = run(c, cond, places);
        writeTable(t, grid, true);
        return t.statements;
    };
    return d;
}

ReportDefinition entities(const char* form, const char* caption, const char* command, Side side, Entity e) {
    // The number column and the six employee keys make 7 columns; partners have the amount owed
    // `qkje` as well, which makes 8.
    return ranking(form, caption, command, e == Entity::Employees ? 7 : 8,
                   [side, e](db::Connection& c, const Conditions& cond, const Decimals& places) {
                       return entityRanking(c, side, e, periodOf(cond), places);
                   });
}

// The goods rankings add the warehouse list (cmbckmc) and keep export open while busy.
ReportDefinition goods(const char* form, const char* caption, const char* command, Side side) {
    ReportDefinition d = ranking(form, caption, command, 12, [side](db::Connection& c, const Conditions& cond,
                                                                            const Decimals& places) {
        // With no warehouse chosen the optional is empty and the lines of every warehouse are
        // summed.
        return goodsRanking(c, side, periodOf(cond), cond.warehouse, places);
    });
    d.bar = {Element::Warehouse, Element::Period};
    d.warehouseCombo = QStringLiteral("cmbckmc");
    d.busyDisabled = {QStringLiteral("cmbckmc"), kFrom, kTo, kQuery, kPrint, kExit};
    d.resizeMargin = 600;
    d.printTexts.last().second = QStringLiteral("仓库名称:{warehouse}");
    return d;
}

// ---- designed places

// The partner and employee summaries: the choice and the period on one line, five buttons.
Layout pairsLayout(bool employee, QSize design) {
    // `employee` must match the group of the definition that takes the layout: it decides whether
    // the employee or the `dw` choice controls get places, and which button positions apply.
    Layout l;
    l.design = design;
    l.places << at(QStringLiteral("Frame1"), 60, 0, 9585, 705);
    if (employee)
        l.places << at(QStringLiteral("optallyg"), 120, 263, 1305, 255)
                 << at(QStringLiteral("optoneyg"), 1350, 233, 1035, 315)
                 << at(QStringLiteral("cboygmc"), 2490, 240, 1785, 300);
    else
        l.places << choiceLineAt(QStringLiteral("dw"));
    l.places << periodAt(240, 4950, 5910, 7620, 7860, 1635, QStringLiteral("Label1"), QStringLiteral("Label2"))
             << at(QStringLiteral("VSFlexGrid1"), 60, 750) << at(QStringLiteral("Frame2"), 4230, 3030);
    const QStringList buttons = {kQuery, kPrint, kSettings, kExport, kExit};
    // Lefts and widths run parallel to `buttons`, five values each, because the loop indexes all
    // three with i. For employees, settings starts at 11730, is 1035 wide and so ends at 12765, 15
    // before export at 12780.
    const QVector<int> lefts = employee ? QVector<int>{9750, 10740, 11730, 12780, 13770}
                                        : QVector<int>{9750, 10770, 11790, 12780, 13800};
    const QVector<int> widths = employee ? QVector<int>{975, 975, 1035, 975, 975}
                                         : QVector<int>{1005, 1005, 975, 1005, 1005};
    for (int i = 0; i < buttons.size(); ++i) l.places << at(buttons[i], lefts[i], 150, widths[i], 420);
    return l;
}

// The rankings: the bar and its conditions, four buttons of one size.
Layout rankingLayout(QSize design, const Place& bar, const QVector<Place>& conditions, const QVector<int>& buttons,
                     QSize button, int buttonTop, QPoint grid) {
    // `buttons` holds the left edges in the order query, print, export, exit. Frame2 gets no place
    // here, so the goods rankings append it to the returned layout.
    Layout l;
    l.design = design;
    l.places << bar << conditions << at(QStringLiteral("VSFlexGrid1"), grid.x(), grid.y());
    l.places << buttonsAt({kQuery, kPrint, kExport, kExit}, buttons, buttonTop, button.width(), button.height());
    return l;
}

}  // namespace

// Builds nine definitions in a fixed order, gives them their layouts by index, then appends the
// customer ranking and the profit, eleven in all. Inserting or moving an entry among the first
// nine shifts the indices used below, and layouts would land on the wrong reports.
std::vector<ReportDefinition> summaryReports() {
    const ChoiceSpec suppliers{QStringLiteral("全部供应商"), QStringLiteral("供应商"), QStringLiteral("frmxz_gys"),
                               QStringLiteral("全部供应商")};
    const ChoiceSpec customers{QStringLiteral("全部客户"), QStringLiteral("客户"), QStringLiteral("frmxz_kh"),
                               QStringLiteral("全部客户")};
    const ChoiceSpec employees{QStringLiteral("全部员工"), QStringLiteral("员工姓名"), {}, QStringLiteral("全部员工")};
    std::vector<ReportDefinition> out = {
        pairs("frmbbcx_cgbb_gysghhzb", "供应商供货汇总表", "bbcx_cgbb_gysghhzb", Side::Purchase, Group::Partner,
              suppliers, QStringLiteral("供应商:")),
        pairs("frmbbcx_xsbb_khxshzb", "客户销售汇总表", "bbcx_xsbb_khxshzb", Side::Sales, Group::Partner, customers,
              QStringLiteral("客户:")),
        pairs("frmbbcx_cgbb_ygcghzb", "员工采购汇总表", "bbcx_cgbb_ygcghzb", Side::Purchase, Group::Employee,
              employees, QStringLiteral("员工:")),
        pairs("frmbbcx_xsbb_ygxshzb", "员工销售汇总表", "bbcx_xsbb_ygxshzb", Side::Sales, Group::Employee, employees,
              QStringLiteral("员工:")),
        entities("frmbbcx_cgbb_gysghph", "供应商供货排行", "bbcx_cgbb_gysghph", Side::Purchase, Entity::Suppliers),
        entities("frmbbcx_cgbb_ygcgph", "员工采购排行", "bbcx_cgbb_ygcgph", Side::Purchase, Entity::Employees),
        entities("frmbbcx_xsbb_ygxsph", "员工销售排行", "bbcx_xsbb_ygxsph", Side::Sales, Entity::Employees),
        goods("frmbbcx_cgbb_spcgph", "商品采购排行", "bbcx_cgbb_spcgph", Side::Purchase),
        goods("frmbbcx_xsbb_spxsph", "商品销售排行", "bbcx_xsbb_spxsph", Side::Sales),
    };
    // Entries 0 and 1 are the partner summaries, 2 and 3 the employee ones, and the flag follows
    // that.
    out[0].layout = pairsLayout(false, {15240, 8385});
    out[1].layout = pairsLayout(false, {15015, 8295});
    out[2].layout = pairsLayout(true, {15240, 7095});
    out[3].layout = pairsLayout(true, {15240, 8295});
    out[4].layout = rankingLayout({12450, 8055}, at(QStringLiteral("Frame1"), 60, 0, 5685, 705),
                                  periodAt(240, 180, 1170, 3000, 3300, 1695, QStringLiteral("Label1"), QStringLiteral("Label2")),
                                  {6090, 7155, 8220, 9300}, {1035, 405}, 180, {60, 750});
    for (int i : {5, 6})
        out[size_t(i)].layout = rankingLayout(
            i == 5 ? QSize(11925, 8700) : QSize(9795, 7680), at(QStringLiteral("Frame1"), 90, 0, 5445, 705),
            periodAt(240, 180, 1200, 3090, 3360, 1785, QStringLiteral("Label3"), QStringLiteral("Label4")),
            {5880, 6840, 7800, 8760}, {945, 405}, 180, {90, 720});
    for (int i : {7, 8}) {
        QVector<Place> bar = {labelAt(QStringLiteral("cmbckmc"), 150, 300, QStringLiteral("Label2")),
                              at(QStringLiteral("cmbckmc"), 1050, 240, 1455, 300)};
        bar << periodAt(240, 2610, 3570, 5310, 5550, 1635, QStringLiteral("Label3"), QStringLiteral("Label4"));
        out[size_t(i)].layout = rankingLayout(i == 7 ? QSize(13770, 8625) : QSize(11505, 8490),
                                              at(QStringLiteral("Frame1"), 60, 0, 7485, 705), bar,
                                              {7950, 8910, 9870, 10830}, {945, 405}, 150, {60, 720});
        out[size_t(i)].layout.places << at(QStringLiteral("Frame2"), 4110, 2940);
    }
    // The customer ranking and the profit statistics print an empty condition text.
    ReportDefinition customer =
        entities("frmbbcx_xsbb_khxsph", "客户销售排行", "bbcx_xsbb_khxsph", Side::Sales, Entity::Customers);
    customer.printTexts.last().second.clear();
    // This report stands outside the indexed list and sets its places directly, with no design
    // size and no button places.
    customer.layout.places = {labelAt(kFrom, kAsBuilt, kAsBuilt, QStringLiteral("Label1")),
                              labelAt(kTo, kAsBuilt, kAsBuilt, QStringLiteral("Label2")),
                              at(QStringLiteral("VSFlexGrid1"), 60, 780), at(QStringLiteral("Frame2"), 4230, 3030)};
    out.push_back(customer);
    // The 14 columns are the number column, five keys that identify the goods item and eight
    // figures.
    ReportDefinition profit = ranking("frmbbcx_xslrtj", "销售利润统计", "bbcx_xsbb_xslrtj", 14,
                                      [](db::Connection& c, const Conditions& cond, const Decimals& places) {
                                          return salesProfit(c, periodOf(cond), places);
                                      });
    profit.busyDisabled = {kFrom, kTo, kQuery, kPrint, kExit};
    profit.resizeMargin = 600;
    profit.printTexts.last().second.clear();
    profit.layout.places = {at(QStringLiteral("VSFlexGrid1"), 60, 720), at(QStringLiteral("Frame2"), 4110, 2940)};
    out.push_back(profit);
    return out;
}

void registerSummaryReports() { registerReports(summaryReports()); }

}  // namespace reports
