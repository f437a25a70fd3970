// The damage and overflow, warehouse transfer, goods assembly and borrowing reports as
// definitions of the one report frame. Each is one statement; the assembly reports write their
// heading and blank rows from the same statement, in its order.
#include "reports/movement/MovementReports.h"

#include <QPoint>

#include "reports/ReportModule.h"
#include "ui/GridModel.h"

namespace reports::movement {

namespace {

// Expects spxxb to be joined under the alias s. The aliases match the last four entries of
// kGoodsKeys, and in the assembly unions the four fields also have to keep this order, because
// UNION ALL pairs columns by position.
const QString kGoodsFields = QStringLiteral("s.spbh AS spbh, s.spmc AS spmc, s.ggxh AS ggxh, s.spdw AS spdw");
// The assembly statements put this text and kAfter between single quotes as the spbh value of
// heading rows, and markHeadings finds those rows by comparing with the same constants. A changed
// text therefore stays in step, but a single quote inside it would end the SQL literal early.
const QString kBefore = QStringLiteral("拆装前明细:");
const QString kAfter = QStringLiteral("拆装后明细:");

// Builds the specs in a fixed sequence: text keys, then quantities, then amounts, whatever the
// order in the statement. A column of another cell kind has to be appended afterwards, as the
// damage reports do with djlx. Of the text keys, ywrq alone becomes a date cell.
QVector<ColumnSpec> columns(const QStringList& text, const QStringList& quantities = {},
                            const QStringList& amounts = {}) {
    QVector<ColumnSpec> out;
    for (const QString& k : text)
        out << ColumnSpec{k, {}, k == QLatin1String("ywrq") ? Cell::Date : Cell::Text};
    for (const QString& k : quantities) out << ColumnSpec{k, {}, Cell::Quantity};
    for (const QString& k : amounts) out << ColumnSpec{k, {}, Cell::Amount};
    return out;
}

// The goods id followed by the four fields of kGoodsFields. The id is not part of kGoodsFields, so
// a statement whose columns use this list selects m.spid itself.
const QStringList kGoodsKeys = {QStringLiteral("spid"), QStringLiteral("spbh"), QStringLiteral("spmc"),
                                QStringLiteral("ggxh"), QStringLiteral("spdw")};

// Row numbers 1..n in column 0.
void numberRows(ui::GridModel& grid, const Conditions&) {
    // Row 0 is left alone as the heading row; a grid with just that row gets no numbers.
    for (int r = 1; r < grid.rows(); ++r) grid.setText(r, 0, QString::number(r));
}

// The assembly reports' heading rows: the label cell bold; the row before a second heading of
// the summary is its blank separator.
void markHeadings(ui::GridModel& grid, const Conditions&) {
    // Looks the column up by its key, so moving spbh within the report's columns needs no change
    // here. Without such a column there is nothing to mark.
    int col = -1;
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colKey(c) == QLatin1String("spbh")) col = c;
    if (col < 0) return;
    for (int r = 1; r < grid.rows(); ++r) {
        const QStringView t = grid.textView(r, col);
        if (t != kBefore && t != kAfter) continue;
        grid.setCellBold(r, col, r, col);
        // Starting from r > 1 keeps grid row 0 from being taken for a separator. With the first
        // heading in row 1, goods in rows 2 to 4 and the empty row in 5, the second heading in row
        // 6 finds row 5 empty and marks it Blank. Column 0 is tested too, so a row number written
        // there beforehand would stop the row from counting as empty.
        bool empty = r > 1;
        for (int c = 0; empty && c < grid.cols(); ++c) empty = grid.textView(r - 1, c).isEmpty();
        if (empty) grid.setRowKind(r - 1, RowKind::Blank);
    }
}

// Borrowing kinds by djlx.
bool borrowingKind(const ReportRecord& rec, const QString& key, QString* text) {
    // False means the key is not handled here, and *text stays untouched.
    if (key != QLatin1String("djlx")) return false;
    const auto v = rec.number(QStringLiteral("djlx"));
    // The position in the list is the djlx value: 0 is 借入, 1 is 借出还入, 2 is 借出 and 3 is 借入还出. The
    // range is tested before the value is used as an index, and the comparison with qint64 rejects
    // fractions, so 1.5, 4 or a missing value gives an empty text.
    static const QStringList kinds = {QStringLiteral("借入"), QStringLiteral("借出还入"), QStringLiteral("借出"),
                                      QStringLiteral("借入还出")};
    *text = v && *v >= 0 && *v < 4 && *v == qint64(*v) ? kinds[int(*v)] : QString();
    // True also when the text came out empty: the key was handled, only its value has no name.
    return true;
}

// Every window arranges its bar, buttons and grid as the damage summary does; the waiting panel
// stands on the grid at its window's place.
Layout damageLayout(const QString& warehouse, int panelTop) {
    // The warehouse control's name is used twice, for its label and for the control itself, so a
    // report that renames its combo has to build this layout again with the new name.
    Layout l;
    l.design = {14520, 8700};
    l.places = {at(QStringLiteral("Frame1"), 90, 0, 7485, 705), labelAt(warehouse, 150, 300),
                at(warehouse, 1050, 240, 1455, 300), at(QStringLiteral("VSFlexGrid1"), 90, 720),
                at(QStringLiteral("Frame2"), 4110, panelTop)};
    l.places << periodAt(240, 2610, 3570, 5310, 5550, 1635);
    l.buttonRow = ButtonRow{285, 150, 975, 1005, 420};
    return l;
}

// Common starting point of the reports here. Callers overwrite single fields afterwards, and some
// address list entries by index, so the order of busyDisabled and printTexts matters to them.
ReportDefinition base(const QString& form, const QString& caption, const QString& command, int cols) {
    ReportDefinition d;
    d.formName = form;
    d.caption = caption;
    d.menuCommand = command;
    d.columnCount = cols;
    d.bar = {Element::Warehouse, Element::Period};
    d.buttons = {QStringLiteral("cmdcx"), QStringLiteral("cmdsz"), QStringLiteral("cmddy"), QStringLiteral("cmddc"),
                 QStringLiteral("cmdtc")};
    // The warehouse combo stands first because assemblyDetail replaces entry 0 with its own
    // control name.
    d.busyDisabled = {QStringLiteral("cbockmc"), QStringLiteral("dtpqsrq"), QStringLiteral("dtpjzrq"),
                      QStringLiteral("cmdcx"), QStringLiteral("cmddy"), QStringLiteral("cmdtc")};
    d.resizeMargin = 600;
    d.failure = FailurePolicy::EmptyResult;
    d.signField.clear();
    // Entry 0 is the warehouse line, entry 1 a filler text and entry 2 the period. Reports replace
    // entries 0 and 1 by index, so new texts belong at the end.
    d.printTexts = {{QStringLiteral("PageHeader_field4"), QStringLiteral("仓库名称:{warehouse}")},
                    {QStringLiteral("PageHeader_field5"), QStringLiteral("字段5")},
                    {QStringLiteral("PageHeader_field6"), QStringLiteral("{period}")}};
    // Uses the combo name that a new ReportDefinition starts with; a name set later does not reach
    // this layout.
    d.layout = damageLayout(d.warehouseCombo, 2940);
    return d;
}

// A window whose conditions are not the damage summary's: the frame lays out its bar, at the
// damage summary's left, unless `bar` places its controls in a bar of `width`.
void ownBar(ReportDefinition& d, QPoint panel, const QVector<Place>& bar = {}, int width = kAsBuilt) {
    // Replaces the whole list of places, including the warehouse and period places set by base(),
    // while the design size and button row stay as they were. It has to run after base(), which
    // assigns the complete layout.
    d.layout.places = QVector<Place>{at(QStringLiteral("Frame1"), 90, 0, width), at(QStringLiteral("VSFlexGrid1"), 90, 720),
                                     at(QStringLiteral("Frame2"), panel.x(), panel.y())} +
                      bar;
}

// A bar wider than the damage summary's: the window's restored width holds its buttons, which
// end within 15,240.
constexpr QSize kWideDesign(15240, 8700);

// Totals the quantity per type and goods item. The inner joins drop lines whose document or goods
// record is gone, and `b.ckid <> 0` drops documents with warehouse 0 as well as those with NULL.
ReportDefinition damageSummary() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_bsbybb_bsbyhzb"), QStringLiteral("报损报溢汇总表"),
                              QStringLiteral("bbcx_ckbb_spsyhzb"), 8);
    // Two texts for the two djlx values, 0 and 1, that the statement lets through.
    d.typeTexts = {QStringLiteral("报损"), QStringLiteral("报溢")};
    d.sql = QStringLiteral(
                "SELECT b.djlx AS djlx, m.spid AS spid, ") + kGoodsFields + QStringLiteral(", TOTAL(m.sl) AS sl"
                " FROM bsbyb_mx m JOIN bsbyb b ON m.bsbybid = b.id JOIN spxxb s ON m.spid = s.id"
                " WHERE b.ywrq >= ? AND b.ywrq <= ? AND m.spid <> 0 AND b.djlx IN (0, 1) AND b.ckid <> 0{conditions}"
                " GROUP BY b.djlx, m.spid ORDER BY b.djlx, s.spbh, m.spid");
    // The fragment replaces {conditions} behind the two date comparisons, so its unnumbered ? is
    // the third parameter, after the start and end dates.
    d.conditions = {{Element::Warehouse, QStringLiteral(" AND b.ckid = ?")}};
    d.columns = columns(kGoodsKeys, {QStringLiteral("sl")});
    // Appended here to make the type the last column; columns() would have placed a text key
    // before the quantity.
    d.columns << ColumnSpec{QStringLiteral("djlx"), {}, Cell::TypeText};
    // Equal types lie in adjacent rows because the statement sorts by djlx first.
    d.mergedKeys = {QStringLiteral("djlx")};
    d.finish = numberRows;
    return d;
}

