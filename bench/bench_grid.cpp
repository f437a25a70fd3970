// Fill and sort of a report-sized grid: 1,000,000 rows of 10 columns.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"

namespace {

// Generates a table of a million rows once, then times the filling of a grid from its recordset
// and the sorting of a filled grid. Both benchmarks take the recordset from data(), which builds
// it on first use, before their timed loops. The fill creates its grid inside the loop; the sort
// fills its grid beforehand, so only sorting and renumbering count.
constexpr int kRows = 1000000;

struct Data {
    // Declared before rs, so the recordset is destroyed before the folder is removed.
    QTemporaryDir dir;
    db::Recordset rs;
    Data() {
        const QString path = dir.filePath("bench.db");
        db::Connection c = db::Connection::create(path);
        // Row i = 1 gets djh CG00000001, ywrq 2024-02-02, spmc 货品7919, sl 37.5, dj 13.25 and je
        // 496.875. The multipliers scatter the values, so a sort has to move rows.
        c.execScript(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, djh TEXT, ywrq TEXT, dwmc TEXT, spmc TEXT,"
            " ggxh TEXT, sl REAL, dj REAL, je REAL, bz TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)"
            " INSERT INTO t SELECT i, printf('CG%08d', i), printf('2024-%02d-%02d', i % 12 + 1,"
            " i % 28 + 1), printf('单位%d', i % 500), printf('货品%d', (i * 7919) % 100000),"
            " 'M' || (i % 30), (i * 37) % 1000 + 0.5, (i * 13) % 977 + 0.25,"
            " ((i * 37) % 1000 + 0.5) * ((i * 13) % 977 + 0.25), NULL FROM n;");
        rs = c.query("SELECT * FROM t");
    }
};

Data& data() {
    static Data d;
    return d;
}

ui::GridColumns layout() {
    ui::GridColumns cols;
    // The order matters: BM_Sort picks columns by position, 1 for djh, 4 for spmc and 8 for je.
    for (const char* k : {"hh", "djh", "ywrq", "dwmc", "spmc", "ggxh", "sl", "dj", "je", "bz"})
        cols.append(ui::GridColumn{k, k});
    return cols;
}

void BM_FillByColKey(benchmark::State& state) {
    db::Recordset& rs = data().rs;
    for (auto _ : state) {
        ui::Grid g;
        ui::InitGridStyle(g, 1, 10);
        g.gridModel()->setColumns(layout());
        ui::FillByColKeyOptions opt;
        opt.decimals = {{"sl", 2}, {"dj", 2}, {"je", 2}};
        ui::FillByColKey(g, rs, opt);
        ui::NumberGridRows(g);
        benchmark::DoNotOptimize(g.gridModel()->rows());
    }
}
BENCHMARK(BM_FillByColKey)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
    ui::Grid g;
    ui::InitGridStyle(g, 1, 10);
    g.gridModel()->setColumns(layout());
    ui::FillByColKeyOptions opt;
    opt.decimals = {{"sl", 2}, {"dj", 2}, {"je", 2}};
    ui::FillByColKey(g, data().rs, opt);
    const int col = int(state.range(0));
    // Registered with one iteration, since a second would sort rows already in order.
    for (auto _ : state) {
        g.gridModel()->sortRows(col, Qt::AscendingOrder);
        ui::NumberGridRows(g);
        benchmark::DoNotOptimize(g.gridModel()->text(1, col));
    }
}
// je: numbers; spmc: texts (100,000 distinct); djh: texts, every one distinct
BENCHMARK(BM_Sort)->Arg(8)->Arg(4)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before the benchmarks run, because data() creates its database during them.
    db::setDbPassword(QStringLiteral("bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
