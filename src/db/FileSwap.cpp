#include "db/FileSwap.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <cerrno>

#include "db/Connection.h"
#include "db/FileOps.h"

namespace db::files {

bool isTemporaryName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^~[A-Za-z0-9_.-]{1,80}$"));
    return re.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

void removeIfPresent(const QString& path) {
    Connection::closePool(path);
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw DbError(QStringLiteral("无法删除文件: ") + path);
}

QJsonArray swapsToJson(const QVector<Swap>& swaps) {
    QJsonArray a;
    for (const Swap& s : swaps)
        a.append(QJsonObject{{"file", s.file}, {"incoming", s.incoming}, {"kept", s.kept}, {"keptPart", s.keptPart}});
    return a;
}

QVector<Swap> swapsFromJson(const QJsonArray& a, const std::function<bool(const QString&)>& isFile,
                            const InvalidName& invalid) {
    QVector<Swap> swaps;
    for (const QJsonValue& v : a) {
        const QJsonObject o = v.toObject();
        Swap s{o.value(QLatin1String("file")).toString(), o.value(QLatin1String("incoming")).toString(),
               o.value(QLatin1String("kept")).toString(), o.value(QLatin1String("keptPart")).toString()};
        if (!isFile(s.file)) throw invalid(s.file);
        for (const QString& t : {s.incoming, s.keptPart})
            if (!isTemporaryName(t)) throw invalid(t);
        if (!s.kept.isEmpty() && !isTemporaryName(s.kept)) throw invalid(s.kept);
        swaps.append(s);
    }
    return swaps;
}

QStringList temporariesFromJson(const QJsonArray& a, const InvalidName& invalid) {
    QStringList names;
    for (const QJsonValue& v : a) {
        const QString t = v.toString();
        if (!isTemporaryName(t)) throw invalid(t);
        names.append(t);
    }
    return names;
}

namespace {

// The record's bytes, or none when there is no record (throws when it cannot be read).
std::optional<QByteArray> readRecord(const QString& path) {
    if (!QFileInfo::exists(path)) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("无法读取文件: ") + path);
    return f.readAll();
}

}  // namespace

RecordRead readWholeRecord(const QString& dir, const QString& name,
                           const std::function<bool(const QByteArray&)>& parse) {
    const QString path = QDir(dir).filePath(name);
    const std::optional<QByteArray> json = readRecord(path);
    if (!json) return RecordRead::None;
    if (parse(*json)) return RecordRead::Whole;
    removeIfPresent(path);
    syncFolder(dir);
    return RecordRead::Dropped;
}

QString SwapFiles::path(const QString& name) const { return QDir(m_dir).filePath(name); }

void SwapFiles::writeRecord(const QByteArray& json) const { writeNew(path(m_record), json); }

void SwapFiles::install(const Swap& s, const HeldFile* held) const {
    if (!s.kept.isEmpty()) {
        if (!link(path(s.file), path(s.kept))) {
            // Without hard links the old file is copied aside; only a whole copy gets the name.
            if (held)
                held->copyTo(path(s.keptPart));
            else
                writeCopy(path(s.file), path(s.keptPart));
            replace(path(s.keptPart), path(s.kept));
        }
        syncFolder(m_dir);
    }
    replace(path(s.incoming), path(s.file));
    syncFolder(m_dir);
}

void SwapFiles::putBack(const QVector<Swap>& swaps) const {
    for (qsizetype i = swaps.size() - 1; i >= 0; --i) {
        const Swap& s = swaps.at(i);
        m_step(QStringLiteral("recover"));
        if (s.kept.isEmpty()) {
            // There was no old file: whatever has that name is the new one.
            removeIfPresent(path(s.file));
        } else if (QFileInfo::exists(path(s.kept))) {
            // The old file is kept aside until it is back; a kept name without a replace
            // (both names of one file) is just removed.
            replace(path(s.kept), path(s.file));
            removeIfPresent(path(s.kept));
        }
        // Without a kept file the old file was never moved, or is back already.
    }
    syncFolder(m_dir);
}

void SwapFiles::removeTemporaries(const QVector<Swap>& swaps, const QStringList& temps) const {
    QStringList names = temps;
    for (const Swap& s : swaps) names << s.incoming << s.keptPart << s.kept;
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        m_step(QStringLiteral("recover"));
        removeIfPresent(path(name));
    }
}

void SwapFiles::removeRecord() const {
    removeIfPresent(path(m_record));
    syncFolder(m_dir);
}

}  // namespace db::files
