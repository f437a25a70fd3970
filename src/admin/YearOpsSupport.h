#pragma once
// Helpers shared by the year operations (not part of their interface).
#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <optional>

#include "admin/YearOps.h"
#include "admin/YearRecovery.h"
#include "db/Connection.h"
#include "db/FileSwap.h"
#include "db/FolderUse.h"

namespace admin::yearops {

// Runs the test hook, if any, for a step.
void step(const QString& name);

YearResult refused(const QString& message);
// The failure's message followed by its reason in one line.
YearResult failed(const QString& message, const QString& reason, bool endsProgram);
YearResult done(const QString& message);

// A close's or reopen's hold, taken before anything is changed: the data folder to itself (no
// other running copy uses it), then the write transaction on Account.mdb, held from the checks
// to the commit so that no other year operation or recovery runs meanwhile, with a run that
// ended midway finished or undone under it. Members end in reverse order: the lock first.
struct YearHold {
    std::optional<db::FolderUse::Alone> alone;
    std::optional<db::Connection> account;
    std::optional<db::Transaction> lock;

    // False with the reason while the folder cannot be had alone.
    bool takeFolder(const QString& dataDir, QString& reason);
    // Opens Account.mdb, begins the lock and recovers; throws db::DbError.
    void lockAccount(const QString& dataDir);
};

// What a close or reopen is about to do to the data folder. It is written to the data folder
// before the operation creates its first file and removed once the operation has finished or
// has been undone, so that a run that ended midway (a killed process, a power cut) is finished
// or undone by the next one. Every name is a plain file name in the data folder. The intent is
// written, read and removed only under a write transaction on Account.mdb, and the operation
// holds that transaction until it commits its CountInfo change: an intent found under the
// transaction belongs to a run that has ended.
struct Intent {
    QString operation;     // "close" or "reopen"
    qint64 countInfoRow = 0;  // rowid of the CountInfo row the operation changes
    int committedBz = 0;      // that row's bz and BakDataName once the operation has committed
    QString committedArchive;

    // The files put in place by rename, in the order they are done.
    using Replace = db::files::Swap;
    QVector<Replace> replaces;
    QStringList temps;  // further temporary files the operation may leave

    QByteArray toJson() const;
    // False for a record that is not whole (written when the process ended). Throws db::DbError
    // for a whole record naming anything but the year files and temporary files.
    bool fromJson(const QByteArray& json);
};

// The data folder's files of one close or reopen, under the caller's write transaction on
// Account.mdb.
class YearFiles {
public:
    YearFiles(QString dataDir, Intent intent);

    QString path(const QString& name) const;
    const Intent& intent() const { return m_intent; }

    // Writes the intent record (throws db::DbError; then nothing was written).
    void begin();
    // Keeps the old file of replaces[i] aside and renames the incoming file in its place. Where
    // the old file is locked by a connection of this process, `held` is a handle of it opened
    // before (it is copied through that handle when it cannot be linked).
    void install(int i, const db::files::HeldFile* held = nullptr);
    // Whether the CountInfo row shows the operation committed (read on the caller's connection).
    bool committed(db::Connection& account) const;
    // Back to the old files, or on to the new ones; then the temporary files and the intent are
    // removed. Either can be repeated after a failure or a kill midway. Throw db::DbError,
    // leaving the intent for the next run.
    void rollBack(bool removeRecord = true);  // false keeps the intent record
    void rollForward();

private:
    db::files::SwapFiles m_files;
    Intent m_intent;
};

// Finishes or undoes a close or reopen that ended midway, under the caller's write
// transaction on Account.mdb, which holds no change of its own (so that a journal left by the
// operation is removed safely); `report` logs what it did.
// Throws db::DbError.
YearRecovery recoverUnderLock(const QString& dataDir, db::Connection& account, bool report = true);

// Ends a close or reopen after its steps. Not committed, it puts the old files back under the
// write transaction `lock` the operation began on `account`; then it rolls that transaction
// back and, under a new one holding no change, settles what is left from what Account.mdb
// holds, as a later recovery would. `lock` is ended on return. Failures are added to reason.
struct Settled {
    bool committed = false;  // the operation took effect
    bool whole = false;      // the data folder holds the whole old or new state
};
Settled settle(const QString& dataDir, db::Connection& account, std::optional<db::Transaction>& lock,
               YearFiles& files, bool committed, QString& reason);


// The name of the intent record in the data folder.
QString intentFileName();

}  // namespace admin::yearops
