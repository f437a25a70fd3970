#pragma once
// The program folder a bench runs on: fresh databases in a temporary folder, or a copy of a
// generated data folder; and the time of a database file's copy.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/FileOps.h"
#include "db/Schema.h"

namespace benchdata {

// `dir` made the program folder with new, empty databases under the installation password, the
// year database open, quantities with 2 decimals and amounts with 4.
inline void freshProgramFolder(const QString& dir) {
    session::setProgramDir(dir);
    db::setDbPassword(QStringLiteral("qh4061393"));
    db::ensureDatabases(dir + QStringLiteral("/data"));
    session::OpenYearFlag = 1;
    session::SlDecimals = 2;
    session::JeDecimals = 4;
}

// The two databases of the data folder `source` copied into `dir`/data, so that the bench never
// writes to the source, and `dir` made the program folder; false when a copy failed.
inline bool copyDataFolder(const QString& source, const QString& dir) {
    const QString data = dir + QStringLiteral("/data");
    QDir().mkpath(data);
    bool ok = true;
    for (const char* f : {"Account.mdb", "qh_ckgl.mdb"})
        ok = QFile::copy(source + QLatin1Char('/') + QLatin1String(f), data + QLatin1Char('/') + QLatin1String(f)) && ok;
    session::setProgramDir(dir);
    return ok;
}

// The time in ms of one copy of the database file `source` to a new file in `folder`, removed after.
inline double copyMs(const QString& source, const QString& folder) {
    const QString dst = db::files::tempName(folder, "bench");
    QElapsedTimer t;
    t.start();
    db::files::copy(source, dst);
    const double ms = t.nsecsElapsed() / 1e6;
    QFile::remove(dst);
    return ms;
}

}  // namespace benchdata
