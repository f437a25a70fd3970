#pragma once
// Ratios of a timed side (a window, a save, a close) to its bare side, the two run in turn in
// one process so that both meet the same load; the lines they print, `<name> ratio <r> goal <g>`
// and the times after them, read by bench/run-all.sh; the process's resident memory; and the
// main the benches share.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "db/Connection.h"
#include "ui/Grid.h"
#include "ui/Fonts.h"
#include "ui/GridMemory.h"
#include "ui/Language.h"

namespace benchratios {

// The time `fn` takes, in ms.
inline double msOf(const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

// Folds the small blocks freed so far into the allocator's free lists, which the allocator
// otherwise does at the next large request, whoever makes it: a statement's sorter frees a
// block per row, and the side that ran it, not the side after it, pays for that.
inline void settleHeap() {
    void* block = std::malloc(64 * 1024);  // a large request folds them first
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// One side: `run` is timed, `after` (undoing a write, say) is not.
struct Side {
    std::function<void()> run;
    std::function<void()> after = {};
};

struct Sides {
    Side timed, bare;
    std::function<QString()> note = {};  // more words for the line (rows, statements), read after the runs
    double goalFromBareMs = 0;           // the goal holds only where the bare side takes at least this
};

struct Times {
    double median = 0, min = 0;
};

struct Result {
    Times timed, bare;
    int rounds = 0;
    QString note;
    double goalFromBareMs = 0;
    double ratio() const { return bare.median > 0 ? timed.median / bare.median : 0; }
};

inline Times timesOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front()};
}

// How long a pair runs: at least `minRounds` rounds and until each side has taken `minMs` in
// all, at most `maxRounds`. CKGL_BENCH_ROUNDS sets the least number of rounds of every pair.
struct Rounds {
    int minRounds = 5;
    double minMs = 500;
    int maxRounds = 101;
};

// Both sides once untimed, then in turn, the bare side first in every round.
inline Result alternate(const Sides& s, Rounds r) {
    if (qEnvironmentVariableIntValue("CKGL_BENCH_ROUNDS") > 0) r.minRounds = qEnvironmentVariableIntValue("CKGL_BENCH_ROUNDS");
    r.maxRounds = std::max(r.maxRounds, r.minRounds);
    const auto once = [](const Side& side) {
        const double ms = msOf([&] {
            side.run();
            settleHeap();
        });
        if (side.after) {
            side.after();
            settleHeap();
        }
        return ms;
    };
    once(s.bare);
    once(s.timed);
    std::vector<double> timed, bare;
    double timedAll = 0, bareAll = 0;
    while (int(timed.size()) < r.maxRounds &&
           (int(timed.size()) < r.minRounds || timedAll < r.minMs || bareAll < r.minMs)) {
        bare.push_back(once(s.bare));
        timed.push_back(once(s.timed));
        bareAll += bare.back();
        timedAll += timed.back();
    }
    Result out;
    out.timed = timesOf(timed);
    out.bare = timesOf(bare);
    out.rounds = int(timed.size());
    if (s.note) out.note = s.note();
    out.goalFromBareMs = s.goalFromBareMs;
    return out;
}

// A line of the run: `<name> ratio <r> goal <g>`, then `detail`.
struct Line {
    std::string name;
    double ratio = 0, goal = 0;
    QString detail;
};

// The lines of the benchmarks that ran, printed once all ran.
inline std::vector<Line>& lines() {
    static std::vector<Line> all;
    return all;
}

inline void printLine(const Line& l) {
    std::printf("%s ratio %.2f goal %g%s%s\n", l.name.c_str(), l.ratio, l.goal, l.detail.isEmpty() ? "" : "  ",
                qPrintable(l.detail));
    std::fflush(stdout);
}

inline QString timesText(const Result& r) {
    return QStringLiteral("timed %1 ms, bare %2 ms (medians of %3 rounds; min %4 / %5 ms)%6%7")
        .arg(r.timed.median, 0, 'f', 2)
        .arg(r.bare.median, 0, 'f', 2)
        .arg(r.rounds)
        .arg(r.timed.min, 0, 'f', 2)
        .arg(r.bare.min, 0, 'f', 2)
        .arg(r.note.isEmpty() ? QString() : QStringLiteral("; "), r.note) +
           (r.bare.median < r.goalFromBareMs
                ? QStringLiteral("; bare side under %1 ms: no goal").arg(r.goalFromBareMs)
                : QString());
}

// A benchmark `name` of one iteration whose body gives its line.
inline void registerLine(const std::string& name, std::function<Line()> make) {
    benchmark::RegisterBenchmark(name.c_str(), [name, make](benchmark::State& state) {
        for (auto _ : state) {
            Line l = make();
            l.name = name;
            state.counters["ratio"] = l.ratio;
            lines().push_back(l);
        }
    })->Iterations(1)->Unit(benchmark::kMillisecond);
}

// A benchmark `name` that makes its sides (untimed) and runs them in turn.
inline void registerPair(const std::string& name, double goal, std::function<Sides()> make, Rounds rounds = {}) {
    registerLine(name, [goal, make, rounds] {
        const Result r = alternate(make(), rounds);
        return Line{{}, r.ratio(), goal, timesText(r)};
    });
}

// A benchmark `name` of the action `make` gives, alone, against a fixed time of `baseMs`: its
// median over rounds as for a pair.
inline void registerAgainst(const std::string& name, double baseMs, double goal, std::function<std::function<void()>()> make,
                            Rounds rounds = {}) {
    registerLine(name, [baseMs, goal, make, rounds] {
        Sides s;
        s.timed.run = make();
        s.bare.run = [] {};
        const Result r = alternate(s, rounds);
        return Line{{}, r.timed.median / baseMs, goal,
                    QStringLiteral("%1 ms against %2 ms (median of %3 rounds; min %4 ms)")
                        .arg(r.timed.median, 0, 'f', 3)
                        .arg(baseMs)
                        .arg(r.rounds)
                        .arg(r.timed.min, 0, 'f', 3)};
    });
}

// The process's resident memory in bytes.
inline double residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// The resident growth while `fn` runs: freed memory handed back first, so that the growth is
// what `fn` keeps and touches, not pages freed earlier and reused.
inline double residentGrowth(const std::function<void()>& fn) {
    malloc_trim(0);
    const double before = residentBytes();
    fn();
    return residentBytes() - before;
}

// The bytes of the texts of a grid's data rows.
inline double textBytes(const ui::Grid& g) {
    double n = 0;
    for (int r = 1; r < g.gridModel()->rows(); ++r)
        for (int c = 0; c < g.gridModel()->cols(); ++c)
            n += double(g.gridModel()->text(r, c).size()) * sizeof(QChar);
    return n;
}

// The line of a grid filled by `fill`: its resident growth against the size of its cell texts
// (goal 3), with the fill's time.
inline Line gridMemory(const ui::Grid& g, const std::function<void()>& fill) {
    double ms = 0;
    const double growth = residentGrowth([&] { ms = msOf(fill); });
    const double text = textBytes(g);
    const int rows = std::max(g.gridModel()->rows() - 1, 1);
    return {{},
            growth / text,
            3,
            QStringLiteral("resident growth %1 MB, cell texts %2 MB, %3 rows, %4 B a row; fill %5 ms")
                .arg(growth / 1048576.0, 0, 'f', 1)
                .arg(text / 1048576.0, 0, 'f', 1)
                .arg(g.gridModel()->rows() - 1)
                .arg(growth / rows, 0, 'f', 0)
                .arg(ms, 0, 'f', 0)};
}

// What a bench's main adds to the common run.
struct Hooks {
    std::function<bool()> before;  // after the flags are read; false ends the program with 1
    std::function<void()> after;   // once the benchmarks ran and their ratios were printed
};

// The main of a bench: runs the benchmarks named on the command line as the program runs (grid
// memory kept, the program's fonts, language, look and modules, offscreen), then prints the line
// of every benchmark that ran, then the `after` hook; the connections are closed at the end.
inline int runBenchmarks(int argc, char** argv, const Hooks& hooks = {}) {
    ui::keepGridMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's fonts, language and look, as its main installs them.
    ui::installFontSubstitutions();
    ui::installChineseLanguage(app);
    ui::installPasswordMask(app);
    // Without the modules a new database has no factory layouts and the windows fill nothing.
    app::registerModules();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (hooks.before && !hooks.before()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    for (const Line& l : lines()) printLine(l);
    if (hooks.after) hooks.after();
    db::Connection::closeAllPools();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratios
