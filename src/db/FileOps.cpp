/*
 * Creates, copies, renames, links and removes files through POSIX and Qt calls, and rebuilds
 * databases through SQLCipher. Bytes from memory go through writeAll and bytes from an open file
 * through copyContents; their callers then flush the new file. copy and compact build the result
 * under a temporary name beside the target and swap it in with replace. New files are opened with
 * O_EXCL, so an existing file is an error, and a function whose later step throws removes the file
 * it created. System call failures that are not tolerated become a DbError.
 */
#include "db/FileOps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "db/Connection.h"
#include "db/DbError.h"

namespace db::files {

namespace {

QString reasonOf(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The error number is passed in rather than read from errno here, so a caller that must clean up
// first can save it before another call changes it.
[[noreturn]] void raise(const QString& what, const QString& path, int err) {
    throw DbError(what + path + QStringLiteral(" (") + reasonOf(err) + QLatin1Char(')'));
}

// A file descriptor closed on scope exit.
class Fd {
public:
    // Takes ownership of the descriptor; -1 from a failed open is accepted and is then not closed.
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    // Returns the result of ::close so that writers can report an error that appears only at
    // closing. The descriptor is forgotten even on failure, which makes a second call, or the
    // destructor, do nothing.
    int close() {
        if (m_fd < 0) return 0;
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

// Returns -1 with errno set on failure. O_CLOEXEC keeps the descriptor out of programs this
// process starts, where it would also keep a flock alive. The mode matters only together with
// O_CREAT.
int openPath(const QString& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void syncFd(int fd, const QString& path) {
    if (::fsync(fd) != 0) raise(QStringLiteral("无法写入磁盘: "), path, errno);
}

// write may accept only part of the bytes: if 4096 of 10000 are taken, done becomes 4096 and the
// next call offers the other 5904. An interrupted call leaves done unchanged and is repeated.
void writeAll(int fd, const QByteArray& bytes, const QString& path) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w < 0) {
            if (errno == EINTR) continue;
            raise(QStringLiteral("无法写入文件: "), path, errno);
        }
        done += w;
    }
}

// Copies the whole of in (from its start, leaving its position alone) to out: in the kernel
// where it can, else through a buffer.
void copyContents(int in, int out, const QString& dst) {
    // Reading goes by this offset instead of the position of in, so several threads can copy from
    // one descriptor. Writing uses the position of out, so the buffered loop continues exactly
    // where the kernel copy stopped.
    off_t offset = 0;
    bool kernel = true;
    for (;;) {
        if (kernel) {
            // One call copies at most 1 GiB and advances offset by what it copied. With full-sized
            // calls a 2.5 GiB file takes three, and a fourth returns 0 for the end of the file.
            const ssize_t n = ::copy_file_range(in, &offset, out, nullptr, 1 << 30, 0);
            if (n > 0) continue;
            if (n == 0) return;
            if (errno == EINTR) continue;
            // These errors mean that this kernel or this pair of files does not support the call,
            // so the buffered copy takes over. Others, such as a full disk, are real failures.
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP &&
                errno != EPERM)
                raise(QStringLiteral("无法复制文件: "), dst, errno);
            kernel = false;  // nothing was copied by the failed call; go on from offset
        }
        std::vector<char> buffer(1 << 20);
        for (;;) {
            const ssize_t n = ::pread(in, buffer.data(), buffer.size(), offset);
            if (n == 0) return;
            if (n < 0) {
                if (errno == EINTR) continue;
                raise(QStringLiteral("无法复制文件: "), dst, errno);
            }
            // offset moves on before the block is written; that is sound because the loop below
            // either writes all n bytes or throws.
            offset += n;
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(out, buffer.data() + done, size_t(n - done));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    raise(QStringLiteral("无法复制文件: "), dst, errno);
                }
                done += w;
            }
        }
    }
}

// Writes what in holds under the new name dst and flushes it.
void copyFromHandle(int in, const QString& dst) {
    // Opened outside the try block: when dst already exists, O_EXCL fails here and the cleanup
    // below cannot delete a file this call did not create.
    Fd out(openPath(dst, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!out.ok()) raise(QStringLiteral("无法创建文件: "), dst, errno);
    try {
        copyContents(in, out.get(), dst);
        syncFd(out.get(), dst);
        // Closed explicitly because the destructor would discard an error reported by close.
        if (out.close() != 0) raise(QStringLiteral("无法写入磁盘: "), dst, errno);
    } catch (...) {
        out.close();
        ::unlink(QFile::encodeName(dst).constData());
        throw;
    }
}

}  // namespace

