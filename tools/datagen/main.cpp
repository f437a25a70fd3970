// ckgl_datagen <folder> [--lines N] [--seed S] [--year Y] [--durable]
// Makes a data folder holding a started year of generated data (see DataGen.h).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "DataGen.h"

// Exits with 0 on success, 1 when generation or its checks fail, and 2 with the usage text on bad
// arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    datagen::Options o;
    const auto usage = [] {
        std::fputs("usage: ckgl_datagen <folder> [--lines N] [--seed S] [--year Y] [--durable]\n", stderr);
        return 2;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        // Moves i on to the option's value, so the loop does not see it as an argument of its own.
        // At the end of the list it returns an empty string, which the number conversions also
        // reject, so ok stays false.
        const auto next = [&]() -> QString {
            if (i + 1 >= args.size()) {
                ok = false;
                return {};
            }
            return args[++i];
        };
        if (a == "--lines") {
            o.lines = next().toLongLong(&ok);
            ok = ok && o.lines > 0;
        } else if (a == "--seed") {
            o.seed = next().toULongLong(&ok);
        } else if (a == "--year") {
            o.year = next().toInt(&ok);
            ok = ok && o.year >= 1900 && o.year < 2199;
        } else if (a == "--durable") {
            // Takes no value, unlike the other options.
            o.durable = true;
        } else if (!a.startsWith("--") && o.folder.isEmpty()) {
            // Only the first plain argument is the folder; a second one falls through to the usage
            // text.
            o.folder = a;
        } else {
            ok = false;
        }
        if (!ok) return usage();
    }
    if (o.folder.isEmpty()) return usage();
    // Must come before generate(), which stops at once if no database password has been set.
    datagen::useInstallationPassword();
    o.progress = [](const QString& s) {
        std::printf("%s\n", qPrintable(s));
        std::fflush(stdout);
    };
    const datagen::Result r = datagen::generate(o);
    // Printed after a failure too, showing what had been saved until then.
    for (auto it = r.documentsByKind.begin(); it != r.documentsByKind.end(); ++it)
        std::printf("  %-6s %7d documents %9lld lines\n", qPrintable(it.key()), it.value(),
                    static_cast<long long>(r.linesByKind.value(it.key())));
    std::printf("%d documents, %lld lines in %.1f s; year database %.1f MB\n", r.documents,
                static_cast<long long>(r.lines), r.seconds, r.yearDbBytes / 1048576.0);
    if (!r.ok) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(r.error));
        // Shows at most the first 30 violations.
        for (const QString& v : r.violations.mid(0, 30)) std::fprintf(stderr, "  %s\n", qPrintable(v));
        return 1;
    }
    return 0;
}
