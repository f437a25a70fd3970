// The department production (scb) and requisition (lyb) reports as definitions of the one report
// frame: lines or goods grouped per department or goods item, a "合 计:" row after each group,
// then a blank row and "总 合 计:". In the requisition reports issues (djlx 1) count positive
// and returns (djlx 0) negative.
#include "reports/department/DepartmentReports.h"

#include <QHash>
#include <QPoint>
#include <QRect>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "reports/ReportModule.h"
#include "reports/ReportQuery.h"
#include "ui/GridModel.h"
#include "ui/KeptTexts.h"
#include "ui/NumberFormat.h"

namespace reports::department {

namespace {

// These pieces rely on fixed aliases: m is the line table, s the goods table spxxb, b the document
// header and bm the department table bmxxb. The names after AS are the column keys of the grid, so
// a change here must be matched in the key lists.
const QString kGoods = QStringLiteral("m.spid AS spid, s.spbh AS spbh, s.spmc AS spmc, s.ggxh AS ggxh, s.spdw AS spdw");
const QString kDepartment = QStringLiteral("b.bmid AS bmid, bm.bmbh AS bmbh, bm.bmmc AS bmmc");
// A missing quantity or price counts 0.
const QString kLineFigures = QStringLiteral(
    "IFNULL(m.sl, 0) AS sl, IFNULL(m.dj, 0) AS dj, IFNULL(m.sl, 0) * IFNULL(m.dj, 0) AS je");
// Must hold the first two placeholders of a statement, because bindStatement binds the from and to
// dates first. Both end days are included.
const QString kPeriod = QStringLiteral(" WHERE b.ywrq >= ? AND b.ywrq <= ?");
// Serves as the row text and as the key in the drill list, so the two must stay the same text.
const QString kIssue = QStringLiteral("领用出库");
const QString kReturn = QStringLiteral("领用退货");

// The empty field name makes runReport read the field named like the key. Only ywrq is cut to its
// date part.
QVector<ColumnSpec> textColumns(const QStringList& keys) {
    QVector<ColumnSpec> out;
    for (const QString& k : keys) out << ColumnSpec{k, {}, k == QLatin1String("ywrq") ? Cell::Date : Cell::Text};
    return out;
}

const QStringList kGoodsKeys = {QStringLiteral("spid"), QStringLiteral("spbh"), QStringLiteral("spmc"),
                                QStringLiteral("ggxh"), QStringLiteral("spdw")};
const QStringList kDepartmentKeys = {QStringLiteral("bmid"), QStringLiteral("bmbh"), QStringLiteral("bmmc")};

// The controls of the condition bar every report disables while it runs.
const QStringList kBusy = {QStringLiteral("dtpqsrq"), QStringLiteral("dtpjzrq"), QStringLiteral("cmdcx"),
                           QStringLiteral("cmddy"), QStringLiteral("cmdtc")};

// Holds what the reports share; the callers then add to or replace these settings. Later steps
// depend on the order of the lists set here: lineList inserts into bar and buttons by position,
// and goodsRequisition replaces the second print text.
ReportDefinition base(const QString& form, const QString& caption, int cols, Element subject) {
    ReportDefinition d;
    d.formName = form;
    d.caption = caption;
    // Takes the part of the window name from the third section on: frmbbcx_qtbb_bmschzb gives
    // bbcx_qtbb_bmschzb.
    d.menuCommand = QStringLiteral("bbcx_qtbb_") + form.section(QLatin1Char('_'), 2);
    d.columnCount = cols;
    d.resizeMargin = 550;
    // Rows written before a failing statement stay on the grid.
    d.failure = FailurePolicy::KeepRows;
    d.signField.clear();  // no sign but the returns of a typed line list
    d.buttons = {QStringLiteral("cmdcx"), QStringLiteral("cmddy"), QStringLiteral("cmdsz"), QStringLiteral("cmddc"),
                 QStringLiteral("cmdtc")};
    d.firstStop = QStringLiteral("cmdcx");  // a key runs the query as the window opens
    d.busyDisabled = kBusy;
    d.bar = {subject, Element::Period};
    if (subject == Element::Department) {
        d.choice = {QStringLiteral("全部部门"), QStringLiteral("部门"), QStringLiteral("frmxz_bm"), QStringLiteral("全部部门")};
        d.printTexts = {{QStringLiteral("PageHeader_field4"), QStringLiteral("部门:{department}")},
                        {QStringLiteral("PageHeader_field5"), QStringLiteral("字段5")}};
    } else {
        d.choice = {QStringLiteral("全部商品"), QStringLiteral("商品名称"), QStringLiteral("frmxz_sp"), QStringLiteral("全部货品")};
        d.printTexts = {{QStringLiteral("PageHeader_field4"), QStringLiteral("货品:{goods}")},
                        {QStringLiteral("PageHeader_field5"), QStringLiteral("单据类型:")}};
    }
    d.printTexts << QPair<QString, QString>{QStringLiteral("PageHeader_field6"), QStringLiteral("{period}")};
    return d;
}

// A line list: warehouse (and type) conditions, 单据 after 打印, settings disabled while running.
void lineList(ReportDefinition& d, bool typed) {
    // Relies on the bar being subject then period, as base leaves it. The result is subject,
    // warehouse, type if there is one, and period.
    d.bar.insert(1, Element::Warehouse);
    if (typed) {
        d.bar.insert(2, Element::DocType);
        // The order matters: runReport shows the first text for 0 and the second for any other
        // value.
        d.typeTexts = {kReturn, kIssue};  // djlx 0 and 1
        d.allTypeLast = true;
        d.busyDisabled.prepend(QStringLiteral("cbodjlx"));
        d.drill = {{kReturn, QStringLiteral("lyth")}, {kIssue, QStringLiteral("lyck")}};
        d.idKey = QStringLiteral("lybid");
        // lineSql selects th as 1 for djlx 0 and as 0 otherwise, and runReport negates the signed
        // cells and the group amounts where it is not 0.
        d.signField = QStringLiteral("th");  // returns negated
    } else {
        d.drill = {{QString(), QStringLiteral("scrk")}};
        d.idKey = QStringLiteral("scbid");
    }
    // Position 2 follows cmdcx and cmddy in the list made by base.
    d.buttons.insert(2, QStringLiteral("cmddj"));
    d.busyDisabled << QStringLiteral("cbockmc") << QStringLiteral("cmddj") << QStringLiteral("cmdsz");
    // These are appended, so the caller must assign its own condition before calling lineList; an
    // assignment afterwards would drop them. The order is also the order in which the values are
    // bound.
    d.conditions << NamedCondition{Element::Warehouse, QStringLiteral(" AND b.ckid = ?")};
    if (typed) d.conditions << NamedCondition{Element::DocType, QStringLiteral(" AND b.djlx = ?")};
}

// The line fields of a line list, from its header table h and line table.
QString lineSql(const QString& h, const QString& lines, const QString& link, bool byDepartment, bool typed) {
    // The id column is named after the header table: scb gives scbid and lyb gives lybid, the same
    // names lineList sets as idKey.
    QString sql = QStringLiteral("SELECT b.id AS %1id, b.djh AS djh, b.ywrq AS ywrq, b.ckid AS ckid, c.ckmc AS ckmc, ")
                      .arg(h) + kGoods + QStringLiteral(", ") + kLineFigures;
    if (typed) sql += QStringLiteral(", b.djlx AS djlx, CASE WHEN b.djlx = 0 THEN 1 ELSE 0 END AS th");
    if (byDepartment) sql += QStringLiteral(", ") + kDepartment;
    // For production this becomes FROM scb_mx m JOIN scb b ON m.scbid = b.id.
    sql += QStringLiteral(" FROM %1 m JOIN %2 b ON m.%3 = b.id").arg(lines, h, link);
    // An inner join: documents whose department is not in bmxxb drop out, as they do from the list
    // made by departmentGroups.
    if (byDepartment) sql += QStringLiteral(" JOIN bmxxb bm ON bm.id = b.bmid");
    sql += QStringLiteral(" JOIN spxxb s ON s.id = m.spid JOIN ckglb c ON c.id = b.ckid") + kPeriod +
           QStringLiteral(" AND b.ckid <> 0");
    // In SQL this comparison also leaves out documents whose djlx is null.
    if (typed) sql += QStringLiteral(" AND b.djlx <> 10");
    // The first sort column must be the group field of the definition's grouping, since runReport
    // starts a new group whenever that id changes. The line id at the end keeps the order fixed
    // within a document. Each condition piece begins with AND, so the marker can follow the WHERE
    // terms directly.
    sql += QStringLiteral("{conditions} ORDER BY %1, b.ywrq, b.djh, b.id, m.id")
               .arg(byDepartment ? QStringLiteral("b.bmid") : QStringLiteral("m.spid"));
    return sql;
}

// Column keys must match the names selected by lineSql. The order here does not matter, because
// the grid is filled by key.
QVector<ColumnSpec> lineColumns(const QString& idKey, bool typed) {
    QVector<ColumnSpec> c = textColumns(QStringList{idKey, QStringLiteral("djh"), QStringLiteral("ywrq"),
                                                    QStringLiteral("ckid"), QStringLiteral("ckmc")} + kGoodsKeys);
    // In a typed list a return shows a negative quantity and amount, while the price keeps its
    // sign.
    c << ColumnSpec{QStringLiteral("sl"), {}, typed ? Cell::SignedQuantity : Cell::Quantity}
      << ColumnSpec{QStringLiteral("dj"), {}, Cell::Amount}
      << ColumnSpec{QStringLiteral("je"), {}, typed ? Cell::SignedAmount : Cell::Amount};
    if (typed) c << ColumnSpec{QStringLiteral("djlx"), {}, Cell::TypeText};
    return c;
}

// Groups by department and also lists the departments that have a document in the period, so that
// one whose documents have no lines still gets a subtotal of 0. The extra text must repeat the
// fixed filters of the main statement; otherwise departments appear here whose lines were filtered
// out there.
Grouping departmentGroups(const QString& h, const QString& amountKey, const QString& extra) {
    Grouping g;
    g.groupField = QStringLiteral("bmid");
    // The statement has the aliases b and bm but not m, so the conditions of a department report
    // may refer to the header and the department only. The order by bmid is needed for the merge
    // with the main statement's groups.
    g.groupListSql = QStringLiteral("SELECT DISTINCT b.bmid AS bmid FROM bmxxb bm JOIN %1 b ON bm.id = b.bmid")
                         .arg(h) + kPeriod + extra + QStringLiteral("{conditions} ORDER BY b.bmid");
    g.labelKey = QStringLiteral("bmbh");
    g.amountKey = g.amountField = amountKey;
    return g;
}

// There is no separate group list, so a goods item without lines gets no subtotal. The amount key
// and field keep the defaults of Grouping.
Grouping goodsGroups() {
    Grouping g;
    g.groupField = QStringLiteral("spid");
    g.labelKey = QStringLiteral("spbh");
    g.totalWhenEmpty = true;  // header, blank and "总 合 计:" 0 when nothing was found
    return g;
}

const QStringList kDepartmentMerge = {QStringLiteral("bmbh"), QStringLiteral("bmmc"), QStringLiteral("spbh"),
                                      QStringLiteral("spmc"), QStringLiteral("ggxh"), QStringLiteral("spdw")};
const QStringList kGoodsMerge = {QStringLiteral("spmc"), QStringLiteral("spbh"), QStringLiteral("ggxh"),
                                 QStringLiteral("spdw")};
const QStringList kLineMerge = {QStringLiteral("bmmc"), QStringLiteral("bmbh"), QStringLiteral("ywrq"),
                                QStringLiteral("djh")};

ReportDefinition productionSummary() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_qtbb_bmschzb"), QStringLiteral("部门生产汇总表"), 12,
                              Element::Department);
    d.busyDisabled << QStringLiteral("cmddc");
    d.conditions = {{Element::Department, QStringLiteral(" AND b.bmid = ?")}};
    // The price is the plain average over the lines, not weighted by quantity: 10 at 2 and 30 at 4
    // show 3, beside a quantity of 40 and an amount of 140. TOTAL gives 0 instead of null when
    // there is nothing to add, and a line with a null quantity or price adds nothing to the
    // amount.
    d.sql = QStringLiteral("SELECT ") + kDepartment + QStringLiteral(", ") + kGoods +
            QStringLiteral(", TOTAL(m.sl) AS hjsl, IFNULL(AVG(m.dj), 0) AS pjdj, TOTAL(m.sl * m.dj) AS hjje"
                           " FROM scb b JOIN bmxxb bm ON bm.id = b.bmid JOIN scb_mx m ON m.scbid = b.id"
                           " JOIN spxxb s ON s.id = m.spid") +
            kPeriod + QStringLiteral("{conditions} GROUP BY b.bmid, m.spid ORDER BY b.bmid, s.spbh, m.spid");
    d.columns = textColumns(kDepartmentKeys + kGoodsKeys);
    d.columns << ColumnSpec{QStringLiteral("hjsl"), {}, Cell::Quantity} << ColumnSpec{QStringLiteral("pjdj"), {}, Cell::Amount}
              << ColumnSpec{QStringLiteral("hjje"), {}, Cell::Amount};
    // No extra filter is passed, because the main statement has no warehouse test either; both
    // then cover the same documents.
    d.grouping = departmentGroups(QStringLiteral("scb"), QStringLiteral("hjje"), {});
    d.mergedKeys = kDepartmentMerge;
    return d;
}

