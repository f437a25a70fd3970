// The purchase and sales detail reports and the reports grouped by partner, employee and goods,
// as definitions of the one report frame. Each sales report is its purchase counterpart on the
// sales tables.
#include <QPoint>

#include "reports/ReportModule.h"

namespace reports {

namespace {

// What a purchase report and its sales counterpart differ in.
struct Side {
    // The document table, its line table, and the line column that points to the document. idKey
    // is also the alias of the document id in the result, so it serves as a grid column key and as
    // the drill-down key too.
    QString h, m, idKey;          // cgb, cgb_mx, cgbid
    // Parallel to kinds: the index in both lists is the stored djlx, and base() reads entries 0
    // and 1 of each, so both need two entries.
    QStringList types;            // djlx 0 and 1
    QStringList kinds;            // document kind codes of the two types
    ChoiceSpec partner;           // supplier or customer
    QString partnerLabel;         // print: "供应商:"
};

// The initializers are positional, so a field added to or moved in Side must be added or moved
// here and in sales() alike.
Side purchase() {
    return {QStringLiteral("cgb"), QStringLiteral("cgb_mx"), QStringLiteral("cgbid"),
            {QStringLiteral("采购进货"), QStringLiteral("采购退货")},
            {QStringLiteral("cgrk"), QStringLiteral("cgth")},
            {QStringLiteral("全部供应商"), QStringLiteral("供应商"), QStringLiteral("frmxz_gys"),
             QStringLiteral("全部供应商")},
            QStringLiteral("供应商:")};
}

Side sales() {
    return {QStringLiteral("xsb"), QStringLiteral("xsb_mx"), QStringLiteral("xsbid"),
            {QStringLiteral("销售出库"), QStringLiteral("销售退货")},
            {QStringLiteral("xsck"), QStringLiteral("xsth")},
            {QStringLiteral("全部客户"), QStringLiteral("客户"), QStringLiteral("frmxz_kh"),
             QStringLiteral("全部客户")},
            QStringLiteral("客户:")};
}

// Writes the side's table names into a statement written for the purchase tables.
QString on(const Side& s, QString sql) {
    // The longer names go first because cgb is a prefix of both: replaced first, it would leave no
    // cgb_mx or cgbid to find, and m and idKey would have no effect. For sales, "cgb.id =
    // cgb_mx.cgbid" becomes "xsb.id = xsb_mx.xsbid". The replacement is plain text, so a new field
    // or alias containing cgb is renamed as well.
    return sql.replace(QStringLiteral("cgb_mx"), s.m).replace(QStringLiteral("cgbid"), s.idKey)
        .replace(QStringLiteral("cgb"), s.h);
}

// The part that detail() and grouped() share: type texts, document key, drill-down and conditions.
// The callers add the statement, columns, bar and buttons.
ReportDefinition base(const Side& s) {
    ReportDefinition d;
    d.typeTexts = s.types;
    d.idKey = s.idKey;
    // The key is the type text as the grid shows it, so it must be the same string as in
    // typeTexts.
    d.drill = {{s.types[0], s.kinds[0]}, {s.types[1], s.kinds[1]}};
    // These fragments take the side's table names directly and do not pass through on(). Goods are
    // narrowed on the line table, since one document can hold several goods; the other four fields
    // belong to the document. The list covers more elements than one report's bar offers, and a
    // fragment applies only when its element narrows the query.
    d.conditions = {
        {Element::DocType, QStringLiteral(" AND %1.djlx = ?").arg(s.h)},
        {Element::Warehouse, QStringLiteral(" AND %1.ckid = ?").arg(s.h)},
        {Element::Partner, QStringLiteral(" AND %1.dwid = ?").arg(s.h)},
        {Element::Employee, QStringLiteral(" AND %1.jbrid = ?").arg(s.h)},
        {Element::Goods, QStringLiteral(" AND %1.spid = ?").arg(s.m)},
    };
    return d;
}

// The line's goods and amount columns every report of this family fills.
QVector<ColumnSpec> lineColumns(const Side& s) {
    // ckmc, spbh, spmc, ggxh and spdw are not selected by the statement; the warehouse and goods
    // lookups fill them from ckid and spid. Quantity and amount take the sign of the document type
    // while the price does not: a return of 3 at 10 shows -3, 10 and -30.
    return {
        {s.idKey, {}, Cell::Text},           {QStringLiteral("djh"), {}, Cell::Text},
        {QStringLiteral("ywrq"), {}, Cell::Date}, {QStringLiteral("djlx"), {}, Cell::TypeText},
        {QStringLiteral("ckid"), {}, Cell::Text}, {QStringLiteral("ckmc"), {}, Cell::Text},
        {QStringLiteral("spid"), {}, Cell::Text}, {QStringLiteral("spbh"), {}, Cell::Text},
        {QStringLiteral("spmc"), {}, Cell::Text}, {QStringLiteral("ggxh"), {}, Cell::Text},
        {QStringLiteral("spdw"), {}, Cell::Text},
        {QStringLiteral("sl"), {}, Cell::SignedQuantity},
        {QStringLiteral("dj"), {}, Cell::Amount},
        {QStringLiteral("je"), {}, Cell::SignedAmount},
    };
}

// The names of warehouses, goods, partners and employees come from their lookups.
const QString kLineFields = QStringLiteral(
    "cgb.id AS cgbid, cgb.djh AS djh, cgb.ywrq AS ywrq, cgb.djlx AS djlx, cgb.ckid AS ckid, "
    "cgb_mx.spid AS spid, cgb_mx.sl AS sl, cgb_mx.dj AS dj, cgb_mx.sl * cgb_mx.dj AS je");
// The inner join means a document without lines gives no record.
const QString kLineJoins = QStringLiteral(" FROM cgb INNER JOIN cgb_mx ON cgb.id = cgb_mx.cgbid");

// The first name is the field of the line record that holds the id, so a statement using a lookup
// must select a field of that name. The names after it must follow the order of the SELECT.
const Lookup kWarehouses{QStringLiteral("ckid"), QStringLiteral("SELECT id, ckmc FROM ckglb"),
                         {QStringLiteral("ckmc")}};
const Lookup kGoods{QStringLiteral("spid"), QStringLiteral("SELECT id, spbh, spmc, ggxh, spdw FROM spxxb"),
                    {QStringLiteral("spbh"), QStringLiteral("spmc"), QStringLiteral("ggxh"), QStringLiteral("spdw")}};
const Lookup kPartners{QStringLiteral("dwid"), QStringLiteral("SELECT id, dwbh, dwmc FROM wldwb"),
                       {QStringLiteral("dwbh"), QStringLiteral("dwmc")}};
// The documents hold the employee in jbrid, so the statement has to give it the alias ygid for
// this lookup to find it.
const Lookup kEmployees{QStringLiteral("ygid"), QStringLiteral("SELECT id, ygbh, ygmc FROM ygxxb"),
                        {QStringLiteral("ygbh"), QStringLiteral("ygmc")}};
// Both ends of the period are included, and its two dates are bound before the values of the
// conditions. No space stands before the placeholder because each fragment begins with one. The
// text names cgb, so it must pass through on().
const QString kPeriod = QStringLiteral(" WHERE cgb.ywrq >= ? AND cgb.ywrq <= ?{conditions}");

// The order matters twice: it is the order of the buttons in the window, and the layouts pair it
// by index with their lists of left positions. The detail reports use another order, with cmdsz
// before cmddj.
const QStringList kAllButtons28 = {QStringLiteral("cmdcx"), QStringLiteral("cmddy"),
                                   QStringLiteral("cmddj"), QStringLiteral("cmdsz"),
                                   QStringLiteral("cmddc"), QStringLiteral("cmdtc")};
// The bar controls that all the reports here have in common. The controls of the partner, employee
// or goods choice are not among them.
const QStringList kBarInputs = {QStringLiteral("cbodjlx"), QStringLiteral("cbockmc"),
                                QStringLiteral("dtpqsrq"), QStringLiteral("dtpjzrq")};

// Detail reports: every line of the period, receipts before returns, by number descending.
ReportDefinition detail(const Side& s, const QString& form, const QString& caption,
                        const QString& command) {
    ReportDefinition d = base(s);
    d.formName = form;
    d.caption = caption;
    d.menuCommand = command;
    d.columnCount = 16;
    d.bar = {Element::DocType, Element::Warehouse, Element::Period};
    d.buttons = {QStringLiteral("cmdcx"), QStringLiteral("cmddy"), QStringLiteral("cmdsz"),
                 QStringLiteral("cmddj"), QStringLiteral("cmddc"), QStringLiteral("cmdtc")};
    // Of this report's buttons only cmddc is left out, so it is not disabled while a query runs.
    d.busyDisabled = kBarInputs + QStringList{QStringLiteral("cmdcx"), QStringLiteral("cmddy"),
                                              QStringLiteral("cmddj"), QStringLiteral("cmdsz"),
                                              QStringLiteral("cmdtc")};
    d.resizeMargin = 600;
    // Sorting by djlx first puts type 0 before type 1. cgb.id keeps the lines of one document
    // adjacent even when two documents share a number, which the merging within idKey relies on,
    // and cgb_mx.id fixes the order of lines inside a document.
    d.sql = on(s, QStringLiteral("SELECT ") + kLineFields + QStringLiteral(", cgb.hjje AS hjje") +
                      kLineJoins + kPeriod +
                      QStringLiteral(" ORDER BY cgb.djlx, cgb.djh DESC, cgb.id, cgb_mx.id"));
    d.columns = lineColumns(s);
    // hjje belongs to the document, so the join repeats it on every line; merging turns the
    // repeats into one cell. Adding up this column would count a document of three lines three
    // times.
    d.columns << ColumnSpec{QStringLiteral("hjje"), {}, Cell::SignedAmount};
    d.lookups = {kWarehouses, kGoods};
    // purchaseSalesReports() overrides this for the sales detail report.
    d.failure = FailurePolicy::EmptyResult;
    d.mergedKeys = {QStringLiteral("djh"), QStringLiteral("ywrq"), QStringLiteral("hjje")};
    d.mergeWithin = s.idKey;  // number and total of two documents never merge
    d.mergedByText = {QStringLiteral("ywrq")};  // one date cell over adjacent documents of a day
    d.boldKeys = {QStringLiteral("hjje")};
    d.printTexts = {{QStringLiteral("PageHeader_field4"), QStringLiteral("仓库名称:{warehouse}")},
                    {QStringLiteral("PageHeader_field6"), QStringLiteral("{period}")}};
    return d;
}

// Grouped reports: lines grouped by partner, employee or goods, a "合 计:" row per group,
// a blank row and "总 合 计:".
ReportDefinition grouped(const Side& s, Element by, const QString& form, const QString& caption,
                         const QString& command) {
    ReportDefinition d = base(s);
    d.formName = form;
    d.caption = caption;
    d.menuCommand = command;
    d.bar = {by, Element::Warehouse, Element::DocType, Element::Period};
    d.allTypeLast = true;
    d.buttons = kAllButtons28;
    d.resizeMargin = 550;
    d.columns = lineColumns(s);
    d.lookups = {kWarehouses, kGoods};
    d.failure = FailurePolicy::KeepRows;
    Grouping g;
    // Each case below appends the ids that its grouping and its extra lookups read from the line
    // record.
    QString fields = kLineFields, joins = kLineJoins;
    switch (by) {
    case Element::Partner:
        d.columnCount = 18;
        d.choice = s.partner;
        d.busyDisabled = kBarInputs + kAllButtons28;
        // Read twice: as the group field and as the id for the partner lookup.
        fields += QStringLiteral(", cgb.dwid AS dwid");
        d.lookups << kPartners;
        g.groupField = QStringLiteral("dwid");
        // cgb_mx is not joined here, so a partner whose documents in the period have no lines is
        // still listed and gets a subtotal of 0. For the same reason a goods condition, which
        // names the line table, could not be used in this statement; the bar of this report has no
        // goods element.
        g.groupListSql = on(s, QStringLiteral("SELECT DISTINCT cgb.dwid AS dwid FROM wldwb INNER JOIN "
                                              "cgb ON wldwb.id = cgb.dwid") +
                                   kPeriod + QStringLiteral(" ORDER BY cgb.dwid"));
        g.labelKey = QStringLiteral("dwbh");
        d.columns << ColumnSpec{QStringLiteral("dwid"), {}, Cell::Text}
                  << ColumnSpec{QStringLiteral("dwbh"), {}, Cell::Text}
                  << ColumnSpec{QStringLiteral("dwmc"), {}, Cell::Text};
        d.mergedKeys = {QStringLiteral("dwmc"), QStringLiteral("dwbh"), QStringLiteral("ywrq"),
                        QStringLiteral("djh")};
        d.printTexts = {{QStringLiteral("PageHeader_field4"), s.partnerLabel + QStringLiteral("{partner}")}};
        break;
    case Element::Employee:
        d.columnCount = 20;
        d.choice = {QStringLiteral("全部员工"), QStringLiteral("员工姓名"), {}, QStringLiteral("全部员工")};
        d.busyDisabled = kBarInputs + kAllButtons28;
        // ygid feeds the grouping and the employee lookup. dwid is there only to name the partner
        // on each line, and does not affect the groups.
        fields += QStringLiteral(", cgb.jbrid AS ygid, cgb.dwid AS dwid");
        // With two more lookups, a line is shown only if both its employee and its partner are
        // found in their tables.
        d.lookups << kEmployees << kPartners;
        g.groupField = QStringLiteral("ygid");
        // Unlike the partner list, this one joins the lines, so an employee with only empty
        // documents is not listed. An employee whose lines are all dropped by a lookup still is,
        // with a subtotal of 0.
        g.groupListSql = on(s, QStringLiteral("SELECT DISTINCT cgb.jbrid AS ygid FROM cgb INNER JOIN "
                                              "cgb_mx ON cgb.id = cgb_mx.cgbid INNER JOIN ygxxb ON "
                                              "cgb.jbrid = ygxxb.id") +
                                   kPeriod + QStringLiteral(" ORDER BY cgb.jbrid"));
        g.labelKey = QStringLiteral("ygbh");
        d.columns << ColumnSpec{QStringLiteral("ygid"), {}, Cell::Text}
                  << ColumnSpec{QStringLiteral("ygbh"), {}, Cell::Text}
                  << ColumnSpec{QStringLiteral("ygmc"), {}, Cell::Text}
                  << ColumnSpec{QStringLiteral("dwid"), {}, Cell::Text}
                  << ColumnSpec{QStringLiteral("dwbh"), {}, Cell::Text}
                  << ColumnSpec{QStringLiteral("dwmc"), {}, Cell::Text};
        d.mergedKeys = {QStringLiteral("ygmc"), QStringLiteral("ygbh"), QStringLiteral("ywrq"),
                        QStringLiteral("djh"), QStringLiteral("dwmc")};
        d.printTexts = {{QStringLiteral("PageHeader_field4"), QStringLiteral("员工:{employee}")}};
        break;
    default:  // goods
        d.columnCount = 15;
        d.choice = {QStringLiteral("全部商品"), QStringLiteral("商品名称"), QStringLiteral("frmxz_sp"),
                    QStringLiteral("全部货品")};
        // As in the detail reports, cmddc stays out of the list; the partner and employee reports
        // disable it with the rest.
        d.busyDisabled = kBarInputs + QStringList{QStringLiteral("cmdcx"), QStringLiteral("cmddy"),
                                                  QStringLiteral("cmddj"), QStringLiteral("cmdsz"),
                                                  QStringLiteral("cmdtc")};
        // The goods come from the lines themselves (with the lines' joins), so no listed goods
        // item can come back without lines, and the grand total is always written.
        g.groupField = QStringLiteral("spid");
        g.labelKey = QStringLiteral("spbh");
        g.totalWhenEmpty = true;
        d.mergedKeys = {QStringLiteral("spmc"), QStringLiteral("spbh"), QStringLiteral("ggxh"),
                        QStringLiteral("spdw")};
        d.printTexts = {{QStringLiteral("PageHeader_field4"), QStringLiteral("货品:{goods}")},
                        {QStringLiteral("PageHeader_field5"), QStringLiteral("单据类型:{type}")}};
        break;
    }
    // Appended after the switch because the cases assign printTexts as a whole and would discard
    // an earlier entry.
    d.printTexts << QPair<QString, QString>{QStringLiteral("PageHeader_field6"), QStringLiteral("{period}")};
    // The group field must come first: the subtotal is written when it changes, so scattered lines
    // would split a group. The column chosen here therefore has to match groupField of the case
    // above. Inside a group the lines run by date, number and line id.
    const QString order = by == Element::Goods
                              ? QStringLiteral(" ORDER BY cgb_mx.spid, cgb.ywrq, cgb.djh, cgb_mx.id")
                              : QStringLiteral(" ORDER BY %1, cgb.ywrq, cgb.djh, cgb_mx.id")
                                    .arg(by == Element::Partner ? QStringLiteral("cgb.dwid")
                                                                : QStringLiteral("cgb.jbrid"));
    d.sql = on(s, QStringLiteral("SELECT ") + fields + joins + kPeriod + order);
    d.grouping = g;
    // With no key here, a change of document does not by itself end a merged run, so equal cells
    // of neighbouring documents can merge.
    d.mergeWithin.clear();
    return d;
}

// ---- designed places

// The detail reports: type, warehouse and period on one line, six buttons of 885 to its right.
Layout detailLayout(int left, const QVector<int>& buttons, QSize design) {
    // Positions are in twips and relative to the parent, so left moves only the bar and the grid,
    // while the button positions must be moved by the caller. With left 30 the bar ends at 9705
    // and the first button stands at 9810; with 60 it ends at 9735 and the button stands at 9840,
    // the same gap of 105.
    Layout l;
    l.design = design;
    l.places = {at(QStringLiteral("Frame1"), left, 0, 9675, 705),
                labelAt(QStringLiteral("cbodjlx"), 120, 300, QStringLiteral("Label1")),
                at(QStringLiteral("cbodjlx"), 1050, 240, 1455, 300),
                labelAt(QStringLiteral("cbockmc"), 2580, 300, QStringLiteral("Label2")),
                at(QStringLiteral("cbockmc"), 3480, 240, 1455, 300),
                at(QStringLiteral("VSFlexGrid1"), left, 720),
                at(QStringLiteral("Frame2"), 4110, 2940)};
    // The labels land at 240 + 60 = 300, level with the other two. The second date box ends at
    // 7980 + 1635 = 9615, inside the bar's width of 9675.
    l.places << periodAt(240, 5040, 6000, 7740, 7980, 1635, QStringLiteral("Label3"), QStringLiteral("Label4"));
    // Same order as the buttons in detail(). Names and lefts are paired by index and the shorter
    // list ends the pairing, so a missing position leaves the last button without a designed
    // place.
    l.places << buttonsAt({QStringLiteral("cmdcx"), QStringLiteral("cmddy"), QStringLiteral("cmdsz"),
                           QStringLiteral("cmddj"), QStringLiteral("cmddc"), QStringLiteral("cmdtc")},
                          buttons, 150, 885, 420);
    return l;
}

// The partner and employee reports' two-line bar: the choice and the warehouse, then the type
// and the period; six buttons of 1035 to its right.
Layout groupedLayout(Element by, QPoint bar, int buttonTop, const QVector<int>& buttons, QPoint grid) {
    // No design size is set, which leaves the window at the default opening size. A bar moved down
    // needs buttonTop and the grid moved with it: the sales employee report has its bar at 30 and
    // so uses 405 and 1215 instead of 375 and 1185.
    Layout l;
    l.places << at(QStringLiteral("Frame1"), bar.x(), bar.y(), 7875, 1140);
    // The picker covers 4800 to 5055 and so lies over the right end of the name box, which reaches
    // 5085. Any element other than Partner gets the employee controls.
    if (by == Element::Partner)
        l.places << at(QStringLiteral("optalldw"), 210, 248, 1245, 285)
                 << at(QStringLiteral("optonedw"), 1530, 233, 855, 315)
                 << at(QStringLiteral("txtdwmc"), 2490, 240, 2595, 300)
                 << at(QStringLiteral("cmddwmc"), 4800, 263, 255, 255)
                 << labelAt(QStringLiteral("cbockmc"), 5220, 300) << at(QStringLiteral("cbockmc"), 6120, 240, 1545, 300);
    else
        l.places << at(QStringLiteral("optallyg"), 240, 263, 1305, 255)
                 << at(QStringLiteral("optoneyg"), 1590, 233, 1035, 315)
                 << at(QStringLiteral("cboygmc"), 2730, 240, 1845, 300)
                 << labelAt(QStringLiteral("cbockmc"), 5100, 300) << at(QStringLiteral("cbockmc"), 6030, 240, 1635, 300);
    l.places << labelAt(QStringLiteral("cbodjlx"), 180, 750) << at(QStringLiteral("cbodjlx"), 1110, 690, 1485, 300)
             << periodAt(690, 2910, 3930, 5700, 6030, 1635)
             << at(QStringLiteral("VSFlexGrid1"), grid.x(), grid.y()) << at(QStringLiteral("Frame2"), 4050, 2370);
    l.places << buttonsAt(kAllButtons28, buttons, buttonTop, 1035, 420);
    return l;
}

// The goods summaries: the goods choice and the warehouse, then the type and the period.
Layout goodsLayout(int left, const QVector<int>& buttons, QSize design) {
    Layout l;
    l.design = design;
    l.places = {at(QStringLiteral("Frame1"), left, 0, 7875, 1140)};
    // The goods picker ends at 4620 + 285 = 4905, which leaves the rest of the line from 5010 to
    // the warehouse.
    l.places << goodsChoiceAt() << labelAt(QStringLiteral("cbockmc"), 5010, 300, QStringLiteral("Label1"))
             << at(QStringLiteral("cbockmc"), 5910, 240, 1545, 300)
             << labelAt(QStringLiteral("cbodjlx"), 180, 750, QStringLiteral("Label5"))
             << at(QStringLiteral("cbodjlx"), 1110, 690, 1485, 300) << at(QStringLiteral("VSFlexGrid1"), left, 1185)
             << at(QStringLiteral("Frame2"), 4170, 2430);
    l.places << periodAt(690, 2700, 3720, 5490, 5820, 1635, QStringLiteral("Label3"), QStringLiteral("Label4"));
    l.places << buttonsAt(kAllButtons28, buttons, 375, 1035, 435);
    // Must directly follow buttonsAt(), which gives all six the width 1035; the last place is then
    // cmdtc. With fewer than six positions another button would be narrowed.
    l.places.last().width = 975;  // 退出
    return l;
}

}  // namespace

// Builds the eight definitions as four pairs, purchase before sales: detail, partner, employee and
// goods. Within a pair the columns, grouping and statement come from the same function, so a
// change there reaches both sides.
std::vector<ReportDefinition> purchaseSalesReports() {
    const Side p = purchase(), x = sales();
    // Takes the definition by value, so the caller's own object stays without a layout.
    const auto placed = [](ReportDefinition d, Layout layout) {
        d.layout = std::move(layout);
        return d;
    };
    ReportDefinition salesDetail = detail(x, QStringLiteral("frmbbcx_xsbb_xsmxb"),
                                          QStringLiteral("销售明细表"), QStringLiteral("bbcx_xsbb_spxsmxb"));
    salesDetail.failure = FailurePolicy::KeepRows;  // the rows written before a failure stay
    // The element is passed separately to grouped() and groupedLayout(), and both must agree: a
    // partner report given the employee layout would have places for controls that its bar does
    // not contain.
    return {
        placed(detail(p, QStringLiteral("frmbbcx_cgbb_cgmxb"), QStringLiteral("采购明细表"),
                      QStringLiteral("bbcx_cgbb_spcgmxb")),
               detailLayout(30, {9810, 10710, 11610, 12510, 13410, 14310}, {15210, 7755})),
        placed(salesDetail, detailLayout(60, {9840, 10740, 11640, 12540, 13440, 14340}, {15240, 7920})),
        placed(grouped(p, Element::Partner, QStringLiteral("frmbbcx_cgbb_gysghmxb"), QStringLiteral("供应商供货明细表"),
                       QStringLiteral("bbcx_cgbb_gysghmxb")),
               groupedLayout(Element::Partner, {60, 0}, 375, {8130, 9195, 10260, 11340, 12405, 13470}, {90, 1185})),
        placed(grouped(x, Element::Partner, QStringLiteral("frmbbcx_xsbb_khxsmxb"), QStringLiteral("客户销售明细表"),
                       QStringLiteral("bbcx_xsbb_khxsmxb")),
               groupedLayout(Element::Partner, {30, 0}, 375, {8100, 9165, 10230, 11310, 12375, 13440}, {60, 1185})),
        placed(grouped(p, Element::Employee, QStringLiteral("frmbbcx_cgbb_ygcgmxb"), QStringLiteral("员工采购明细表"),
                       QStringLiteral("bbcx_cgbb_ygcgmxb")),
               groupedLayout(Element::Employee, {60, 0}, 375, {8130, 9195, 10260, 11340, 12405, 13470}, {90, 1185})),
        placed(grouped(x, Element::Employee, QStringLiteral("frmbbcx_xsbb_ygxsmxb"), QStringLiteral("员工销售明细表"),
                       QStringLiteral("bbcx_xsbb_ygxsmxb")),
               groupedLayout(Element::Employee, {30, 30}, 405, {8100, 9165, 10230, 11310, 12375, 13440}, {60, 1215})),
        placed(grouped(p, Element::Goods, QStringLiteral("frmbbcx_cgbb_spcghzb"), QStringLiteral("商品采购汇总表"),
                       QStringLiteral("bbcx_cgbb_spcghzb")),
               goodsLayout(90, {8040, 9108, 10176, 11244, 12315, 13380}, {15240, 8460})),
        placed(grouped(x, Element::Goods, QStringLiteral("frmbbcx_xsbb_spxshzb"), QStringLiteral("商品销售汇总表"),
                       QStringLiteral("bbcx_xsbb_spxshzb")),
               goodsLayout(60, {8010, 9075, 10140, 11220, 12285, 13350}, {13635, 8265})),
    };
}

}  // namespace reports
