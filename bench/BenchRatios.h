#pragma once
// Ratios of a window's time to its bare query's: a console reporter that keeps each
// benchmark's real time per iteration, the printing of the pairs, and the main the benches share.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/Modules.h"
#include "ui/GridMemory.h"

namespace benchratios {

class Reporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> times, cpuTimes;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) {
                times.insert(QString::fromStdString(r.benchmark_name()), r.GetAdjustedRealTime());
                cpuTimes.insert(QString::fromStdString(r.benchmark_name()), r.GetAdjustedCPUTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Pair {
    const char* what;
    const char* window;  // benchmark names as reported (with their "/min_time:..." suffix)
    const char* bare;
};

// One line per pair whose two benchmarks ran, with the ratio of real and of CPU times (the
// latter steadier on a loaded machine); returns the largest real-time ratio (0 when none ran).
inline double printRatios(const Reporter& r, const std::vector<Pair>& pairs, double limit = 2.0) {
    double worst = 0;
    for (const Pair& p : pairs) {
        const double w = r.times.value(QString::fromLatin1(p.window)), b = r.times.value(QString::fromLatin1(p.bare));
        if (w <= 0 || b <= 0) {
            std::printf("%-40s not measured\n", p.what);
            continue;
        }
        const double ratio = w / b;
        const double cw = r.cpuTimes.value(QString::fromLatin1(p.window)), cb = r.cpuTimes.value(QString::fromLatin1(p.bare));
        worst = std::max(worst, ratio);
        std::printf("%-40s window %8.2f ms, bare query %8.2f ms, ratio %.2f (CPU %.2f)%s\n", p.what, w, b, ratio,
                    cb > 0 ? cw / cb : 0.0, ratio > limit ? "  (over the limit)" : "");
    }
    return worst;
}

// The time `fn` takes, in ms.
inline double msOf(const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

// What a bench's main adds to the common run.
struct Hooks {
    std::function<bool()> before;                // after the flags are read; false ends the program with 1
    std::function<void(const Reporter&)> times;  // set: the run reported through a Reporter, then this
    std::function<void()> after;                 // once the benchmarks ran
};

// The main of a bench: runs the benchmarks named on the command line as the program runs (grid
// memory kept, the program's modules registered, offscreen), between the hooks. Without a
// `times` hook the library's own reporter reports, as its flags choose.
inline int runBenchmarks(int argc, char** argv, const Hooks& hooks) {
    ui::keepGridMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Without the modules a new database has no factory layouts and the windows fill nothing.
    app::registerModules();
    benchmark::Initialize(&argc, argv);
    if (hooks.before && !hooks.before()) return 1;
    if (hooks.times) {
        Reporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        hooks.times(reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    if (hooks.after) hooks.after();
    benchmark::Shutdown();
    return 0;
}

// The main of a window bench: the benchmarks, then the pairs' ratios.
inline int runWindowBenchmarks(int argc, char** argv, const std::vector<Pair>& pairs) {
    return runBenchmarks(argc, argv, {.times = [&](const Reporter& r) { printRatios(r, pairs); }});
}

}  // namespace benchratios