// One row per document line, newest date first. Unlike the summary, it keeps documents of
// warehouse 0 and does not restrict djlx, so its quantities can add up to more than the summary's
// for the same period. The left join also keeps documents whose warehouse record is gone, again
// with an empty name.
ReportDefinition damageDetail() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_bsbybb_bsbymxb"), QStringLiteral("报损报溢明细表"),
                              QStringLiteral("bbcx_ckbb_spsymxb"), 12);
    // Index 1 puts the button directly after cmdcx.
    d.buttons.insert(1, QStringLiteral("cmddj"));
    d.busyDisabled << QStringLiteral("cmddj");
    d.typeTexts = {QStringLiteral("报损"), QStringLiteral("报溢")};
    // Documents of warehouse 0 are listed with an empty warehouse cell.
    d.sql = QStringLiteral(
                "SELECT b.id AS bsbybid, b.djh AS djh, b.ywrq AS ywrq, b.djlx AS djlx, c.ckmc AS ckmc, m.spid AS spid, ") +
            kGoodsFields + QStringLiteral(", IFNULL(m.sl, 0) AS sl"
                " FROM bsbyb b JOIN bsbyb_mx m ON m.bsbybid = b.id JOIN spxxb s ON s.id = m.spid"
                " LEFT JOIN ckglb c ON c.id = b.ckid AND b.ckid <> 0"
                " WHERE b.ywrq >= ? AND b.ywrq <= ? AND m.spid <> 0 AND b.ckid IS NOT NULL{conditions}"
                " ORDER BY b.ywrq DESC, b.djlx, b.id, m.id");
    d.conditions = {{Element::Warehouse, QStringLiteral(" AND b.ckid = ?")}};
    d.columns = columns(QStringList{QStringLiteral("bsbybid"), QStringLiteral("djh"), QStringLiteral("ywrq"),
                                    QStringLiteral("ckmc")} + kGoodsKeys,
                        {QStringLiteral("sl")});
    d.columns << ColumnSpec{QStringLiteral("djlx"), {}, Cell::TypeText};
    d.mergedKeys = {QStringLiteral("djh"), QStringLiteral("ywrq"), QStringLiteral("djlx")};
    // Names the column holding the document id, which the statement selects as bsbybid.
    d.idKey = QStringLiteral("bsbybid");
    // The keys repeat the entries of typeTexts, so a renamed type has to be changed in both
    // places. Both types lead to the same target.
    d.drill = {{QStringLiteral("报损"), QStringLiteral("bsby")}, {QStringLiteral("报溢"), QStringLiteral("bsby")}};
    return d;
}

