/*
 * Builds the account and year databases from SQL resources and adds indexes that an existing file
 * lacks. Each new database is filled in one transaction under a temporary name in the target's
 * folder and takes its final name only after the commit, so a failed fill leaves nothing under
 * that name. Loaders have to be registered before the year database is created, as it runs those
 * known at that moment.
 */
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVector>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/Password.h"

namespace db {

namespace {

// Being local to the function, the list is constructed on the first call, so a static initializer
// elsewhere can already register a loader.
QVector<FactoryLoader>& loaders() {
    static QVector<FactoryLoader> l;
    return l;
}

QString readResource(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("缺少资源: ") + name);
    return QString::fromUtf8(f.readAll());
}

// The part of factory.sql under "-- @<section>".
QString factorySection(const QString& section) {
    const QString all = readResource(QStringLiteral(":/resources/schema/factory.sql"));
    QString out;
    bool in = false;
    for (const QString& line : all.split(QLatin1Char('\n'))) {
        // A marker line turns copying on for its own section and off for any other: "-- @year"
        // gives "year" after its 4 leading characters. A section without a marker comes back
        // empty.
        if (line.startsWith(QLatin1String("-- @"))) {
            in = line.mid(4).trimmed() == section;
            continue;
        }
        if (in) out += line + QLatin1Char('\n');
    }
    return out;
}

template <typename Fill>
void buildFile(const QString& path, const QString& keyedLike, Fill fill) {
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("文件已存在: ") + path);
    const QString tmp = files::tempName(QFileInfo(path).absolutePath(), QStringLiteral("new"));
    try {
        {
            Connection c = Connection::create(tmp, keyedLike);
            Transaction t(c, TxMode::Write);
            fill(c);
            t.commit();
        }
        Connection::closePool(tmp);
        QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        files::replace(tmp, path);
    } catch (...) {
        Connection::closePool(tmp);
        QFile::remove(tmp);
        QFile::remove(tmp + QStringLiteral("-journal"));
        throw;
    }
}

}  // namespace

void registerFactoryLoader(FactoryLoader loader) {
    if (!loaders().contains(loader)) loaders().append(loader);
}

QString schemaScript(const QString& section) {
    return readResource(QStringLiteral(":/resources/schema/%1.sql").arg(section));
}

void createAccountDb(const QString& path, const QString& keyedLike) {
    buildFile(path, keyedLike, [](Connection& c) {
        c.execScript(schemaScript(QStringLiteral("account")));
        QString rows = factorySection(QStringLiteral("account"));
        rows.replace(QStringLiteral("@SYSTEM_PASSWORD@"),
                     PwdScramble(QStringLiteral("system"), QString()));
        c.execScript(rows);
    });
}

void createYearDb(const QString& path, const QString& keyedLike) {
    buildFile(path, keyedLike, [](Connection& c) {
        c.execScript(schemaScript(QStringLiteral("year")));
        c.execScript(factorySection(QStringLiteral("year")));
        // The loaders run in registration order inside the transaction of buildFile, after the
        // schema and factory rows, so one that throws discards the whole file.
        for (FactoryLoader l : loaders()) l(c);
    });
}

void addMissingIndexes(Connection& c, const QString& section) {
    QStringList missing;
    QString script;
    // Whole-line comments go before the split, since a ';' in one would cut a statement and one
    // ahead of CREATE INDEX would hide its prefix.
    for (const QString& line : schemaScript(section).split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--"))) script += line + QLatin1Char('\n');
    for (const QString& part : script.split(QLatin1Char(';'))) {
        const QString statement = part.trimmed();
        if (!statement.startsWith(QLatin1String("CREATE INDEX "))) continue;
        const QString name = statement.section(QLatin1Char(' '), 2, 2);
        if (c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"), {name})
                .toInt() == 0)
            missing << statement;
    }
    if (missing.isEmpty()) return;
    // The prefix cut off below, "CREATE INDEX ", is 13 characters long, so the rest starts at the
    // index name.
    Transaction t(c, TxMode::Write);
    // Another running copy may have made one meanwhile.
    for (const QString& statement : missing)
        c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + statement.mid(13));
    t.commit();
}

bool ensureDatabases(const QString& dataDir) {
    const QString account = dataDir + QStringLiteral("/Account.mdb");
    const QString year = dataDir + QStringLiteral("/qh_ckgl.mdb");
    if (QFileInfo::exists(account) || QFileInfo::exists(year)) return false;
    if (!QDir().mkpath(dataDir)) throw DbError(QStringLiteral("无法创建数据目录: ") + dataDir);
    createAccountDb(account);
    try {
        // The two files of one installation share the password, and so the derived key.
        createYearDb(year, account);
    } catch (...) {
        // With the account file left behind, the next call would return false at the exists check
        // and the year file would not be made.
        files::remove(account);
        throw;
    }
    return true;
}

}  // namespace db
