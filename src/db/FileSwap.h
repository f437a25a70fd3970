#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "db/DbError.h"

// Files of a data folder put in place by rename in one operation (a year-end close, a reopen, a
// restore), with the record that lets a later run finish or undo an operation that ended
// midway. Every name is a plain file name in the folder.
namespace db::files {

class HeldFile;

// One file put in place by rename, in the order they are done.
struct Swap {
    QString file;      // the file replaced
    QString incoming;  // its new content, a temporary file
    QString kept;      // the old file kept aside; empty when there was no old file
    QString keptPart;  // where the old file is copied when it cannot be linked
};

// A temporary name of the folder ("~..."), never a path.
bool isTemporaryName(const QString& name);
// Removes a file that may already be gone (a second run may remove it first).
void removeIfPresent(const QString& path);

QJsonArray swapsToJson(const QVector<Swap>& swaps);
// Reads the record's swaps and temporary names. `isFile` tells the names an operation may
// replace; any other name throws invalid(name).
using InvalidName = std::function<DbError(const QString& name)>;
QVector<Swap> swapsFromJson(const QJsonArray& a, const std::function<bool(const QString&)>& isFile,
                            const InvalidName& invalid);
QStringList temporariesFromJson(const QJsonArray& a, const InvalidName& invalid);

// An operation's record `name` in `dir`, read through `parse` (false: the record is not whole).
// None: there is none. Dropped: the operation ended while writing it, before it had created any
// file, and the record is removed. Throws when it cannot be read.
enum class RecordRead { None, Dropped, Whole };
RecordRead readWholeRecord(const QString& dir, const QString& name,
                           const std::function<bool(const QByteArray&)>& parse);

// The files of one operation. `step` runs before each file the recovery moves or removes
// (tests make it throw there).
class SwapFiles {
public:
    SwapFiles(QString dir, QString recordName, std::function<void(const QString&)> step)
        : m_dir(std::move(dir)), m_record(std::move(recordName)), m_step(std::move(step)) {}

    const QString& dir() const { return m_dir; }
    QString path(const QString& name) const;
    // Writes the record before the operation's first file (throws; then nothing was written).
    void writeRecord(const QByteArray& json) const;
    // Keeps the old file aside and renames the incoming file in its place. Where the old file is
    // locked by a connection of this process, `held` is a handle of it opened before (it is
    // copied through that handle when it cannot be linked).
    void install(const Swap& s, const HeldFile* held) const;
    // Puts the old files back, last swap first. Can be repeated after a failure or a kill.
    void putBack(const QVector<Swap>& swaps) const;
    // Removes the temporary files the operation may leave.
    void removeTemporaries(const QVector<Swap>& swaps, const QStringList& temps) const;
    void removeRecord() const;

private:
    QString m_dir;
    QString m_record;
    std::function<void(const QString&)> m_step;
};

}  // namespace db::files
