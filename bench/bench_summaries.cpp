// The summaries, rankings and the sales profit over the generated year (a copy of the
// CKGL_BENCH_DATA folder, see tools/datagen): each report window's query click over the whole
// year, filled and painted, against its bare statements (goal 1.3), with the statements the
// report runs on the year and on one day (the same number: they do not depend on the data). The
// summaries and the rankings by partner or employee are grouped by the engine; the goods rankings
// and the profit sum the period's lines as they read them, so their bare side steps those lines
// and the goods.
#include <benchmark/benchmark.h>

#include <functional>

#include "BareSql.h"
#include "BenchData.h"
#include "BenchRatios.h"
#include "BenchReports.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "reports/ReportQuery.h"
#include "reports/summary/SummaryQueries.h"
#include "reports/summary/SummaryReports.h"

namespace {

using namespace reports::summary;

Period g_year;
const Decimals kDec{2, 2};

// ---- the reports and their bare statements

struct BareStatement {
    QString sql;
    bool period = true;  // bound to the period's two dates
};

struct Case {
    const char* name;
    std::function<int(db::Connection&, const Period&)> report;
    std::vector<BareStatement> bare;
};

QString pairBare(const char* h, const char* m, const char* link, const char* gcol) {
    return QString("SELECT h.%4, m.spid, p.spbh, p.spmc, p.ggxh, p.spdw, SUM(CASE WHEN h.djlx = 0 THEN m.sl END), "
                   "AVG(CASE WHEN h.djlx = 0 THEN m.dj END), SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END), "
                   "SUM(CASE WHEN h.djlx = 1 THEN m.sl END), AVG(CASE WHEN h.djlx = 1 THEN m.dj END), "
                   "SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) FROM (%1 h INNER JOIN %2 m ON h.id = m.%3) "
                   "INNER JOIN spxxb p ON m.spid = p.id WHERE h.ywrq >= ? AND h.ywrq <= ? GROUP BY h.%4, m.spid "
                   "ORDER BY h.%4, m.spid")
        .arg(h, m, link, gcol);
}

// The period's lines of one side: the goods item, the kind, quantity and price.
QString linesBare(const char* h, const char* m, const char* link, const char* where) {
    return QString("SELECT m.spid, h.djlx, m.sl, m.dj FROM %1 h INNER JOIN %2 m ON m.%3 = h.id "
                   "WHERE h.ywrq >= ? AND h.ywrq <= ?%4")
        .arg(h, m, link, where);
}

QString entityBare(const char* entity, const char* where, const char* h, const char* m, const char* link,
                   const char* gcol) {
    return QString("SELECT e.id, a.je0, a.je1 FROM %1 e LEFT JOIN (SELECT h.%6 AS gid, "
                   "SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END) AS je0, SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) AS je1 "
                   "FROM %4 m INNER JOIN %3 h ON m.%5 = h.id WHERE h.ywrq >= ? AND h.ywrq <= ? GROUP BY h.%6) a "
                   "ON a.gid = e.id%2 ORDER BY e.id")
        .arg(entity, where, h, m, link, gcol);
}

std::vector<BareStatement> goodsBare(const char* h, const char* m, const char* link, bool price) {
    return {{linesBare(h, m, link, price ? "" : " AND h.ckid <> 0")},
            {QString("SELECT id, spbh, spmc, ggxh, spdw%1 FROM spxxb ORDER BY id").arg(price ? ", pjjj" : ""), false}};
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"供应商供货汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Purchase, Group::Partner, p, {}, kDec).rowCount()); },
         {{pairBare("cgb", "cgb_mx", "cgbid", "dwid")}}},
        {"客户销售汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Sales, Group::Partner, p, {}, kDec).rowCount()); },
         {{pairBare("xsb", "xsb_mx", "xsbid", "dwid")}}},
        {"员工采购汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Purchase, Group::Employee, p, {}, kDec).rowCount()); },
         {{pairBare("cgb", "cgb_mx", "cgbid", "jbrid")}}},
        {"员工销售汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Sales, Group::Employee, p, {}, kDec).rowCount()); },
         {{pairBare("xsb", "xsb_mx", "xsbid", "jbrid")}}},
        {"供应商供货排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Purchase, Entity::Suppliers, p, kDec).rowCount()); },
         {{entityBare("wldwb", " WHERE e.dwlx = 1", "cgb", "cgb_mx", "cgbid", "dwid")}}},
        {"员工采购排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Purchase, Entity::Employees, p, kDec).rowCount()); },
         {{entityBare("ygxxb", "", "cgb", "cgb_mx", "cgbid", "jbrid")}}},
        {"员工销售排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Sales, Entity::Employees, p, kDec).rowCount()); },
         {{entityBare("ygxxb", "", "xsb", "xsb_mx", "xsbid", "jbrid")}}},
        {"客户销售排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Sales, Entity::Customers, p, kDec).rowCount()); },
         {{entityBare("wldwb", " WHERE e.dwlx = 2", "xsb", "xsb_mx", "xsbid", "dwid")}}},
        {"商品采购排行", [](db::Connection& c, const Period& p) { return int(goodsRanking(c, Side::Purchase, p, {}, kDec).rowCount()); },
         goodsBare("cgb", "cgb_mx", "cgbid", false)},
        {"商品销售排行", [](db::Connection& c, const Period& p) { return int(goodsRanking(c, Side::Sales, p, {}, kDec).rowCount()); },
         goodsBare("xsb", "xsb_mx", "xsbid", false)},
        {"销售利润统计", [](db::Connection& c, const Period& p) { return int(salesProfit(c, p, kDec).rowCount()); },
         goodsBare("xsb", "xsb_mx", "xsbid", true)},
    };
    return all;
}

// The window of the case's definition against its bare statements; the note gives the
// statements the report runs on the year and on one day.
const reports::ReportDefinition& definitionOf(const Case& k) {
    static const std::vector<reports::ReportDefinition> defs = reports::summaryReports();
    for (const auto& d : defs)
        if (d.caption == QString::fromUtf8(k.name)) return d;
    throw std::runtime_error(std::string("no report ") + k.name);
}

benchratios::Sides sides(const Case& k) {
    const reports::ReportDefinition* def = &definitionOf(k);
    const QVariantList params{reports::dateText(g_year.from), reports::dateText(g_year.to)};
    std::vector<bare::Bound> statements;
    for (const BareStatement& b : k.bare) statements.push_back({b.sql, b.period ? params : QVariantList{}});
    benchratios::Sides out = benchreports::reportSides(*def, g_year.from, g_year.to, statements);
    const auto rows = out.note;
    out.note = [rows, &k] {
        db::Connection c = db::Connection::open(session::yearDbPath());
        const int full = bare::countStatements(c, [&] { k.report(c, g_year); });
        const int oneDay = bare::countStatements(c, [&] { k.report(c, {g_year.from.addDays(150), g_year.from.addDays(150)}); });
        return rows() + QStringLiteral("; statements of the report on the year %1, on one day %2").arg(full).arg(oneDay);
    };
    return out;
}

bool prepare() {
    const int year = benchdata::useGeneratedYear();
    if (year == 0) return false;
    g_year = {QDate(year, 1, 1), QDate(year, 12, 31)};
    for (const Case& k : cases())
        benchratios::registerPair("report/" + definitionOf(k).formName.toStdString(), 1.3, [&k] { return sides(k); });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runBenchmarks(argc, argv, {.before = prepare});
}