namespace {

// With LOCK_EX alone this waits for the holder; with LOCK_NB added it fails at once with
// EWOULDBLOCK.
int lockFile(int fd, int how) {
    int rc;
    do {
        rc = ::flock(fd, how);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Whether the descriptor still is the file of that name (not removed or replaced meanwhile).
bool stillNamed(int fd, const QString& path) {
    // Device and inode together identify a file. If the path was removed and created again, the
    // descriptor may show inode 12 and the path inode 15, which gives false; so does a failure of
    // either call.
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

// Ends the lock but leaves the record on disk, where a later run can find it; only remove()
// deletes it.
LockedRecord::~LockedRecord() { release(); }

// The source gives up the descriptor, so the lock passes on without a gap and is not ended when
// the source is destroyed.
LockedRecord::LockedRecord(LockedRecord&& o) noexcept : m_path(std::move(o.m_path)), m_fd(o.m_fd) { o.m_fd = -1; }

LockedRecord& LockedRecord::operator=(LockedRecord&& o) noexcept {
    // Without this check, assigning an object to itself would close its own descriptor and lose
    // the lock.
    if (this != &o) {
        release();
        m_path = std::move(o.m_path);
        m_fd = o.m_fd;
        o.m_fd = -1;
    }
    return *this;
}

void LockedRecord::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

// The lock is taken before the bytes are written, so a process that calls take meanwhile gets Busy
// instead of a half-written record. The returned object still holds the lock.
LockedRecord LockedRecord::create(const QString& path, const QByteArray& bytes) {
    LockedRecord r;
    r.m_path = path;
    r.m_fd = openPath(path, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (r.m_fd < 0) raise(QStringLiteral("无法创建文件: "), path, errno);
    if (lockFile(r.m_fd, LOCK_EX) != 0) {
        // Saved first, because closing the descriptor in release can change errno.
        const int err = errno;
        r.release();
        raise(QStringLiteral("无法锁定文件: "), path, err);
    }
    // Another process can lock the new, empty record first and remove it as unfinished.
    if (!stillNamed(r.m_fd, path)) {
        r.release();
        raise(QStringLiteral("无法锁定文件: "), path, EAGAIN);
    }
    try {
        writeAll(r.m_fd, bytes, path);
        syncFd(r.m_fd, path);
        // Flushing the file secures its contents; the new name is an entry of the folder and needs
        // its own flush.
        syncFolder(QFileInfo(path).absolutePath());
    } catch (...) {
        ::unlink(QFile::encodeName(path).constData());
        // The name is removed while the lock is still held; r ends the lock as the exception
        // leaves. A process that had already opened the file then fails stillNamed and looks
        // again.
        throw;
    }
    return r;
}

// Assigns into only for Locked; for Gone, Busy or an exception it keeps what it held. Each round
// opens the path afresh, since a lock on a removed file says nothing about the file now under that
// name.
LockedRecord::Take LockedRecord::take(const QString& path, LockedRecord& into) {
    for (;;) {
        LockedRecord r;
        r.m_path = path;
        r.m_fd = openPath(path, O_RDONLY);
        if (r.m_fd < 0) {
            if (errno == ENOENT) return Take::Gone;
            raise(QStringLiteral("无法读取文件: "), path, errno);
        }
        if (lockFile(r.m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return Take::Busy;
            raise(QStringLiteral("无法锁定文件: "), path, errno);
        }
        // Removed (its operation ended) or replaced while it was locked: look again.
        if (!stillNamed(r.m_fd, path)) continue;
        // Any record that into held before is released by this assignment.
        into = std::move(r);
        return Take::Locked;
    }
}

// Reads by explicit offset from 0, so repeated calls return the whole record. A 5000-byte record
// can arrive as 4096 and 904 bytes, then 0 ends the loop.
QByteArray LockedRecord::read() const {
    QByteArray out;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
        if (n == 0) return out;
        if (n < 0) {
            if (errno == EINTR) continue;
            raise(QStringLiteral("无法读取文件: "), m_path, errno);
        }
        out.append(buffer, n);
        at += n;
    }
}

// The lock is released last, so the record is not free for another process while its name still
// exists. A name already gone is accepted. If the folder flush throws, the lock stays until the
// object is destroyed.
void LockedRecord::remove() {
    if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT)
        raise(QStringLiteral("无法删除文件: "), m_path, errno);
    syncFolder(QFileInfo(m_path).absolutePath());
    release();
}

bool exists(const QString& path) { return QFileInfo::exists(path); }

// A file that does not exist is not an error.
void remove(const QString& path) {
    Connection::closePool(path);
    if (QFile::exists(path) && !QFile::remove(path))
        throw DbError(QStringLiteral("无法删除文件: ") + path);
}

// Stem "copy" gives a name like "~copy-3f9a0c12b7de.tmp". After the "~" come the stem and 17 more
// characters, so a stem of up to 63 fits the 80 that isTemporaryName allows. The name is not
// reserved; the functions that create it use O_EXCL and fail if it was taken meanwhile.
QString tempName(const QString& folder, const QString& stem) {
    for (;;) {
        const QString name = QDir(folder).filePath(
            QStringLiteral("~%1-%2.tmp").arg(stem, QUuid::createUuid().toString(QUuid::Id128).left(12)));
        if (!QFileInfo::exists(name)) return name;
    }
}

QString tempFileName(const QString& folder, const QString& stem) {
    return QFileInfo(tempName(folder, stem)).fileName();
}

// rename swaps the name in one step, so others see the old dst or the new one. Both paths must be
// on one file system. When both are already links to the same file, rename succeeds but leaves src
// in place. The folder is not flushed here.
void replace(const QString& src, const QString& dst) {
    Connection::closePool(src);
    Connection::closePool(dst);
    const QByteArray s = QFile::encodeName(src);
    const QByteArray d = QFile::encodeName(dst);
    if (std::rename(s.constData(), d.constData()) != 0)
        throw DbError(QStringLiteral("无法替换文件: ") + dst);
}

void createEmpty(const QString& path) {
    Fd fd(openPath(path, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!fd.ok()) raise(QStringLiteral("无法创建文件: "), path, errno);
}

// Returning closes the handle on src, which would end SQLite's locks if this process has src open;
// HeldFile serves that case.
void writeCopy(const QString& src, const QString& dst) {
    Fd in(openPath(src, O_RDONLY));
    if (!in.ok()) raise(QStringLiteral("无法读取文件: "), src, errno);
    copyFromHandle(in.get(), dst);
}

// When this throws, the destructor does not run, so the destructor only meets a valid descriptor.
HeldFile::HeldFile(const QString& path) : m_path(path), m_fd(openPath(path, O_RDONLY)) {
    if (m_fd < 0) raise(QStringLiteral("无法读取文件: "), path, errno);
}

HeldFile::~HeldFile() { ::close(m_fd); }

void HeldFile::copyTo(const QString& dst) const { copyFromHandle(m_fd, dst); }

// Like LockedRecord::create but without a lock. The folder flush is inside the try block, so its
// failure removes the file too.
void writeNew(const QString& path, const QByteArray& bytes) {
    Fd out(openPath(path, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!out.ok()) raise(QStringLiteral("无法创建文件: "), path, errno);
    try {
        writeAll(out.get(), bytes, path);
        syncFd(out.get(), path);
        if (out.close() != 0) raise(QStringLiteral("无法写入磁盘: "), path, errno);
        syncFolder(QFileInfo(path).absolutePath());
    } catch (...) {
        out.close();
        ::unlink(QFile::encodeName(path).constData());
        throw;
    }
}

// False tells the caller to copy instead: no link support or permission, different file systems,
// or too many links to the file. An existing newName is not among these and throws.
bool link(const QString& existing, const QString& newName) {
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0)
        return true;
    const int err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK) return false;
    raise(QStringLiteral("无法保留文件: "), existing, err);
}

// A read-only handle is enough, since fsync flushes the file's data whichever handle wrote it.
void syncFile(const QString& path) {
    Fd fd(openPath(path, O_RDONLY));
    if (!fd.ok()) raise(QStringLiteral("无法读取文件: "), path, errno);
    syncFd(fd.get(), path);
}

void syncFolder(const QString& folder) {
    Fd fd(openPath(folder, O_RDONLY | O_DIRECTORY));
    if (!fd.ok()) raise(QStringLiteral("无法读取目录: "), folder, errno);
    // Some file systems (network shares) cannot flush a folder; their renames are as durable as
    // they get.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        raise(QStringLiteral("无法写入磁盘: "), folder, errno);
}

void copy(const QString& src, const QString& dst, bool overwrite) {
    if (!QFileInfo::exists(src)) throw DbError(QStringLiteral("文件不存在: ") + src);
    if (!overwrite && QFileInfo::exists(dst)) throw DbError(QStringLiteral("文件已存在: ") + dst);
    const QString folder = QFileInfo(dst).absolutePath();
    // Placed in the target's folder so that the final rename stays within one file system.
    const QString tmp = tempName(folder, QStringLiteral("copy"));
    // Outside the try block because writeCopy removes its own partial file. It has also flushed
    // the contents before the rename gives them the name dst.
    writeCopy(src, tmp);
    try {
        replace(tmp, dst);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    syncFolder(folder);
}

void exportInto(Connection& c, const QString& dst, qint32 userVersion) {
    if (QFileInfo::exists(dst)) throw DbError(QStringLiteral("文件已存在: ") + dst);
    // Connections never create files, so the (empty) target exists before it is attached.
    createEmpty(dst);
    try {
        c.attachNew(dst, QStringLiteral("c"));
        try {
            // The new file needs no journal: it is removed on any failure. The source is only
            // read, so the commit is that of the new file alone (a commit spanning two files
            // would leave a master journal beside the source when the process is killed).
            c.exec(QStringLiteral("PRAGMA c.journal_mode=OFF"));
            Transaction t(c, TxMode::Read);
            c.scalar(QStringLiteral("SELECT sqlcipher_export('c')"));
            // sqlcipher_export does not carry the user version over, so it is set separately; 0
            // leaves the new file's own value.
            if (userVersion != 0) c.exec(QStringLiteral("PRAGMA c.user_version = %1").arg(userVersion));
            t.commit();
        } catch (...) {
            // An error from this DETACH is dropped so that the caller gets the one that stopped
            // the export.
            try { c.exec(QStringLiteral("DETACH DATABASE c")); } catch (...) {}
            throw;
        }
        // Inside the outer try block, so a failed DETACH also removes dst.
        c.exec(QStringLiteral("DETACH DATABASE c"));
    } catch (...) {
        QFile::remove(dst);
        throw;
    }
}

void exportCopy(const QString& src, const QString& dst, qint32 userVersion) {
    if (QFileInfo::exists(dst)) throw DbError(QStringLiteral("文件已存在: ") + dst);
    Connection c = Connection::open(src);
    exportInto(c, dst, userVersion);
}

// The connection used for the export is local to exportCopy and is gone before the rename.
// exportCopy removes tmp if it fails, so only the rename needs the cleanup here.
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

QStringList removeLeftMasterJournals(const QString& folder, const QStringList& names) {
    // The name SQLite gives a master journal: its first database's name, "-mj" and 9 hex digits.
    static const QRegularExpression suffix(QStringLiteral("^-mj[0-9A-F]{9}$"));
    const QDir dir(folder);
    QStringList left;
    // For the name "a.db", the entry "a.db-mj0A1B2C3D4" leaves "-mj0A1B2C3D4" and is collected,
    // while "a.db-journal" is not.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        for (const QString& name : names)
            if (entry.startsWith(name) && suffix.match(entry.mid(name.size())).hasMatch()) left << entry;
    // With nothing to remove, no database is opened or locked.
    if (left.isEmpty()) return {};
    // A transaction across files commits under an exclusive lock on each of them, which these
    // read transactions exclude; opening each file first rolls back a journal it left hot.
    std::vector<Connection> open;
    // Growing the vector would move the connections and leave the transactions with dangling
    // references; names.size() is the most that can be added.
    open.reserve(size_t(names.size()));  // the transactions refer to them
    // Declared after open, so the transactions are destroyed before the connections they use.
    std::vector<std::unique_ptr<Transaction>> reads;
    for (const QString& name : names) {
        if (!QFileInfo::exists(dir.filePath(name))) continue;
        open.push_back(Connection::open(dir.filePath(name)));
        reads.push_back(std::make_unique<Transaction>(open.back(), TxMode::Read));
        // SQLite takes its shared lock and rolls back a hot journal at the first read, which this
        // query forces; the count is not used.
        open.back().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    // One remaining journal is enough to keep every master journal, since it may name any of them.
    for (const QString& name : names)
        if (QFileInfo::exists(dir.filePath(name + QStringLiteral("-journal")))) return {};
    QStringList removed;
    for (const QString& mj : left) {
        // A file already gone is accepted but not listed, so the result names only what this call
        // removed.
        if (::unlink(QFile::encodeName(dir.filePath(mj)).constData()) == 0) removed << mj;
        else if (errno != ENOENT) raise(QStringLiteral("无法删除文件: "), dir.filePath(mj), errno);
    }
    if (!removed.isEmpty()) syncFolder(folder);
    return removed;
}

}  // namespace db::files
