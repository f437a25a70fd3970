#pragma once
// The program folder a bench runs on: fresh databases in a temporary folder, or a copy of a
// generated data folder; and the time of a database file's copy.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

#include "core/Session.h"
#include "datagen/DataGen.h"
#include "db/Connection.h"
#include "db/FileOps.h"
#include "db/Schema.h"
#include "documents/engine/DjKind.h"

namespace benchdata {

// The bench's own folder, removed when the program ends.
inline QString workFolder() {
    static QTemporaryDir dir;
    return dir.path();
}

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

// The year of the documents of the program folder's year database.
inline int documentYear() {
    db::Connection c = db::Connection::open(session::yearDbPath());
    return c.scalar(QStringLiteral("SELECT CAST(substr(MAX(ywrq), 1, 4) AS INTEGER) FROM cgb")).toInt();
}

// The document lines of the program folder's year database, of every kind.
inline qint64 documentLines() {
    db::Connection c = db::Connection::open(session::yearDbPath());
    qint64 n = 0;
    for (const QString& t : documents::lineTables()) n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
    return n;
}

// The generated year (CKGL_BENCH_DATA, see datagen::benchDataFolder) copied into the work
// folder as the program folder, and the operator system logged in on its last day, the year started, with 2
// decimals for quantities and amounts. The year, 0 after printing why when there is none.
inline int useGeneratedYear(QString* source = nullptr) {
    const QString from = datagen::benchDataFolder();
    if (from.isEmpty() || !copyDataFolder(from, workFolder())) {
        std::fprintf(stderr, "no generated year\n");
        return 0;
    }
    if (source) *source = from;
    {
        // As the login does for a file of an earlier build.
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::addMissingIndexes(c, QStringLiteral("year"));
    }
    const int year = documentYear();
    session::LoginUser = QStringLiteral("system");
    session::LoginCzyId = QStringLiteral("1");
    session::LoginCzyXm = QStringLiteral("系统管理员");
    session::LoginYwrq = QDate(year, 12, 31);
    session::CountYear = year;
    session::OpenYearFlag = 1;
    session::QybzFlag = 1;
    session::JeDecimals = 2;
    session::SlDecimals = 2;
    return year;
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
