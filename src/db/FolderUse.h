#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The use of a data folder by the running copies of the program. Every running copy that is
// logged in shares an advisory lock on a file in the data folder; an operation that replaces
// the folder's files (year-end close, reopen, restore, data initialisation, and the recovery of
// one that ended midway) takes it alone, so that it goes on only while no other running copy
// uses the folder. The lock file stays in the folder; it holds no data. A folder reached through
// a link or another path is the same folder (the lock is on the file, not on a name).
namespace db {

// The reason given while another running copy uses the folder, and for a write of a copy whose
// database file was replaced under it.
QString folderInUseReason();
// The reason given for a data folder that cannot be written (names the folder).
QString folderNotWritableReason(const QString& dataDir);
// Whether the folder and those of the files that exist can be written by this process.
bool folderWritable(const QString& dataDir, const QStringList& files = {});
// Whether this process can write the file or folder.
bool canWrite(const QString& path);
// A file or folder as a message names it: absolute, clean, with the system's separators.
QString shownPath(const QString& path);

// One advisory lock on the data folder's lock file. Each object locks on its own (two objects
// of one process conflict as two running copies do). Never waits.
class FolderLock {
public:
    explicit FolderLock(QString dataDir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The lock file's name in the data folder.
    static QString fileName();

    // Shares the folder (also from alone back to shared). False while another holder has it
    // alone. Where the lock file can neither be created nor opened (a folder that cannot be
    // written), true without a lock: no running copy can replace files there.
    bool share();
    // Takes the folder alone (also from shared). False while another holder shares it or has it
    // alone. Throws DbError when the folder cannot be written or the lock cannot be taken.
    bool takeAlone();
    void release();
    bool shared() const { return m_mode == Mode::Shared; }
    bool alone() const { return m_mode == Mode::Alone; }

private:
    enum class Mode { None, Shared, Alone };
    enum class Outcome { Taken, Conflict };
    bool openFile(bool forWriting);
    Outcome lock(bool exclusive);

    QString m_dir;
    int m_fd = -1;
    bool m_writable = false;
    Mode m_mode = Mode::None;
};

// This running copy's use of its data folders, keyed by the folder's canonical path.
class FolderUse {
public:
    // At login: shares the folder with the other running copies and notes which files `files`
    // (names in the folder; those that exist) are as they are now. False, holding nothing,
    // while another running copy has the folder alone. Entering again notes the files anew.
    static bool enter(const QString& dataDir, const QStringList& files);
    // At logout and before a new login: the folder is no longer used.
    static void leave(const QString& dataDir);
    static bool entered(const QString& dataDir);

    // Called once per entered folder when a write finds one of its noted files replaced or
    // removed (by another running copy); from then on every write into the folder fails.
    using ReplacedHandler = std::function<void(const QString& dataDir)>;
    static void setReplacedHandler(ReplacedHandler handler);

    // Before a write on a database file (its canonical path): throws DbError with
    // folderInUseReason() when the file lies in an entered folder whose noted files were
    // replaced since it was entered. Cheap (a few stat calls; nothing when no folder is entered).
    static void checkWrite(const QString& canonicalFile);

    // The folder alone for an operation that replaces its files, while the object lives: the
    // copy's shared hold is turned into the alone one and back, or the folder is taken for the
    // operation alone. Nested objects on one folder share the hold. The operation's own
    // replacements do not count as replaced under this copy.
    class Alone {
    public:
        // Throws DbError with folderInUseReason() while another running copy uses the folder,
        // with folderNotWritableReason() when it cannot be written, or with the lock's failure.
        explicit Alone(const QString& dataDir);
        ~Alone();
        Alone(const Alone&) = delete;
        Alone& operator=(const Alone&) = delete;

    private:
        QString m_key;
    };
};

}  // namespace db
