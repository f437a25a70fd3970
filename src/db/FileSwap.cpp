#include "db/FileSwap.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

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

std::optional<QByteArray> readRecord(const QString& path) {
    if (!QFileInfo::exists(path)) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("无法读取文件: ") + path);
    return f.readAll();
}

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, int err) {
    throw DbError(what + path + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')'));
}

int openFile(const QString& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int lockFile(int fd, int how) {
    int rc;
    do {
        rc = ::flock(fd, how);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Whether the descriptor still is the file of that name (not removed or replaced meanwhile).
bool stillNamed(int fd, const QString& path) {
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

LockedRecord::~LockedRecord() { release(); }

LockedRecord::LockedRecord(LockedRecord&& o) noexcept : m_path(std::move(o.m_path)), m_fd(o.m_fd) { o.m_fd = -1; }

LockedRecord& LockedRecord::operator=(LockedRecord&& o) noexcept {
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

LockedRecord LockedRecord::create(const QString& path, const QByteArray& bytes) {
    LockedRecord r;
    r.m_path = path;
    r.m_fd = openFile(path, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (r.m_fd < 0) fail(QStringLiteral("无法创建文件: "), path, errno);
    if (lockFile(r.m_fd, LOCK_EX) != 0) {
        const int err = errno;
        r.release();
        fail(QStringLiteral("无法锁定文件: "), path, err);
    }
    // Another process can lock the new, empty record first and remove it as unfinished.
    if (!stillNamed(r.m_fd, path)) {
        r.release();
        fail(QStringLiteral("无法锁定文件: "), path, EAGAIN);
    }
    try {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t w = ::write(r.m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                fail(QStringLiteral("无法写入文件: "), path, errno);
            }
            done += w;
        }
        if (::fsync(r.m_fd) != 0) fail(QStringLiteral("无法写入磁盘: "), path, errno);
        syncFolder(QFileInfo(path).absolutePath());
    } catch (...) {
        ::unlink(QFile::encodeName(path).constData());
        throw;
    }
    return r;
}

LockedRecord::Take LockedRecord::take(const QString& path, LockedRecord& into) {
    for (;;) {
        LockedRecord r;
        r.m_path = path;
        r.m_fd = openFile(path, O_RDONLY);
        if (r.m_fd < 0) {
            if (errno == ENOENT) return Take::Gone;
            fail(QStringLiteral("无法读取文件: "), path, errno);
        }
        if (lockFile(r.m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return Take::Busy;
            fail(QStringLiteral("无法锁定文件: "), path, errno);
        }
        // Removed (its operation ended) or replaced while it was locked: look again.
        if (!stillNamed(r.m_fd, path)) continue;
        into = std::move(r);
        return Take::Locked;
    }
}

QByteArray LockedRecord::read() const {
    QByteArray out;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
        if (n == 0) return out;
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(QStringLiteral("无法读取文件: "), m_path, errno);
        }
        out.append(buffer, n);
        at += n;
    }
}

void LockedRecord::remove() {
    if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT)
        fail(QStringLiteral("无法删除文件: "), m_path, errno);
    syncFolder(QFileInfo(m_path).absolutePath());
    release();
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
