#include "db/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

#include "db/Connection.h"
#include "db/DbError.h"

namespace db::files {

bool exists(const QString& path) { return QFileInfo::exists(path); }

void remove(const QString& path) {
    Connection::closePool(path);
    if (QFile::exists(path) && !QFile::remove(path))
        throw DbError(QStringLiteral("无法删除文件: ") + path);
}

QString tempName(const QString& folder, const QString& stem) {
    for (;;) {
        const QString name = QDir(folder).filePath(
            QStringLiteral("~%1-%2.tmp").arg(stem, QUuid::createUuid().toString(QUuid::Id128).left(12)));
        if (!QFileInfo::exists(name)) return name;
    }
}

void replace(const QString& src, const QString& dst) {
    Connection::closePool(src);
    Connection::closePool(dst);
    const QByteArray s = QFile::encodeName(src);
    const QByteArray d = QFile::encodeName(dst);
    if (std::rename(s.constData(), d.constData()) != 0)
        throw DbError(QStringLiteral("无法替换文件: ") + dst);
}

void copy(const QString& src, const QString& dst, bool overwrite) {
    if (!QFileInfo::exists(src)) throw DbError(QStringLiteral("文件不存在: ") + src);
    if (!overwrite && QFileInfo::exists(dst)) throw DbError(QStringLiteral("文件已存在: ") + dst);
    const QString folder = QFileInfo(dst).absolutePath();
    const QString tmp = tempName(folder, QStringLiteral("copy"));
    if (!QFile::copy(src, tmp)) {
        QFile::remove(tmp);
        throw DbError(QStringLiteral("无法复制文件: ") + dst);
    }
    QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        replace(tmp, dst);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
}

void exportInto(Connection& c, const QString& dst) {
    if (QFileInfo::exists(dst)) throw DbError(QStringLiteral("文件已存在: ") + dst);
    {
        // Connections never create files, so the (empty) target exists before it is attached.
        QFile f(dst);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw DbError(QStringLiteral("无法创建文件: ") + dst);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    try {
        c.exec(QStringLiteral("ATTACH DATABASE ? AS c KEY ?"), {dst, dbPassword()});
        try {
            c.beginWrite();
            c.scalar(QStringLiteral("SELECT sqlcipher_export('c')"));
            c.commit();
        } catch (...) {
            c.rollback();
            try { c.exec(QStringLiteral("DETACH DATABASE c")); } catch (...) {}
            throw;
        }
        c.exec(QStringLiteral("DETACH DATABASE c"));
    } catch (...) {
        QFile::remove(dst);
        throw;
    }
}

void exportCopy(const QString& src, const QString& dst) {
    if (QFileInfo::exists(dst)) throw DbError(QStringLiteral("文件已存在: ") + dst);
    Connection c = Connection::open(src);
    exportInto(c, dst);
}

void compact(const QString& path) {
    const QString tmp = tempName(QFileInfo(path).absolutePath(), QStringLiteral("compact"));
    exportCopy(path, tmp);
    try {
        replace(tmp, path);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
}

}  // namespace db::files
