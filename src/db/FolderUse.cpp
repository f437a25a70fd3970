#include "db/FolderUse.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <map>
#include <memory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "db/Connection.h"
#include "db/DbError.h"

namespace db {

namespace {

DbError systemError(const QString& what) {
    return DbError(what + QString::fromLocal8Bit(std::strerror(errno)), SQLITE_IOERR);
}

}  // namespace

bool canWrite(const QString& path) {
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

QString folderInUseReason() { return QStringLiteral("另一个程序正在使用数据文件，请关闭后再试！"); }

QString folderNotWritableReason(const QString& dataDir) {
    return QStringLiteral("数据文件夹无法写入：") + shownPath(dataDir);
}

bool folderWritable(const QString& dataDir, const QStringList& files) {
    if (!canWrite(dataDir)) return false;
    const QDir dir(dataDir);
    for (const QString& name : files) {
        const QString path = dir.filePath(name);
        if (QFileInfo::exists(path) && !canWrite(path)) return false;
    }
    return true;
}

// ---- FolderLock ---------------------------------------------------------------------------

FolderLock::FolderLock(QString dataDir) : m_dir(std::move(dataDir)) {}

FolderLock::~FolderLock() { release(); }

QString FolderLock::fileName() { return QStringLiteral("ckgl.lck"); }

bool FolderLock::openFile(bool forWriting) {
    if (m_fd >= 0 && (m_writable || !forWriting)) return true;
    const QByteArray path = QFile::encodeName(QDir(m_dir).filePath(fileName()));
    // Readable and writable by whoever may write the data files (the umask decides).
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    bool writable = fd >= 0;
    if (fd < 0 && !forWriting) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (m_fd >= 0) ::close(m_fd);  // a read-only handle that held nothing alone
    m_fd = fd;
    m_writable = writable;
    return true;
}

FolderLock::Outcome FolderLock::lock(bool exclusive) {
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    // A lock of the open file (not of the process), so that closing another handle of the file
    // keeps it and two objects of one process conflict.
    if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) return Outcome::Taken;
    if (errno == EAGAIN || errno == EACCES) return Outcome::Conflict;
    if (errno == EINVAL) {  // no locks of open files here: whole-file locks instead
        if (::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return Outcome::Taken;
        if (errno == EWOULDBLOCK) return Outcome::Conflict;
    }
    throw systemError(QStringLiteral("无法锁定数据文件夹: "));
}

bool FolderLock::share() {
    if (m_mode == Mode::Shared) return true;
    if (!openFile(false)) {
        if (errno == ENOENT || errno == EACCES || errno == EROFS || errno == EPERM) {
            // No lock file and none can be made: the folder cannot be written, so no running
            // copy replaces files in it.
            m_mode = Mode::Shared;
            return true;
        }
        throw systemError(QStringLiteral("无法打开数据文件夹的锁文件: "));
    }
    if (lock(false) == Outcome::Conflict) {
        if (m_mode == Mode::None) release();
        return false;
    }
    m_mode = Mode::Shared;
    return true;
}

bool FolderLock::takeAlone() {
    if (m_mode == Mode::Alone) return true;
    if (!folderWritable(m_dir)) throw DbError(folderNotWritableReason(m_dir), SQLITE_READONLY);
    if (m_fd >= 0 && !m_writable && m_mode == Mode::Shared) {
        // Shared through a read-only handle: the folder became writable meanwhile. The handle
        // is given up for a writable one.
        release();
    }
    if (!openFile(true)) throw systemError(QStringLiteral("无法打开数据文件夹的锁文件: "));
    if (lock(true) == Outcome::Conflict) {
        if (m_mode == Mode::None) release();
        return false;  // a shared hold stays as it was
    }
    m_mode = Mode::Alone;
    return true;
}

void FolderLock::release() {
    if (m_fd >= 0) ::close(m_fd);  // ends the lock of this open file
    m_fd = -1;
    m_writable = false;
    m_mode = Mode::None;
}

// ---- FolderUse ----------------------------------------------------------------------------

namespace {

struct Pin {
    QByteArray path;
    dev_t dev;
    ino_t ino;
};

struct Use {
    QString dir;
    std::unique_ptr<FolderLock> lock;
    bool entered = false;
    int alone = 0;
    bool replaced = false;
    QStringList files;
    QVector<Pin> pins;

    void pinFiles() {
        pins.clear();
        const QDir d(dir);
        for (const QString& name : files) {
            Pin p{QFile::encodeName(d.filePath(name)), 0, 0};
            struct stat st {};
            if (::stat(p.path.constData(), &st) != 0) continue;
            p.dev = st.st_dev;
            p.ino = st.st_ino;
            pins.append(p);
        }
    }
    bool pinsHold() const {
        for (const Pin& p : pins) {
            struct stat st {};
            if (::stat(p.path.constData(), &st) != 0 || st.st_dev != p.dev || st.st_ino != p.ino) return false;
        }
        return true;
    }
};

std::map<QString, Use>& uses() {
    static std::map<QString, Use> u;
    return u;
}

FolderUse::ReplacedHandler& replacedHandler() {
    static FolderUse::ReplacedHandler h;
    return h;
}

void dropIfUnused(const QString& key) {
    auto it = uses().find(key);
    if (it != uses().end() && !it->second.entered && it->second.alone == 0) uses().erase(it);
}

// The folder's use with its lock taken shared or alone; null, holding nothing new, when another
// running copy holds the lock against it.
Use* lockedUse(const QString& key, const QString& dataDir, bool alone) {
    Use& u = uses()[key];
    if (!u.lock) {
        u.dir = dataDir;
        u.lock = std::make_unique<FolderLock>(dataDir);
    }
    bool ok = false;
    try {
        ok = alone ? u.lock->takeAlone() : u.lock->share();
    } catch (...) {
        dropIfUnused(key);
        throw;
    }
    if (ok) return &u;
    dropIfUnused(key);
    return nullptr;
}

}  // namespace

bool FolderUse::enter(const QString& dataDir, const QStringList& files) {
    const QString key = canonicalPath(dataDir);
    auto it = uses().find(key);
    // An operation of this copy holds it alone meanwhile: the shared hold follows it.
    Use* use = it != uses().end() && it->second.alone > 0 ? &it->second : lockedUse(key, dataDir, false);
    if (!use) return false;
    Use& u = *use;
    u.entered = true;
    u.replaced = false;
    u.files = files;
    u.pinFiles();
    return true;
}

void FolderUse::leave(const QString& dataDir) {
    const QString key = canonicalPath(dataDir);
    auto it = uses().find(key);
    if (it == uses().end()) return;
    it->second.entered = false;
    it->second.pins.clear();
    if (it->second.alone == 0) {
        it->second.lock->release();
        uses().erase(it);
    }
}

bool FolderUse::entered(const QString& dataDir) {
    auto it = uses().find(canonicalPath(dataDir));
    return it != uses().end() && it->second.entered;
}

void FolderUse::setReplacedHandler(ReplacedHandler handler) { replacedHandler() = std::move(handler); }

void FolderUse::checkWrite(const QString& canonicalFile) {
    if (uses().empty()) return;
    const int slash = canonicalFile.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return;
    auto it = uses().find(slash == 0 ? QStringLiteral("/") : canonicalFile.left(slash));
    if (it == uses().end() || !it->second.entered || it->second.alone > 0) return;
    if (!it->second.replaced && it->second.pinsHold()) return;
    const bool first = !it->second.replaced;
    it->second.replaced = true;
    const QString dir = it->second.dir;
    if (first && replacedHandler()) replacedHandler()(dir);
    throw DbError(folderInUseReason(), SQLITE_READONLY_DBMOVED);
}

FolderUse::Alone::Alone(const QString& dataDir) : m_key(canonicalPath(dataDir)) {
    auto it = uses().find(m_key);
    Use* u = it != uses().end() && it->second.alone > 0 ? &it->second : lockedUse(m_key, dataDir, true);
    if (!u) throw DbError(folderInUseReason(), SQLITE_BUSY);
    ++u->alone;
}

FolderUse::Alone::~Alone() {
    auto it = uses().find(m_key);
    if (it == uses().end() || --it->second.alone > 0) return;
    if (!it->second.entered) {
        it->second.lock->release();
        uses().erase(it);
        return;
    }
    // Back to the copy's shared hold; the files this copy put in place are its own.
    try {
        it->second.lock->share();
    } catch (...) {
    }
    if (!it->second.replaced) it->second.pinFiles();
}

}  // namespace db
