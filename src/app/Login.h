#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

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

// The settings the session copies from xtglb: 0, 4 and 2 when the row is missing or the file
// cannot be read; a column without a value gives 0.
struct SystemSettings {
    short qybz = 0;
    short jews = 4;
    short xsws = 2;
};
SystemSettings readSystemSettings(const QString& yearDbPath);

struct LoginOutcome {
    enum class Failure { None, Credentials, Date };
    bool ok = false;
    Failure failure = Failure::None;
    QString message;  // the message the window shows on failure
};
// Checks name and password on Account.mdb in the data folder, chooses the year for the date,
// reads the settings of the chosen year database and sets the session values. On a refused date
// the operator values are already set.
LoginOutcome performLogin(const QString& name, const QString& password, const QDate& date);

}  // namespace app