ReportDefinition productionDetail() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_qtbb_bmscmxb"), QStringLiteral("部门生产明细表"), 17,
                              Element::Department);
    // Set before lineList, which appends the warehouse condition to it.
    d.conditions = {{Element::Department, QStringLiteral(" AND b.bmid = ?")}};
    lineList(d, false);
    d.busyDisabled << QStringLiteral("cmddc");
    d.sql = lineSql(QStringLiteral("scb"), QStringLiteral("scb_mx"), QStringLiteral("scbid"), true, false);
    d.columns = lineColumns(QStringLiteral("scbid"), false) + textColumns(kDepartmentKeys);
    // Repeats the warehouse test of lineSql, so a department with nothing but documents of
    // warehouse 0 does not show as an empty group.
    d.grouping = departmentGroups(QStringLiteral("scb"), QStringLiteral("je"), QStringLiteral(" AND b.ckid <> 0"));
    d.mergedKeys = kLineMerge;
    return d;
}

// Lists single document lines grouped by goods item, not one summed row per item; the rows of an
// item end with its subtotal.
ReportDefinition goodsProduction() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_qtbb_spschzb"), QStringLiteral("货品生产汇总表"), 14,
                              Element::Goods);
    // A condition on the line table works here because goodsGroups runs no group list statement,
    // where the alias m would be unknown.
    d.conditions = {{Element::Goods, QStringLiteral(" AND m.spid = ?")}};
    lineList(d, false);
    d.sql = lineSql(QStringLiteral("scb"), QStringLiteral("scb_mx"), QStringLiteral("scbid"), false, false);
    d.columns = lineColumns(QStringLiteral("scbid"), false);
    d.grouping = goodsGroups();
    d.mergedKeys = kGoodsMerge;
    return d;
}