// Transfers: lines whose document, goods or either warehouse is gone are neither shown nor counted.
const QString kTransferFrom = QStringLiteral(
    " FROM ckdbb_mx m JOIN ckdbb d ON m.ckdbbid = d.id JOIN ckglb f ON d.fhckid = f.id"
    " JOIN ckglb t ON d.shckid = t.id JOIN spxxb s ON m.spid = s.id"
    " WHERE d.ywrq >= ? AND d.ywrq <= ? AND d.fhckid <> 0 AND d.shckid <> 0{conditions}");

// Both variants share the bar, the conditions and kTransferFrom; they differ in form, columns and
// grouping. The detail gives one row per transfer line, the summary one per pair of warehouses and
// goods item.
ReportDefinition transfer(bool detail) {
    ReportDefinition d = detail ? base(QStringLiteral("frmbbcx_ckdbbb_ckdbmxb"), QStringLiteral("仓库调拨明细表"),
                                       QStringLiteral("bbcx_ckbb_ckdbmxb"), 11)
                                : base(QStringLiteral("frmbbcx_ckdbbb_ckdbhzb"), QStringLiteral("仓库调拨汇总表"),
                                       QStringLiteral("bbcx_ckbb_ckdbhzb"), 8);
    d.bar = {Element::Warehouse, Element::ToWarehouse, Element::Period};
    ownBar(d, {4080, 2460});
    d.layout.design = kWideDesign;
    // Setting the name after ownBar() is fine here, since the places it was given contain no
    // warehouse control.
    d.warehouseCombo = QStringLiteral("cbochck");
    d.warehouseLabel = QStringLiteral("出货仓库：");
    // Replaces the list from base(), which names the combo cbockmc and knows nothing of the second
    // warehouse combo.
    d.busyDisabled = {QStringLiteral("cbochck"), QStringLiteral("cboshck"), QStringLiteral("dtpqsrq"),
                      QStringLiteral("dtpjzrq"), QStringLiteral("cmdcx"), QStringLiteral("cmddy"), QStringLiteral("cmdtc")};
    // Source and destination are filtered through f and t, two joins of the same table ckglb. Both
    // fragments use an unnumbered ?, so their parameters follow the two dates in the order in
    // which the fragments are inserted.
    d.conditions = {{Element::Warehouse, QStringLiteral(" AND d.fhckid = ?")},
                    {Element::ToWarehouse, QStringLiteral(" AND d.shckid = ?")}};
    const QString names = QStringLiteral("f.ckmc AS chck, t.ckmc AS shck, m.spid AS spid, ") + kGoodsFields;
    if (detail) {
        d.busyDisabled << QStringLiteral("cmddc");
        // The document id and line id at the end of the sort keep the lines of one document
        // together, even if two documents of a day share a number.
        d.sql = QStringLiteral("SELECT d.djh AS djh, d.id AS ckdbbid, d.ywrq AS ywrq, ") + names +
                QStringLiteral(", IFNULL(m.sl, 0) AS sl") + kTransferFrom + QStringLiteral(" ORDER BY d.ywrq, d.djh, d.id, m.id");
        d.columns = columns(QStringList{QStringLiteral("djh"), QStringLiteral("ckdbbid"), QStringLiteral("ywrq"),
                                        QStringLiteral("chck"), QStringLiteral("shck")} + kGoodsKeys,
                            {QStringLiteral("sl")});
        d.mergedKeys = {QStringLiteral("djh"), QStringLiteral("ywrq")};
    } else {
        // Grouping goes by warehouse name, not id, so warehouses with the same name share a row.
        // Goods are kept apart by m.spid even when their number and name are equal.
        d.sql = QStringLiteral("SELECT ") + names + QStringLiteral(", TOTAL(m.sl) AS hjsl") + kTransferFrom +
                QStringLiteral(" GROUP BY f.ckmc, t.ckmc, s.spbh, s.spmc, s.ggxh, s.spdw, m.spid"
                               " ORDER BY chck, shck, s.spbh, m.spid");
        d.columns = columns(QStringList{QStringLiteral("chck"), QStringLiteral("shck")} + kGoodsKeys,
                            {QStringLiteral("hjsl")});
        d.finish = numberRows;
    }
    // Entries 0 and 1 of the list from base() become the two warehouses; entry 2 still prints the
    // period.
    d.printTexts[0].second = QStringLiteral("出货仓库：{warehouse}");
    d.printTexts[1].second = QStringLiteral("收货仓库：{towarehouse}");
    return d;
}

