/*
 * Takes write permission away from one folder and the files directly in it, and gives it back on
 * destruction. The constructor records each path's mode before changing it and, under the
 * superuser, changes identity last. The destructor takes the old identity back first, because the
 * restoring chmod calls need its rights, and then restores the modes, newest first.
 */
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "db/Connection.h"

namespace testenv {

namespace {

constexpr uid_t kOtherUser = 65534;

unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) {
    db::Connection::closeAllPools();
    const bool root = ::geteuid() == 0;
    m_uid = ::geteuid();
    m_gid = ::getegid();
    const auto change = [this](const QString& path, unsigned mode) {
        m_modes.append({path, modeOf(path)});
        ::chmod(QFile::encodeName(path).constData(), mode);
    };
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        change(dir.filePath(name), root ? 0444 : 0400);
    // The folder's own write bit governs creating, renaming and deleting files in it, whatever the
    // files' modes.
    change(dir.absolutePath(), root ? 0555 : 0500);
    if (root) {
        // The other user passes through the folders above to reach it.
        for (QString up = QFileInfo(dir.absolutePath()).path(); up != QLatin1String("/"); up = QFileInfo(up).path()) {
            const unsigned mode = modeOf(up);
            // Only the others' search bit is added: a 0700 folder becomes 0701, which can be
            // crossed but not listed.
            if ((mode & 0001) == 0) change(up, mode | 0001);
        }
        // Group and user both, so that the others' permissions apply.
        m_switchedUser = ::setegid(kOtherUser) == 0 && ::seteuid(kOtherUser) == 0;
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    db::Connection::closeAllPools();
    if (::geteuid() != m_uid) (void)::seteuid(m_uid);
    if (::getegid() != m_gid) (void)::setegid(m_gid);
    for (auto it = m_modes.crbegin(); it != m_modes.crend(); ++it)
        ::chmod(QFile::encodeName(it->first).constData(), it->second);
}

}  // namespace testenv