ReportDefinition requisitionDetail() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_qtbb_bmlymxb"), QStringLiteral("部门领用明细表"), 18,
                              Element::Department);
    d.conditions = {{Element::Department, QStringLiteral(" AND b.bmid = ?")}};
    lineList(d, true);
    d.busyDisabled << QStringLiteral("cmddc");
    d.sql = lineSql(QStringLiteral("lyb"), QStringLiteral("lyb_mx"), QStringLiteral("lybid"), true, true);
    d.columns = lineColumns(QStringLiteral("lybid"), true) + textColumns(kDepartmentKeys);
    // Both fixed filters of the typed line statement are repeated for the department list.
    d.grouping = departmentGroups(QStringLiteral("lyb"), QStringLiteral("je"),
                                  QStringLiteral(" AND b.ckid <> 0 AND b.djlx <> 10"));
    d.mergedKeys = kLineMerge;
    return d;
}

ReportDefinition goodsRequisition() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_qtbb_splyhzb"), QStringLiteral("货品领用汇总表"), 15,
                              Element::Goods);
    d.conditions = {{Element::Goods, QStringLiteral(" AND m.spid = ?")}};
    lineList(d, true);
    d.sql = lineSql(QStringLiteral("lyb"), QStringLiteral("lyb_mx"), QStringLiteral("lybid"), false, true);
    d.columns = lineColumns(QStringLiteral("lybid"), true);
    d.grouping = goodsGroups();
    d.mergedKeys = kGoodsMerge;
    // Replaces the value of PageHeader_field5, the second entry made by base, and keeps its name.
    // The entry must stay second for this to hold.
    d.printTexts[1].second = QStringLiteral("单据类型:{type}");
    return d;
}