// The consumed (czqb_mx) or produced (czhb_mx) side of the assembly summary, grouped per goods
// item, date and warehouse; `side` orders the sections.
QString assemblySide(const QString& lines, int side) {
    // Each SELECT has 14 columns, and the two must stay aligned. The heading SELECT has no FROM,
    // so it yields its row even when no goods match. Parameters are numbered because the same
    // dates occur once per side. The price is the plain average over lines: 10 pieces at 2 and 30
    // at 4 give sl 40, dj 3 and je 140, not 120. o1 and o2 carry the goods number and id for
    // sorting.
    return (QStringLiteral(
               "SELECT %2 AS side, 0 AS part, NULL AS ywrq, NULL AS ckmc, NULL AS spid, '%3' AS spbh, NULL AS spmc,"
               " NULL AS ggxh, NULL AS spdw, NULL AS sl, NULL AS dj, NULL AS je, NULL AS o1, NULL AS o2"
               " UNION ALL SELECT %2, 1, b.ywrq, c.ckmc, m.spid, ") + kGoodsFields + QStringLiteral(
               ", TOTAL(m.sl), IFNULL(AVG(m.dj), 0), TOTAL(m.dj * m.sl), s.spbh, m.spid"
               " FROM %1 m JOIN czb b ON b.id = m.czbid JOIN ckglb c ON c.id = b.ckid JOIN spxxb s ON s.id = m.spid"
               " WHERE b.ywrq >= ?1 AND b.ywrq <= ?2 AND b.ckid <> 0{conditions}"
               " GROUP BY m.spid, b.ywrq, c.ckmc"))
        .arg(lines).arg(side).arg(side == 0 ? kBefore : kAfter);
}

