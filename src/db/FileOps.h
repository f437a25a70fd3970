#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// File operations on database files. Each throws db::DbError with the reason on failure.
namespace db {
class Connection;
}

namespace db::files {

bool exists(const QString& path);
// Copies src to dst durably (written under a temporary name, flushed to disk, then renamed);
// dst must not exist unless overwrite is set (then it is replaced by rename).
void copy(const QString& src, const QString& dst, bool overwrite = false);
// Writes a copy of src under the new name dst (owner-only) and flushes it to disk. A failure
// removes dst; a process killed meanwhile leaves a partial dst, so dst is a temporary name.
void writeCopy(const QString& src, const QString& dst);
// A file held open for copying. A process's POSIX locks on a file (SQLite's locks) end when the
// process closes any handle of that file, so a database file that a connection of this process
// holds locked is copied through a handle that is closed only after that connection's
// transaction has ended.
class HeldFile {
public:
    explicit HeldFile(const QString& path);  // throws
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    // Writes a copy of the whole file under the new name dst, as writeCopy does. Copies from
    // several threads at once are allowed.
    void copyTo(const QString& dst) const;

private:
    QString m_path;
    int m_fd = -1;
};

// A record file held under an exclusive advisory lock (flock) while its operation runs, so
// that another process settles only the record of an operation that has ended. The lock ends
// with the object, or with the process.
class LockedRecord {
public:
    LockedRecord() = default;
    ~LockedRecord();
    LockedRecord(LockedRecord&& o) noexcept;
    LockedRecord& operator=(LockedRecord&& o) noexcept;
    LockedRecord(const LockedRecord&) = delete;
    LockedRecord& operator=(const LockedRecord&) = delete;

    // Creates the record with the bytes (it must not exist) and flushes it and its folder.
    // Throws DbError.
    static LockedRecord create(const QString& path, const QByteArray& bytes);
    enum class Take { Locked, Gone, Busy };
    // Locks an existing record: Gone when there is none, Busy while its operation runs.
    // Throws DbError when it cannot be opened.
    static Take take(const QString& path, LockedRecord& into);

    QByteArray read() const;  // throws DbError
    // Removes the record and flushes its folder; the lock ends. Throws DbError.
    void remove();

private:
    void release();
    QString m_path;
    int m_fd = -1;
};

// Creates an empty owner-only file; it must not exist.
void createEmpty(const QString& path);
// Creates the file with the bytes (it must not exist) and flushes it and its folder to disk.
void writeNew(const QString& path, const QByteArray& bytes);
// Adds a second name for an existing file (a hard link). False where the file system has no
// hard links; throws on other failures.
bool link(const QString& existing, const QString& newName);
// Flushes a file's contents, or a folder's entries (renames, new and removed names), to disk.
void syncFile(const QString& path);
void syncFolder(const QString& folder);
// Replaces dst by src through rename (src is gone afterwards). Pooled connections of both
// files are closed first.
void replace(const QString& src, const QString& dst);
void remove(const QString& path);
// A fresh, unused file name in the folder (nothing is created).
QString tempName(const QString& folder, const QString& stem = QStringLiteral("tmp"));
// The same name without its folder, as an operation's record names its files.
QString tempFileName(const QString& folder, const QString& stem);
// Rewrites the database into a fresh file through sqlcipher_export and replaces the file by it.
void compact(const QString& path);
// Writes a compacted copy of the database under dst (which must not exist), with the header's
// user version set in the copy when userVersion is not 0. The source is only read.
void exportCopy(const QString& src, const QString& dst, qint32 userVersion = 0);
// The same from an open connection (its own transaction; none may be open on it).
void exportInto(Connection& c, const QString& dst, qint32 userVersion = 0);

// Removes the master journals that a killed process's transaction across several files left
// beside the folder's databases (`names`, plain file names). They are removed only while no
// commit across them can be in progress (a read transaction is held on each, which first rolls
// back a journal left hot) and no journal of them remains that could still refer to one.
// Returns the names removed.
QStringList removeLeftMasterJournals(const QString& folder, const QStringList& names);

}  // namespace db::files