// ---- department requisition summary: an issue row and a return row per goods item

struct Figures {
    double sl = 0, dj = 0, je = 0;
};

// One goods item within one department. A side without records keeps its zeros and still gets its
// row.
struct GoodsPair {
    qint64 bmid = 0;
    QString spid, spbh, spmc, ggxh, spdw;
    Figures issue, ret;
};

// -0 shows as 0.
double unsignedZero(double v) { return v == 0 ? 0.0 : v; }

// Runs inside runFill, which has opened the read transaction and cut the grid to its header. It
// reads the departments, gathers the summed lines into pairs of issue and return, counts the rows
// needed, then writes them department by department. The result is the number of statements run,
// which runFill stores.
int requisitionPairs(db::Connection& c, const ReportDefinition& def, const Conditions& cond, const Decimals& places,
                     ui::GridModel& grid) {
    const BoundStatement depts = bindStatement(
        QStringLiteral("SELECT DISTINCT b.bmid AS bmid, bm.bmbh AS bmbh, bm.bmmc AS bmmc FROM bmxxb bm"
                       " JOIN lyb b ON bm.id = b.bmid") + kPeriod + QStringLiteral("{conditions} ORDER BY b.bmid"),
        def, cond);
    const BoundStatement lines = bindStatement(
        QStringLiteral("SELECT b.bmid, b.djlx, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, TOTAL(m.sl), IFNULL(AVG(m.dj), 0),"
                       " TOTAL(m.sl * m.dj) FROM lyb b JOIN lyb_mx m ON m.lybid = b.id JOIN spxxb s ON s.id = m.spid") +
            kPeriod + QStringLiteral("{conditions} GROUP BY b.bmid, m.spid, b.djlx ORDER BY b.bmid, s.spbh, m.spid"),
        def, cond);
    // Kept as a recordset because it is walked twice, once to count rows and once to write them.
    db::Recordset rd = c.query(depts.sql, depts.params);

    // The goods pairs of every department, in the statement's order.
    QVector<GoodsPair> pairs;
    QHash<qint64, QPair<int, int>> range;  // bmid -> first pair, count
    {
        db::Cursor h(c, lines.sql, lines.params, db::Stepping::Ahead);
        qint64 lastDept = 0, lastGoods = 0;
        while (h.next()) {
            const qint64 bm = h.int64(0), sp = h.int64(2);
            // The statement's order puts the records of one department and goods item next to each
            // other, one per type, so comparing with the previous record is enough. The test for
            // an empty list comes first because the starting zeros could equal real ids.
            if (pairs.isEmpty() || bm != lastDept || sp != lastGoods) {
                GoodsPair g;
                g.bmid = bm;
                g.spid = h.text(2);
                g.spbh = h.text(3);
                g.spmc = h.text(4);
                g.ggxh = h.text(5);
                g.spdw = h.text(6);
                pairs.append(g);
                // The first access creates an empty range, and its start is set with the first
                // pair. If department 3 owns pairs 0 and 1 and department 5 the next three, the
                // range of 5 becomes first 2, count 3.
                auto& r = range[bm];
                if (r.second == 0) r.first = int(pairs.size()) - 1;
                ++r.second;
                lastDept = bm;
                lastGoods = sp;
            }
            // The pair has already been added at this point, so a goods item with records of other
            // types only still shows an issue row and a return row of 0.
            if (h.isNull(1)) continue;
            const double kind = h.real(1);
            if (kind != 0 && kind != 1) continue;
            // The statement groups by type, so each side receives one record and is assigned, not
            // added to.
            Figures& f = kind == 1 ? pairs.last().issue : pairs.last().ret;
            f = {h.real(7), h.real(8), h.real(9)};
        }
    }

    // The names below must follow this order. Spid to Spdw must stay together as well, because the
    // goods texts are written with Spid + k.
    enum Key { Bmid, Bmbh, Bmmc, Spid, Spbh, Spmc, Ggxh, Spdw, Djlx, Hjsl, Pjdj, Hjje, KeyCount };
    static const char* const names[KeyCount] = {"bmid", "bmbh", "bmmc", "spid", "spbh", "spmc",
                                                "ggxh", "spdw", "djlx", "hjsl", "pjdj", "hjje"};
    // A key may stand on several columns or on none; put and keep then write to all of them or do
    // nothing.
    QVector<int> cols[KeyCount];
    for (int col = 0; col < grid.cols(); ++col)
        for (int k = 0; k < KeyCount; ++k)
            if (grid.colKey(col) == QLatin1String(names[k])) cols[k] << col;
    auto put = [&](int row, Key key, const QString& text) {
        for (int col : cols[key]) grid.setText(row, col, text);
    };
    // Every text of the rows but the subtotals repeats: each is kept in the grid once.
    auto keep = [&](int row, Key key, int id) {
        for (int col : cols[key]) grid.setKeptText(row, col, id);
    };
    ui::KeptTexts quantity(grid, places.sl), amount(grid, places.je);
    const int issueText = grid.keepText(kIssue), returnText = grid.keepText(kReturn);

    int rowCount = 0;
    // Two rows for each goods pair and one subtotal per department. A department with 2 pairs and
    // one without any need 5 + 1 = 6 rows; the blank and total rows are added on appending.
    for (rd.moveFirst(); !rd.eof(); rd.moveNext())
        rowCount += 2 * range.value(rd.int64(QStringLiteral("bmid")).value_or(0)).second + 1;
    if (rowCount == 0) return 2;  // nothing found: the header row alone
    // Taken before appending, so that it is the index of the first new row.
    int r = grid.rows();
    grid.appendRows(rowCount + 2);
    double total = 0;
    for (rd.moveFirst(); !rd.eof(); rd.moveNext()) {
        const qint64 bm = rd.int64(QStringLiteral("bmid")).value_or(0);
        const int bmid = grid.keepText(QString::number(bm)), bmbh = grid.keepText(rd.text(QStringLiteral("bmbh"))),
                  bmmc = grid.keepText(rd.text(QStringLiteral("bmmc")));
        // A department without lines gives a count of 0 and goes straight to its subtotal row.
        const auto [first, count] = range.value(bm);
        double subtotal = 0;
        for (int i = first; i < first + count; ++i) {
            const GoodsPair& g = pairs[i];
            const int goods[] = {grid.keepText(g.spid), grid.keepText(g.spbh), grid.keepText(g.spmc),
                                 grid.keepText(g.ggxh), grid.keepText(g.spdw)};
            // The issue row comes first, then the return row with quantity and amount negated. An
            // issue amount of 20 and a return amount of 6 show as 20 and -6 and leave a subtotal
            // of 14.
            for (const bool issue : {true, false}) {
                const Figures& f = issue ? g.issue : g.ret;
                const double sign = issue ? 1 : -1;
                keep(r, Bmid, bmid);
                keep(r, Bmbh, bmbh);
                keep(r, Bmmc, bmmc);
                for (int k = 0; k < 5; ++k) keep(r, Key(Spid + k), goods[k]);
                keep(r, Djlx, issue ? issueText : returnText);
                // A return side of 0 times -1 is negative zero, which would otherwise reach the
                // number formatting.
                keep(r, Hjsl, quantity.number(unsignedZero(sign * f.sl)));
                keep(r, Pjdj, amount.number(unsignedZero(f.dj)));
                keep(r, Hjje, amount.number(unsignedZero(sign * f.je)));
                subtotal += sign * f.je;
                ++r;
            }
        }
        // The row kind keeps this row out of the data rows that runFill counts.
        grid.setRowKind(r, RowKind::Subtotal);
        put(r, Bmbh, QStringLiteral("合 计:"));
        put(r, Hjje, ui::formatNumber(unsignedZero(subtotal), places.je));
        grid.setRowBold(r);
        total += subtotal;
        ++r;
    }
    grid.setRowKind(r++, RowKind::Blank);
    grid.setRowKind(r, RowKind::Total);
    put(r, Bmbh, QStringLiteral("总 合 计:"));
    put(r, Hjje, ui::formatNumber(unsignedZero(total), places.je));
    grid.setRowBold(r);
    return 2;
}

