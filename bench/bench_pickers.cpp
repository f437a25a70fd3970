// The selection dialogs on 10,000 goods in 50 categories, 5,000 suppliers, 5,000 customers and
// 500 departments: opening each picker (load and first fill, both pages for frmxz_wldw) and a
// keyword search over "全部", each against the bare queries of the same rows through the db
// layer. Prints the ratios (target: at most 2).
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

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

int bareQuery(const ListQuery& q) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    return c.query(q.sql, q.params).recordCount();
}

// The keyword query of a page under "全部", built from its stored layout as the page does.
ListQuery keywordQuery(const PickerPageSpec& page, const QString& keyword) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    const print::GridSetRows rows = print::readLayout(c, page.layoutForm, page.layoutGrid);
    return *pickerKeywordQuery(page, rows, kAllConditions, keyword);
}

const QString kKeyword = QStringLiteral("1");  // found in most rows: a wide result

void openPicker(const PickerSpec& s) {
    PickerDialog d(s);
    d.activate();
    benchmark::DoNotOptimize(d.page()->grid()->rows());
}

Fixture& fixture() {
    static Fixture f;
    static const bool warm = [] {
        for (int i = 0; i < 2; ++i)
            for (const PickerSpec& s : pickerSpecs()) openPicker(s);
        return true;
    }();
    (void)warm;
    return f;
}

void BM_BareOpen(benchmark::State& state, const char* name) {
    fixture();
    const PickerSpec& s = spec(name);
    for (auto _ : state)
        for (const PickerPageSpec& p : s.pages) benchmark::DoNotOptimize(bareQuery(pickerOpeningQuery(p)));
}

void BM_Open(benchmark::State& state, const char* name) {
    fixture();
    const PickerSpec& s = spec(name);
    for (auto _ : state) {
        PickerDialog d(s);
        d.activate();
        if (d.page()->grid()->rows() < 2) state.SkipWithError("no rows");
        benchmark::DoNotOptimize(d.page()->grid()->rows());
    }
}

void BM_BareKeyword(benchmark::State& state, const char* name) {
    fixture();
    const ListQuery q = keywordQuery(spec(name).pages[0], kKeyword);
    for (auto _ : state) benchmark::DoNotOptimize(bareQuery(q));
}

void BM_Keyword(benchmark::State& state, const char* name) {
    fixture();
    PickerDialog d(spec(name));
    d.activate();
    PickerPage* p = d.page();
    p->conditions()->setCurrentIndex(p->conditions()->findText(kAllConditions));
    p->keyword()->setText(kKeyword);
    for (auto _ : state) {
        p->keywordQuery();
        if (p->grid()->rows() < 2) state.SkipWithError("no rows");
        benchmark::DoNotOptimize(p->grid()->rows());
    }
}

#define PICKER_BENCH(name)                                                                                  \
    BENCHMARK_CAPTURE(BM_BareOpen, name, #name)->Unit(benchmark::kMillisecond)->MinTime(0.5);              \
    BENCHMARK_CAPTURE(BM_Open, name, #name)->Unit(benchmark::kMillisecond)->MinTime(0.5);                  \
    BENCHMARK_CAPTURE(BM_BareKeyword, name, #name)->Unit(benchmark::kMillisecond)->MinTime(0.5);           \
    BENCHMARK_CAPTURE(BM_Keyword, name, #name)->Unit(benchmark::kMillisecond)->MinTime(0.5);

PICKER_BENCH(frmxz_sp)
PICKER_BENCH(frmxz_gys)
PICKER_BENCH(frmxz_kh)
PICKER_BENCH(frmxz_wldw)
PICKER_BENCH(frmxz_bm)

}  // namespace

int main(int argc, char** argv) {
    std::vector<benchratios::Pair> pairs;
    static std::vector<std::string> names;  // the pairs point into these
    for (const char* n : {"frmxz_sp", "frmxz_gys", "frmxz_kh", "frmxz_wldw", "frmxz_bm"}) {
        names.push_back(std::string("open ") + n);
        names.push_back(std::string("BM_Open/") + n + "/min_time:0.500");
        names.push_back(std::string("BM_BareOpen/") + n + "/min_time:0.500");
        names.push_back(std::string("keyword search ") + n);
        names.push_back(std::string("BM_Keyword/") + n + "/min_time:0.500");
        names.push_back(std::string("BM_BareKeyword/") + n + "/min_time:0.500");
    }
    names.shrink_to_fit();
    for (size_t i = 0; i + 2 < names.size(); i += 3)
        pairs.push_back({names[i].c_str(), names[i + 1].c_str(), names[i + 2].c_str()});
    return benchratios::runWindowBenchmarks(argc, argv, pairs);
}