// The sort by side and part gives heading (0,0), consumed goods (0,1), empty row (0,2), heading
// (1,0) and produced goods (1,1). A period without any assembly still shows the two headings and
// the empty row between them.
ReportDefinition assemblySummary() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_spczbb_spczhzb"), QStringLiteral("货品拆装汇总表"),
                              QStringLiteral("bbcx_ckbb_spczhzb"), 11);
    d.layout = damageLayout(d.warehouseCombo, 2310);
    d.resizeMargin = 550;
    d.headerSort = true;
    d.renumberAfterSort = false;
    // Written as ?3 because the condition is inserted into both sides of the union; each
    // occurrence then refers to the one warehouse value behind dates ?1 and ?2.
    d.conditions = {{Element::Warehouse, QStringLiteral(" AND b.ckid = ?3")}};
    // Heading, consumed rows, an empty row; heading, produced rows.
    d.sql = assemblySide(QStringLiteral("czqb_mx"), 0) +
            QStringLiteral(" UNION ALL SELECT 0, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"
                           " UNION ALL ") +
            assemblySide(QStringLiteral("czhb_mx"), 1) + QStringLiteral(" ORDER BY side, part, o1, o2, ywrq, ckmc");
    d.columns = columns(QStringList{QStringLiteral("ywrq"), QStringLiteral("ckmc")} + kGoodsKeys,
                        {QStringLiteral("sl")}, {QStringLiteral("dj"), QStringLiteral("je")});
    d.mergedKeys = {QStringLiteral("ywrq"), QStringLiteral("ckmc")};
    // Runs in place of numberRows, whose numbers in column 0 would keep the separator row from
    // being recognised as empty.
    d.finish = markHeadings;
    d.printTexts[0].second = QStringLiteral("仓库名称：{warehouse}");
    return d;
}

// One side of the assembly detail: per document its heading row, then its lines.
QString assemblyDocSide(const QString& lines, int side) {
    // The %1 takes extra joins. Heading rows pass an empty string and so appear once per document,
    // even where that side has no lines; line rows pass the joins to the line table and the goods.
    // The ?1 and ?2 are SQL parameters and are not touched by arg().
    const QString docs = QStringLiteral(
        " FROM czb b JOIN ckglb c ON c.id = b.ckid%1 WHERE b.ywrq >= ?1 AND b.ywrq <= ?2 AND b.ckid <> 0{conditions}");
    // The two arg() calls apply to this literal alone, before the concatenation. Heading rows
    // carry the document's date, number and warehouse like its lines do, so these cells can merge
    // across the whole document. Any column added here needs a counterpart at the same position in
    // the second SELECT.
    return QStringLiteral("SELECT b.ywrq AS ywrq, b.djh AS djh, c.ckmc AS ckmc, b.id AS czbid, %1 AS side, 0 AS part,"
                          " 0 AS lid, '%2' AS spbh, NULL AS spmc, NULL AS ggxh, NULL AS spdw, NULL AS sl, NULL AS dj,"
                          " NULL AS je")
               .arg(side).arg(side == 0 ? kBefore : kAfter) +
           docs.arg(QString()) +
           QStringLiteral(" UNION ALL SELECT b.ywrq, b.djh, c.ckmc, b.id, %1, 1, m.id, ").arg(side) + kGoodsFields +
           QStringLiteral(", m.sl, m.dj, m.sl * m.dj") +
           docs.arg(QStringLiteral(" JOIN %1 m ON m.czbid = b.id JOIN spxxb s ON s.id = m.spid").arg(lines));
}

