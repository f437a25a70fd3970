// The goods list on 10,000 goods in 50 categories: opening the window (load and first fill) and
// a click on a category node, each against the bare query of the same rows through the db
// layer. Prints the ratios (target: at most 2).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "ui/Grid.h"

namespace {

constexpr int kParents = 5;
constexpr int kLeavesPerParent = 10;  // 50 categories holding goods
constexpr int kGoodsPerLeaf = 200;    // 10,000 goods
const QString kParentKey = QStringLiteral("key0003");
const QString kLeafKey = QStringLiteral("key00030007");

struct Fixture {
    QTemporaryDir dir;
    Fixture() {
        benchdata::freshProgramFolder(dir.path());
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Write);
        for (int p = 1; p <= kParents; ++p) {
            const QString parent = QStringLiteral("key%1").arg(p, 4, 10, QLatin1Char('0'));
            c.exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES (?, ?, ?, 1)"),
                   {parent, QStringLiteral("大类%1").arg(p), QStringLiteral("DL%1").arg(p)});
            for (int l = 1; l <= kLeavesPerParent; ++l)
                c.exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES (?, ?, ?)"),
                       {parent + QStringLiteral("%1").arg(l, 4, 10, QLatin1Char('0')),
                        QStringLiteral("类别%1-%2").arg(p).arg(l), QStringLiteral("L%1X%2").arg(p).arg(l)});
        }
        c.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                   "INSERT INTO spxxb (spbh, spmc, pysz, spdw, ggxh, tm, sb, bz, lbkey, sxbj, xxbj, ysrkj, "
                   "ysckj, fjsx1, dqsl, pjjj) "
                   "SELECT printf('SP%06d', i), '货品' || i, 'HP' || i, '个', 'M' || (i % 30), "
                   "printf('69%011d', i), '商标' || (i % 7), '备注', "
                   "printf('key%04d%04d', i / ? + 1, (i / ?) % ? + 1), 500, 10, 4.5, 6.25, '属性', "
                   "(i % 97) * 1.5, 3.125 + (i % 13) FROM n"),
               {kParents * kLeavesPerParent * kGoodsPerLeaf, kLeavesPerParent * kGoodsPerLeaf, kGoodsPerLeaf,
                kLeavesPerParent});
        tx.commit();
    }
};

const masterdata::MasterKindDef& goodsKind() { return masterdata::masterKind(masterdata::MasterKind::Goods); }

// The bare query: the same statement, its rows read into a recordset through the db layer.
int bareQuery(const QString& sql, const QVariantList& params) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    const db::Recordset rs = c.query(sql, params);
    return rs.recordCount();
}

// The database filled, and the process warmed up (page cache, allocator), so that the order
// in which the benchmarks run does not decide their times.
Fixture& fixture() {
    static Fixture f;
    static const bool warm = [] {
        for (int i = 0; i < 3; ++i) {
            bareQuery(goodsKind().list.listSql, {});
            masterdata::GoodsListWindow w;
            w.activate();
        }
        return true;
    }();
    (void)warm;
    return f;
}

void BM_BareListQuery(benchmark::State& state) {
    fixture();
    for (auto _ : state) benchmark::DoNotOptimize(bareQuery(goodsKind().list.listSql, {}));
}

void BM_OpenGoodsList(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        masterdata::GoodsListWindow w;
        w.activate();
        if (w.grid()->rows() != kParents * kLeavesPerParent * kGoodsPerLeaf + 1) state.SkipWithError("rows");
        benchmark::DoNotOptimize(w.grid()->rows());
    }
}

void BM_BareNodeQuery(benchmark::State& state, QString key) {
    fixture();
    masterdata::GoodsListWindow w;
    const masterdata::ListQuery q = w.nodeQuery(key);
    for (auto _ : state) benchmark::DoNotOptimize(bareQuery(q.sql, q.params));
}

void BM_NodeClick(benchmark::State& state, QString key) {
    fixture();
    masterdata::GoodsListWindow w;
    w.activate();
    QTreeWidgetItem* node = w.tree()->node(key);
    for (auto _ : state) {
        w.nodeClick(node);
        benchmark::DoNotOptimize(w.grid()->rows());
    }
}

BENCHMARK(BM_BareListQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenGoodsList)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_BareNodeQuery, parent, kParentKey)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_NodeClick, parent, kParentKey)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_BareNodeQuery, leaf, kLeafKey)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_NodeClick, leaf, kLeafKey)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runWindowBenchmarks(
        argc, argv,
        {{"open the list (10,000 goods)", "BM_OpenGoodsList/min_time:1.000", "BM_BareListQuery/min_time:1.000"},
         {"click a parent node (2,000 goods)", "BM_NodeClick/parent/min_time:0.500",
          "BM_BareNodeQuery/parent/min_time:0.500"},
         {"click a leaf node (200 goods)", "BM_NodeClick/leaf/min_time:0.500", "BM_BareNodeQuery/leaf/min_time:0.500"}});
}
