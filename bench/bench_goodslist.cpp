// The goods list on 10,000 goods in 50 categories: opening the window (load, first fill and
// paint) and a click on a category node of a parent (2,000 goods) and of a leaf (200 goods),
// each against the bare query of the same rows (goal 2).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "BareSql.h"
#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "ui/Grid.h"

namespace {

// Builds a year database of categories and goods in a temporary folder, then pairs actions of the
// goods window with bare cursors on the same database. Both side builders call fixture() before
// they open anything, so the data is in place. openSides makes a new window in each timed run,
// while nodeSides opens one window beforehand and times only clicks on it. Shared state keeps
// windows, connections and cursors alive for the returned lambdas.
constexpr int kParents = 5;
constexpr int kLeavesPerParent = 10;  // 50 categories holding goods
constexpr int kGoodsPerLeaf = 200;    // 10,000 goods
const QString kParentKey = QStringLiteral("key0003");
// The seventh leaf of the third parent: a leaf key is its parent's key followed by four more
// digits.
const QString kLeafKey = QStringLiteral("key00030007");

struct Fixture {
    // Removes the folder when destroyed, so it has to live as long as the database is in use; the
    // static Fixture sees to that.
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
        // Goods lie in the leaves only, in runs of kGoodsPerLeaf. The parameters are 10000, 2000,
        // 200 and 10 in the order of the question marks. For i = 5250 the parent is 5250 / 2000 +
        // 1 = 3 and the leaf is (5250 / 200) % 10 + 1 = 7, which gives key00030007, the key in
        // kLeafKey. The divisions are integer divisions.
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

Fixture& fixture() {
    // Built on the first call and shared by the later ones, so all pairs read the same goods.
    static Fixture f;
    return f;
}

// The window opened (loaded, filled, shown and painted) against the bare list query.
benchratios::Sides openSides() {
    fixture();
    struct State {
        db::Connection c = db::Connection::open(session::yearDbPath());
        bare::Cursor cursor{c, goodsKind().list.listSql};
        int rows = 0;
    };
    auto s = std::make_shared<State>();
    benchratios::Sides out;
    out.timed.run = [s] {
        masterdata::GoodsListWindow w;
        w.activate();
        w.show();
        // show() leaves the paint to the event loop; without this call the timed run would end
        // before the window is painted.
        QCoreApplication::processEvents();
        s->rows = w.grid()->gridModel()->rows() - 1;
    };
    out.bare.run = [s] { s->cursor.run({}); };
    out.note = [s] { return QStringLiteral("rows %1").arg(s->rows); };
    return out;
}

// A click on the node `key` of an open window against the bare query of the node.
benchratios::Sides nodeSides(const QString& key) {
    fixture();
    // The cursor is a pointer because its SQL is known only once the window has given the node's
    // query. It is declared after c, so it is destroyed before its connection. q stays here
    // because its parameters are bound again in each bare run.
    struct State {
        masterdata::GoodsListWindow w;
        db::Connection c = db::Connection::open(session::yearDbPath());
        std::unique_ptr<bare::Cursor> cursor;
        masterdata::ListQuery q;
    };
    auto s = std::make_shared<State>();
    s->w.activate();
    s->w.show();
    // Handles the events of the opening now, so that they do not fall into the first timed click.
    QCoreApplication::processEvents();
    s->q = s->w.nodeQuery(key);
    s->cursor = std::make_unique<bare::Cursor>(s->c, s->q.sql);
    QTreeWidgetItem* node = s->w.tree()->node(key);
    benchratios::Sides out;
    // node is a plain pointer into the window's tree; capturing s as well keeps that window alive.
    out.timed.run = [s, node] {
        s->w.nodeClick(node);
        QCoreApplication::processEvents();
    };
    out.bare.run = [s] { s->cursor->run(s->q.params); };
    out.note = [s] { return QStringLiteral("rows %1").arg(s->w.grid()->gridModel()->rows() - 1); };
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    benchratios::registerPair("goodslist/open", 2, openSides);
    benchratios::registerPair("goodslist/parent_node", 2, [] { return nodeSides(kParentKey); });
    benchratios::registerPair("goodslist/leaf_node", 2, [] { return nodeSides(kLeafKey); });
    return benchratios::runBenchmarks(argc, argv);
}