// Each document shows the consumed heading and lines, then the produced heading and lines. There
// is no empty row between the sides, and the row before a heading carries document data, so
// markHeadings only sets the headings bold.
ReportDefinition assemblyDetail() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_spczbb_spczmxb"), QStringLiteral("货品拆装明细表"),
                              QStringLiteral("bbcx_ckbb_spczmxb"), 12);
    d.resizeMargin = 550;
    d.headerSort = true;
    d.renumberAfterSort = false;
    // Has to precede the call of damageLayout, which places the control under this name.
    d.warehouseCombo = QStringLiteral("cmbckmc");
    d.layout = damageLayout(d.warehouseCombo, 2310);
    d.busyDisabled[0] = QStringLiteral("cmbckmc");
    d.conditions = {{Element::Warehouse, QStringLiteral(" AND b.ckid = ?3")}};
    // czbid follows the document number in the sort, so two documents with equal date and number
    // do not mix their sides. Within a side, part puts the heading before the lines, and lid keeps
    // the lines in id order.
    d.sql = assemblyDocSide(QStringLiteral("czqb_mx"), 0) + QStringLiteral(" UNION ALL ") +
            assemblyDocSide(QStringLiteral("czhb_mx"), 1) +
            QStringLiteral(" ORDER BY ywrq, djh, czbid, side, part, lid");
    // Lists the goods keys singly because this statement does not select spid, the first entry of
    // kGoodsKeys.
    d.columns = columns({QStringLiteral("ywrq"), QStringLiteral("djh"), QStringLiteral("ckmc"), QStringLiteral("czbid"),
                         QStringLiteral("spbh"), QStringLiteral("spmc"), QStringLiteral("ggxh"), QStringLiteral("spdw")},
                        {QStringLiteral("sl")}, {QStringLiteral("dj"), QStringLiteral("je")});
    d.mergedKeys = {QStringLiteral("ywrq"), QStringLiteral("djh"), QStringLiteral("ckmc")};
    d.finish = markHeadings;
    d.printTexts[0].second = QStringLiteral("仓库名称：{warehouse}");
    // Added as a fourth entry, which leaves the indexes of the three from base() unchanged.
    d.printTexts << QPair<QString, QString>{QStringLiteral("PageHeader_bt"), QStringLiteral("货品拆装明细报表")};
    return d;
}

// Totals per partner, kind and goods item. As in the assembly summary, pjdj is the plain average
// of the line prices, so hjsl times pjdj need not equal hjje. Sorting by partner id after the
// partner number keeps the rows of one partner adjacent, which merging dwmc relies on.
ReportDefinition borrowingSummary() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_jrjcbb_jrjchzb"), QStringLiteral("借入借出汇总表"),
                              QStringLiteral("bbcx_qtbb_jrjchzb"), 11);
    d.bar = {Element::Partner, Element::Period};
    // The partner choice and the period on one line, as a one-line department bar stands.
    ownBar(d, {4080, 2460}, choiceAndPeriodLineAt(QStringLiteral("dw")), 9585);
    d.layout.design = kWideDesign;
    d.choice = {QStringLiteral("全部单位"), QStringLiteral("单位"), QStringLiteral("frmxz_wldw"), QStringLiteral("全部单位")};
    d.clearBeforeChoiceCheck = true;
    d.busyDisabled = {QStringLiteral("dtpqsrq"), QStringLiteral("dtpjzrq"), QStringLiteral("cmdcx"),
                      QStringLiteral("cmddy"), QStringLiteral("cmdtc")};
    // Per partner the kinds 借入, 借出, 借入还出, 借出还入, each per goods item.
    d.sql = QStringLiteral("SELECT j.dwid AS dwid, w.dwmc AS dwmc, j.djlx AS djlx, m.spid AS spid, ") + kGoodsFields +
            QStringLiteral(", TOTAL(m.sl) AS hjsl, IFNULL(AVG(m.dj), 0) AS pjdj, TOTAL(m.sl * m.dj) AS hjje"
                           " FROM jhb j JOIN wldwb w ON w.id = j.dwid JOIN jhb_mx m ON m.jhbid = j.id"
                           " JOIN spxxb s ON s.id = m.spid"
                           " WHERE j.ywrq >= ? AND j.ywrq <= ? AND j.djlx IN (0, 1, 2, 3){conditions}"
                           " GROUP BY j.dwid, j.djlx, m.spid"
                           " ORDER BY w.dwbh, j.dwid, CASE j.djlx WHEN 0 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 3 ELSE 4 END,"
                           " s.spbh, m.spid");
    // Filters by partner id; without this fragment the statement covers all partners.
    d.conditions = {{Element::Partner, QStringLiteral(" AND j.dwid = ?")}};
    d.columns = columns(QStringList{QStringLiteral("dwid"), QStringLiteral("dwmc")} + kGoodsKeys,
                        {QStringLiteral("hjsl")}, {QStringLiteral("pjdj"), QStringLiteral("hjje")});
    d.compute = borrowingKind;
    d.mergedKeys = {QStringLiteral("dwmc")};
    d.finish = numberRows;
    d.printTexts[0].second = QStringLiteral("单位:{partner}");
    return d;
}