ReportDefinition requisitionSummary() {
    ReportDefinition d = base(QStringLiteral("frmbbcx_qtbb_bmlyhzb"), QStringLiteral("部门领用汇总表"), 13,
                              Element::Department);
    d.busyDisabled << QStringLiteral("cmddc");
    d.conditions = {{Element::Department, QStringLiteral(" AND b.bmid = ?")}};
    d.mergedKeys = kDepartmentMerge;
    // The condition list is copied into the function because d is a local that is gone when the
    // report runs. bindStatement reads nothing of a definition but its conditions, so an otherwise
    // empty one is enough. The conditions must be set before this line, as the copy is taken here.
    d.fill = [conditions = d.conditions](db::Connection& c, const Conditions& cond, const Decimals& places,
                                         ui::GridModel& grid) {
        ReportDefinition bound;
        bound.conditions = conditions;
        return requisitionPairs(c, bound, cond, places, grid);
    };
    return d;
}

// The designed places of a window: the bar, the top and height of its buttons (side by side to
// the bar's right) and the grid's corner. Every condition stands inside the bar: the summaries'
// one line holds the choice and the period, the goods windows' first line is the goods
// summaries', and the warehouse list ends inside a narrower bar.
ReportDefinition placed(ReportDefinition d, QRect bar, int buttonTop, int buttonHeight, QPoint grid) {
    // Replaces the whole list of places, so the additions below have to follow it.
    d.layout.places = {at(QStringLiteral("Frame1"), bar.x(), bar.y(), bar.width(), bar.height()),
                       at(QStringLiteral("VSFlexGrid1"), grid.x(), grid.y())};
    const QString warehouse = QStringLiteral("cbockmc");
    // Reads the finished bar to choose the layout. In the last case the list's width is limited by
    // the bar: a bar of 7605 leaves 7605 - 6180 = 1425, so the list ends at 6120 + 1425 = 7545.
    if (!d.bar.contains(Element::Warehouse))
        d.layout.places << choiceAndPeriodLineAt(QStringLiteral("bm"));
    else if (d.bar.contains(Element::Goods))
        d.layout.places << goodsChoiceAt() << labelAt(warehouse, 5010, 300) << at(warehouse, 5910, 240, 1545, 300);
    else
        d.layout.places << labelAt(warehouse, 5220, 300) << at(warehouse, 6120, 240, qMin(1545, bar.width() - 6180), 300);
    // Goes through the definition's own buttons, so lineList must already have added cmddj. Top
    // and height are set here; left and width are passed as kAsBuilt.
    for (const QString& b : d.buttons) d.layout.places << at(b, kAsBuilt, buttonTop, kAsBuilt, buttonHeight);
    return d;
}

}  // namespace

std::vector<ReportDefinition> departmentReports() {
    return {placed(productionSummary(), {60, 30, 9585, 705}, 180, 420, {60, 780}),
            placed(productionDetail(), {30, 0, 7605, 1140}, 345, 420, {60, 1185}),
            placed(goodsProduction(), {30, 0, 7875, 1140}, 375, 435, {30, 1185}),
            placed(requisitionSummary(), {30, 0, 9585, 705}, 150, 420, {30, 750}),
            placed(requisitionDetail(), {0, 0, 7875, 1140}, 375, 420, {30, 1185}),
            placed(goodsRequisition(), {30, 0, 7875, 1140}, 375, 435, {30, 1185})};
}

// registerReports copies the definitions into its own list, so the temporary vector may go
// afterwards.
void registerDepartmentReports() { registerReports(departmentReports()); }

}  // namespace reports::department
