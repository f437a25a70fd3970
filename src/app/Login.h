#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/DefaultDecimals.h"

// The login's checks and the session it fixes, without the window.
namespace app {

// Login names of czyb in the table's order (id); the names read so far when a read fails.
QStringList operatorNames(const QString& accountDbPath);

struct OperatorRow {
    bool found = false;
    QString id;   // czyb.id as decimal text
    QVariant xm;  // the full name, NULL when the row has none
};
// The operator row whose login name equals the trimmed name and whose stored password matches
// the trimmed name followed by the trimmed password. Not found when Account.mdb cannot be read.
OperatorRow checkCredentials(const QString& accountDbPath, const QString& name,
                             const QString& password);

// The settings the session copies from xtglb: 0 and the default decimals when the row is missing
// or the file cannot be read; a column without a value gives 0.
struct SystemSettings {
    short qybz = 0;
    short jews = core::kDefaultAmountDecimals;
    short xsws = core::kDefaultQuantityDecimals;
};
SystemSettings readSystemSettings(const QString& yearDbPath);

// The message naming those of the data files (existing ones) that do not open with the
// database password (a wrong password or a damaged or empty file) or fail to open otherwise
// (with the reason); empty when each opens and holds tables.
QString dataFilesFault(const QStringList& paths);

struct LoginOutcome {
    enum class Failure {
        None,
        Credentials,
        Date,
        InUse,     // another running copy has the data folder alone (a year-end close, ...)
        YearFile,  // the chosen year database or archive does not open: a critical message
    };
    bool ok = false;
    Failure failure = Failure::None;
    QString message;  // the message the window shows on failure
    QString notice;   // shown after a login that succeeded (a data folder that cannot be written)
};
// Checks name and password on Account.mdb in the data folder, chooses the year for the date,
// checks that the chosen year database (an existing one) opens, reads its settings and sets the
// session values. From then on the session holds the data folder in use (db::FolderUse) with
// its files as they are now; a failed login holds nothing. On a refused date, a folder in use
// or a year file that does not open, the operator values are already set.
LoginOutcome performLogin(const QString& name, const QString& password, const QDate& date);

}  // namespace app
