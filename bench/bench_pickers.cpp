// The selection dialogs on 10,000 goods in 50 categories, 5,000 suppliers, 5,000 customers and
// 500 departments, or on the generated year that CKGL_BENCH_DATA names: opening each picker (load, first fill of its first page, paint) and a
// keyword search over "全部", each against the bare query of the same rows (goal 2).
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "BareSql.h"
#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "masterdata/pickers/PickerDialog.h"
#include "masterdata/pickers/PickerPage.h"
#include "masterdata/pickers/PickerQuery.h"
#include "print/GridSet.h"
#include "ui/Grid.h"

namespace {

using namespace masterdata;

constexpr int kGoods = 10000;
constexpr int kPartnersPerKind = 5000;
constexpr int kDepartments = 500;

void fillCategories(db::Connection& c, const QString& insert, const QVariantList& extra) {
    for (int p = 1; p <= 5; ++p) {
        const QString parent = QStringLiteral("key%1").arg(p, 4, 10, QLatin1Char('0'));
        c.exec(insert, QVariantList{parent, QStringLiteral("大类%1").arg(p)} + extra);
        for (int l = 1; l <= 10; ++l)
            c.exec(insert, QVariantList{parent + QStringLiteral("%1").arg(l, 4, 10, QLatin1Char('0')),
                                        QStringLiteral("类别%1-%2").arg(p).arg(l)} +
                               extra);
    }
}

struct Fixture {
    QTemporaryDir dir;
    Fixture() {
        benchdata::freshProgramFolder(dir.path());
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Write);
        fillCategories(c, QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, nexpanded) VALUES (?, ?, 1)"), {});
        for (int dwlx : {1, 2})
            fillCategories(c, QStringLiteral("INSERT INTO wldwb_lb (nkey, ntext, nexpanded, dwlx) VALUES (?, ?, 1, ?)"),
                           {dwlx});
        // Goods and partners spread over the 50 leaf categories.
        const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) ");
        const QString leaf = QStringLiteral("printf('key%04d%04d', i % 5 + 1, (i / 5) % 10 + 1)");
        c.exec(n + "INSERT INTO spxxb (spbh, spmc, pysz, spdw, ggxh, lbkey, dqsl, ysrkj, ysckj) "
                   "SELECT printf('SP%06d', i), '货品' || i, 'HP' || i, '个', 'M' || (i % 30), " + leaf +
                   ", (i % 97) * 1.5, 4.5, 6.25 FROM n",
               {kGoods});
        for (int dwlx : {1, 2})
            c.exec(n + "INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, lbkey, lxr, lxrsj, jhdz) "
                       "SELECT ?, printf('DW%06d', i), '单位' || i, 'DW' || i, " + leaf +
                       ", '联系人' || (i % 50), '1390000' || i, '交货地址' || i FROM n",
                   {kPartnersPerKind, dwlx});
        c.exec(n + "INSERT INTO bmxxb (bmbh, bmmc, pysz, bmfzr, bz) "
                   "SELECT printf('BM%04d', i), '部门' || i, 'BM' || i, '负责人' || i, '备注' FROM n",
               {kDepartments});
        tx.commit();
    }
};

const PickerSpec& spec(const char* name) { return *pickerSpec(QString::fromLatin1(name)); }

// The keyword query of a page under "全部", built from its stored layout as the page does.
ListQuery keywordQuery(const PickerPageSpec& page, const QString& keyword) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    const print::GridSetRows rows = print::readLayout(c, page.layoutForm, page.layoutGrid);
    return *pickerKeywordQuery(page, rows, kAllConditions, keyword);
}

const QString kKeyword = QStringLiteral("1");  // found in most rows: a wide result

// The generated year (CKGL_BENCH_DATA, see tools/datagen) when it is named, else the fixture.
void fixture() {
    static const bool ready = [] {
        if (!qEnvironmentVariableIsEmpty("CKGL_BENCH_DATA")) return benchdata::useGeneratedYear() > 0;
        static Fixture f;
        return true;
    }();
    if (!ready) std::exit(1);
}

// The bare side of a query.
struct Bare {
    db::Connection c = db::Connection::open(session::yearDbPath());
    ListQuery q;
    bare::Cursor cursor;
    explicit Bare(ListQuery query) : q(std::move(query)), cursor(c, q.sql) {}
    void run() { cursor.run(q.params); }
};

// The dialog opened (loaded, its current page filled, shown and painted) against the bare
// opening query of that page.
benchratios::Sides openSides(const char* name) {
    fixture();
    const PickerSpec& sp = spec(name);
    auto b = std::make_shared<Bare>(pickerOpeningQuery(sp.pages[0]));
    auto rows = std::make_shared<int>(0);
    benchratios::Sides out;
    out.timed.run = [&sp, rows] {
        PickerDialog d(sp);
        d.show();
        d.activate();
        QCoreApplication::processEvents();
        *rows = d.page()->grid()->gridModel()->rows() - 1;
    };
    out.bare.run = [b] { b->run(); };
    out.note = [rows] { return QStringLiteral("rows %1").arg(*rows); };
    return out;
}

// A keyword search over "全部" in an open dialog against its bare query.
benchratios::Sides keywordSides(const char* name) {
    fixture();
    const PickerSpec& sp = spec(name);
    auto d = std::make_shared<PickerDialog>(sp);
    d->show();
    d->activate();
    PickerPage* p = d->page();
    p->conditions()->setCurrentIndex(p->conditions()->findText(kAllConditions));
    p->keyword()->setText(kKeyword);
    QCoreApplication::processEvents();
    auto b = std::make_shared<Bare>(keywordQuery(sp.pages[0], kKeyword));
    benchratios::Sides out;
    out.timed.run = [d, p] {
        p->keywordQuery();
        QCoreApplication::processEvents();
    };
    out.bare.run = [b] { b->run(); };
    out.note = [p] { return QStringLiteral("rows %1").arg(p->grid()->gridModel()->rows() - 1); };
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* n : {"frmxz_sp", "frmxz_gys", "frmxz_kh", "frmxz_wldw", "frmxz_bm"}) {
        benchratios::registerPair(std::string("picker/open/") + n, 2, [n] { return openSides(n); });
        benchratios::registerPair(std::string("picker/keyword/") + n, 2, [n] { return keywordSides(n); });
    }
    return benchratios::runBenchmarks(argc, argv);
}
