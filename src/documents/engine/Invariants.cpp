/*
 * Compares stored rows with each other by SELECT statements and turns each mismatch into one line
 * of text. The stock check works per goods item, while the two document checks walk from each
 * header table to its line tables. Those line tables come from linesOf, which folds the kinds
 * sharing a header table into one entry per line table. Nothing is written, and an error raised by
 * a query is not caught here.
 */
#include "documents/engine/Invariants.h"

#include <algorithm>

#include "db/Connection.h"
#include "documents/engine/AvgPrice.h"
#include "documents/engine/DjKind.h"

namespace documents {

namespace {


// The line sets stored for the header table, once each, with whether one of its kinds
// requires lines there.
struct TableLines {
    QString table, link;
    bool required = false;
};

QVector<TableLines> linesOf(const QString& headerTable) {
    QVector<TableLines> out;
    for (const DjKind* k : kindsOfTable(headerTable)) {
        for (const LineSetSpec& s : k->lineSets) {
            // A table met again keeps the link column of its first spec. Only the required flag
            // builds up, so one kind with a noLinesMessage makes the table required for the whole
            // header table.
            auto it = std::find_if(out.begin(), out.end(), [&](const TableLines& t) { return t.table == s.table; });
            if (it == out.end()) it = out.insert(out.end(), TableLines{s.table, s.linkColumn, false});
            it->required = it->required || !s.noLinesMessage.isEmpty();
        }
    }
    return out;
}

}  // namespace

QStringList Invariants::check(db::Connection& c) {
    return stockTotals(c) + linesWithoutHeader(c) + headersWithoutLines(c);
}

QStringList Invariants::stockTotals(db::Connection& c) {
    QStringList out;
    // The sum is a subquery rather than a join, so an item without ckglb_mx rows still comes out.
    // SUM over no rows is Null, which the outer COALESCE turns into 0: dqsl 5 without warehouse
    // rows is reported as dqsl 5, kcsl 0.
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT spxxb.id, spxxb.spbh, COALESCE(spxxb.dqsl, 0), "
        "(SELECT COALESCE(SUM(COALESCE(kcsl, 0)), 0) FROM ckglb_mx WHERE ckglb_mx.spid = spxxb.id) "
        "FROM spxxb ORDER BY spxxb.id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const double dqsl = rs.value(2).toDouble();
        const double kcsl = rs.value(3).toDouble();
        // dqsl and every kcsl are rounded to 9 decimals after each change, so any difference
        // that is not 0 at that tolerance is a quantity posted to one and not to the other.
        if (!AvgPrice::isZero(dqsl - kcsl))
            out << QStringLiteral("spxxb %1 (%2): dqsl %3, kcsl %4")
                       .arg(rs.value(0).toLongLong())
                       .arg(rs.value(1).toString())
                       .arg(dqsl, 0, 'g', 15)
                       .arg(kcsl, 0, 'g', 15);
    }
    return out;
}

QStringList Invariants::linesWithoutHeader(db::Connection& c) {
    QStringList out;
    for (const QString& header : headerTables()) {
        for (const TableLines& l : linesOf(header)) {
            // Table and column names cannot be bound as values, so they are put into the text from
            // the kind table. A line whose link is Null is reported too, since the comparison with
            // h.id is then never true.
            db::Recordset rs = c.query(
                QStringLiteral("SELECT l.id, l.%2 FROM %1 AS l WHERE NOT EXISTS "
                               "(SELECT 1 FROM %3 AS h WHERE h.id = l.%2) ORDER BY l.id")
                    .arg(l.table, l.link, header));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                out << QStringLiteral("%1 %2: no %3 %4")
                           .arg(l.table)
                           .arg(rs.value(0).toLongLong())
                           .arg(header, rs.value(1).toString());
        }
    }
    return out;
}

QStringList Invariants::headersWithoutLines(db::Connection& c) {
    QStringList out;
    for (const QString& header : headerTables()) {
        for (const TableLines& l : linesOf(header)) {
            // A line set without a refusal message may be empty in a valid document.
            if (!l.required) continue;
            db::Recordset rs = c.query(
                QStringLiteral("SELECT h.id, h.djh FROM %1 AS h WHERE NOT EXISTS "
                               "(SELECT 1 FROM %2 AS l WHERE l.%3 = h.id) ORDER BY h.id")
                    .arg(header, l.table, l.link));
            // The last two texts go in through one arg call, so a % sign inside djh is not taken
            // for a place marker.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                out << QStringLiteral("%1 %2 (%3): no %4")
                           .arg(header)
                           .arg(rs.value(0).toLongLong())
                           .arg(rs.value(1).toString(), l.table);
        }
    }
    return out;
}

}  // namespace documents
