// Printing a 10,000-row grid to PDF through the generic grid report; reports the time per page.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "print/FactoryPrint.h"
#include "print/ReportDocument.h"
#include "print/GridReport.h"
#include "ui/Fonts.h"
#include "ui/GridColumn.h"
#include "ui/NumberFormat.h"

namespace {

const QString kForm = QStringLiteral("frmbbcx_xsbb_xsmxb");

class BenchGrid : public ui::GridSource {
public:
    // Builds all cells as finished text up front, so the timed loops read strings and never pay
    // for making the data.
    explicit BenchGrid(int rows) {
        m_columns = {{"hh", "", 400, Qt::AlignCenter, false},
                     {"djh", "单据号", 1600, Qt::AlignLeft, false},
                     {"rq", "日期", 1200, Qt::AlignCenter, false},
                     {"spmc", "货品名称", 2400, Qt::AlignLeft, false},
                     {"sl", "数量", 1000, Qt::AlignRight, false},
                     {"dj", "单价", 1000, Qt::AlignRight, false},
                     {"je", "金额", 1400, Qt::AlignRight, false}};
        // For i = 20 the row is number 21, document XS202403150020, quantity 20 % 17 + 1 = 4 as
        // "4.00", and amount 4 * 12.5 = 50.
        for (int i = 0; i < rows; ++i)
            m_rows.append({QString::number(i + 1), QStringLiteral("XS20240315%1").arg(i, 4, 10, QChar('0')),
                           QStringLiteral("2024-03-15"), QStringLiteral("货品名称%1").arg(i % 500),
                           QStringLiteral("%1.00").arg(i % 17 + 1), QStringLiteral("12.50"),
                           ui::formatNumber((i % 17 + 1) * 12.5, 2)});
    }
    ui::GridColumns sourceColumns() const override { return m_columns; }
    int sourceRowCount() const override { return int(m_rows.size()); }
    QString sourceText(int r, int c) const override { return m_rows[r][c]; }
    // Parses the cell text back; text that is no number, such as a goods name, counts as 0.
    double sourceNumber(int r, int c) const override { return ui::parseNumber(m_rows[r][c]).value_or(0); }
    bool sourceIsDataRow(int) const override { return true; }

private:
    ui::GridColumns m_columns;
    QVector<QStringList> m_rows;
};

// The program folder and password are set before the databases are created and opened; the print
// rows for kForm go in last.
struct Fixture {
    QTemporaryDir dir;
    BenchGrid grid{10000};
    Fixture() {
        session::setProgramDir(dir.path());
        db::setDbPassword(QStringLiteral("qh4061393"));
        db::ensureDatabases(dir.path() + QStringLiteral("/data"));
        session::JeDecimals = 2;
        session::LoginCzyXm = QStringLiteral("系统管理员");
        db::Connection c = db::Connection::open(session::yearDbPath());
        print::insertFactoryPrintRows(c, kForm);
    }
};

// Built on the first call, from inside a benchmark, so after main has made the application object.
// Both benchmarks share it and fetch it before their loops, which keeps the setup untimed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PrintGridToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.dir.path() + QStringLiteral("/out.pdf");
    int pages = 0;
    for (auto _ : state) {
        print::GridReport r(print::PrintTarget{kForm});
        r.setGrid(&f.grid);
        r.setTexts(print::PrintTexts::standard(session::LoginCzyXm));
        r.setAmountDecimals(session::JeDecimals);
        r.run();
        if (!print::writeReportPdf(r, path)) state.SkipWithError("PDF not written");
        pages = r.pageCount();
    }
    state.counters["pages"] = pages;
    // Rate divides the page total by the seconds, invert turns that over: 200 pages * 3 iterations
    // in 6 s gives 100 pages per second, shown as 0.01 s per page.
    state.counters["s_per_page"] = benchmark::Counter(
        double(pages) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintGridToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sets neither texts nor amount decimals and writes no PDF, so its gap to BM_PrintGridToPdf is not
// the writing alone.
void BM_LayoutOnly(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        print::GridReport r(print::PrintTarget{kForm});
        r.setGrid(&f.grid);
        benchmark::DoNotOptimize(r.run());
    }
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while constructing the application, so this must come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ui::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