// Every line of the period, of all partners: the window has no partner condition.
ReportDefinition borrowingDetail() {
    // Unlike the summary, this statement does not restrict djlx, and it joins ckglb, so lines of
    // documents without an existing warehouse record are left out here though the summary counts
    // them.
    ReportDefinition d = base(QStringLiteral("frmbbcx_jrjcbb_jrjcmxb"), QStringLiteral("借入借出明细表"),
                              QStringLiteral("bbcx_qtbb_jrjcmxb"), 14);
    d.bar = {Element::Period};
    ownBar(d, {4080, 2460});
    d.busyDisabled = {QStringLiteral("dtpqsrq"), QStringLiteral("dtpjzrq"), QStringLiteral("cmdcx"),
                      QStringLiteral("cmddc"), QStringLiteral("cmddy"), QStringLiteral("cmdtc")};
    // A missing quantity or price counts as 0, so the amount becomes 0 instead of NULL. The
    // {conditions} marker stays in the text although this report defines no condition.
    d.sql = QStringLiteral("SELECT j.djh AS djh, j.id AS jhbid, j.ywrq AS ywrq, c.ckmc AS ckmc, j.djlx AS djlx,"
                           " w.dwmc AS dwmc, ") + kGoodsFields +
            QStringLiteral(", IFNULL(m.sl, 0) AS sl, IFNULL(m.dj, 0) AS dj, IFNULL(m.sl, 0) * IFNULL(m.dj, 0) AS hjje"
                           " FROM jhb_mx m JOIN jhb j ON m.jhbid = j.id JOIN wldwb w ON j.dwid = w.id"
                           " JOIN spxxb s ON m.spid = s.id JOIN ckglb c ON c.id = j.ckid"
                           " WHERE j.ywrq >= ? AND j.ywrq <= ?{conditions} ORDER BY j.ywrq, j.djh, j.id, m.id");
    d.columns = columns(QStringList{QStringLiteral("djh"), QStringLiteral("jhbid"), QStringLiteral("ywrq"),
                                    QStringLiteral("ckmc"), QStringLiteral("dwmc")} + kGoodsKeys,
                        {QStringLiteral("sl")}, {QStringLiteral("dj"), QStringLiteral("hjje")});
    d.compute = borrowingKind;
    d.mergedKeys = {QStringLiteral("djh"), QStringLiteral("ywrq")};
    // A fixed text without a placeholder, since the bar offers no partner to fill in.
    d.printTexts[0].second = QStringLiteral("单位:全部单位");
    return d;
}

}  // namespace

// Builds the definitions anew on each call; transfer(false) is the summary and transfer(true) the
// detail.
std::vector<ReportDefinition> movementReports() {
    return {damageSummary(),    damageDetail(),   transfer(false),    transfer(true),
            assemblySummary(),  assemblyDetail(), borrowingSummary(), borrowingDetail()};
}

void registerMovementReports() { registerReports(movementReports()); }

}  // namespace reports::movement
