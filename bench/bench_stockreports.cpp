// The stock reports on the generated year (a copy of the CKGL_BENCH_DATA folder, see
// tools/datagen), each window's fill, painted, against its bare statement (goal 1.3): the stock
// detail of all goods, the stock value statistics (库存金额统计) and the stock-in/stock-out
// statistics of the whole year (its lines and its goods stepped bare: the program sums them).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "BareSql.h"
#include "BenchData.h"
#include "BenchRatios.h"
#include "BenchReports.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "reports/stock/StockDetail.h"
#include "reports/stock/StockDetailWindow.h"
#include "reports/stock/StockReports.h"
#include "reports/stock/StockStatistics.h"
#include "ui/Grid.h"

namespace {

using namespace reports::stock;

int g_year = 0;

// The window's fill of all goods (its opening view), painted.
benchratios::Sides detailSides() {
    struct State {
        StockDetailWindow w;
        db::Connection c = db::Connection::open(session::yearDbPath());
        bare::Cursor cursor{c, allGoodsStatement().sql};
    };
    auto s = std::make_shared<State>();
    s->w.resize(1280, 860);
    s->w.show();
    s->w.activate();
    QCoreApplication::processEvents();
    benchratios::Sides out;
    out.timed.run = [s] {
        s->w.zcx_spxxbsql_wgfz(allGoodsStatement());
        QCoreApplication::processEvents();
    };
    out.bare.run = [s] { s->cursor.run(allGoodsStatement().params); };
    out.note = [s] { return QStringLiteral("rows %1").arg(s->w.grid()->gridModel()->rows() - 1); };
    return out;
}

bool prepare() {
    g_year = benchdata::useGeneratedYear();
    if (g_year == 0) return false;
    const QDate from(g_year, 1, 1), to(g_year, 12, 31);
    benchratios::registerPair("stock/detail_all_goods", 1.3, detailSides);
    benchratios::registerPair("report/" + kValueForm.toStdString(), 1.3, [from, to] {
        static const reports::ReportDefinition def = stockValueDefinition();
        return benchreports::reportSides(def, from, to, {{stockValueSql(0), stockValueParams(0)}});
    });
    benchratios::registerPair("report/" + kMovementForm.toStdString(), 1.3, [from, to] {
        static const reports::ReportDefinition def = stockMovementDefinition();
        return benchreports::reportSides(def, from, to, {{movementLinesSql(0), movementParams(0, from, to)}, {movementGoodsSql(), {}}});
    });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runBenchmarks(argc, argv, {.before = prepare});
}
