#pragma once
#include <QString>

namespace admin {

// What the recovery of a year operation found.
enum class YearRecovery {
    Nothing,        // no close or reopen had ended midway
    RolledBack,     // one had not committed: its files were put back
    RolledForward,  // one had committed: its leftovers were removed
    Busy,           // another running copy uses the folder or holds Account.mdb: left for later
};

// Brings the data folder to a whole state after a year-end close or reopen that ended midway
// (a killed process, a power cut): the whole old state when its CountInfo change had not
// been committed, else the whole new one, without its temporary files. Called at start-up
// before any database is opened and at the start of each year operation. Cheap when there is
// nothing to do (no database is opened). Throws db::DbError when the folder cannot be mended.
YearRecovery recoverYearOperation(const QString& dataDir);

}  // namespace admin
