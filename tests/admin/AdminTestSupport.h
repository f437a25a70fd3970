#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <ostream>

#include "db/Connection.h"
#include "db/FolderUse.h"
#include "support/TestEnv.h"

namespace admintest {

// Every row of a query as "a|b|c" texts.
inline QStringList rowsOf(const QString& path, const QString& sql, const QVariantList& params = {}) {
    db::Recordset rs = db::Connection::open(path).query(sql, params);
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

// Every row of every table of a database file, for comparing whole states.
inline QStringList contentOf(const QString& path) {
    QStringList out;
    for (const QString& t : rowsOf(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))
        for (const QString& r : rowsOf(path, "SELECT rowid, * FROM \"" + t + "\" ORDER BY rowid")) out << t + ": " + r;
    return out;
}

// The names and bytes of a folder's files.
struct FolderBytes {
    QStringList names;
    QMap<QString, QByteArray> bytes;
    bool operator==(const FolderBytes& o) const { return names == o.names && bytes == o.bytes; }
};
inline FolderBytes bytesOf(const QString& folder) {
    db::Connection::closeAllPools();
    FolderBytes s;
    const QDir dir(folder);
    s.names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    s.names.removeAll(db::FolderLock::fileName());  // the lock file of the running copies stays
    for (const QString& n : s.names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly)) s.bytes[n] = f.readAll();
    }
    return s;
}

// A goods item with stock, a purchase receipt and its line, in the year database.
inline void addGoodsWithDocument(const QString& yearDb, int id, const QString& name) {
    db::Connection c = db::Connection::open(yearDb);
    db::Transaction t(c, db::TxMode::Write);
    c.exec("INSERT INTO spxxb (id, spbh, spmc, dqsl, pjjj) VALUES (?, ?, ?, 5, 1.5)",
           {id, QString("SP%1").arg(id), name});
    c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, ?, 5)", {id});
    c.exec("INSERT INTO cgb (djh, ywrq) VALUES (?, '2024-03-15')", {QString("CG%1").arg(id)});
    c.exec("INSERT INTO cgb_mx (cgbid, spid, sl) VALUES (last_insert_rowid(), ?, 5)", {id});
    t.commit();
}

}  // namespace admintest
