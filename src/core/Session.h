#pragma once
#include <QDate>
#include <QString>

// Program-wide session values fixed by the login, and the picker results of the selection
// dialogs. They live until the program ends.
namespace session {

inline QString LoginUser;
inline QString LoginCzyId;
inline QString LoginCzyXm;
inline QDate LoginYwrq;
inline int CountYear = 0;
inline short OpenYearFlag = 0;
inline QString DbFileName = QStringLiteral("qh_ckgl.mdb");
inline short QybzFlag = 0;
inline short JeDecimals = 0;
inline short SlDecimals = 0;

inline int XzDwId = 0;
inline QString XzDwmc;
inline int XzBmId = 0;
inline QString XzBmmc;
inline QString XzSpId;
inline QString XzSpmc;
inline QString XzSpbh;
inline QString XzSpdw;
inline QString XzGgxh;
inline double XzYsrkj = 0;
inline double XzYsckj = 0;
inline QString XzLbKey;
inline QString XzLbmc;

// Puts every value back to its state before the login (tests, a new login).
void reset();

// The program's own folder (the executable's), overridable for tests.
QString programDir();
void setProgramDir(const QString& dir);
// programDir() + "/data".
QString dataDir();
// Path of the session's year database (DbFileName in the data folder) and of Account.mdb.
QString yearDbPath();
QString accountDbPath();
// The year database and Account.mdb as the db layer opens them: the file path; the key is
// db::dbPassword(). No connection string is ever built.
inline QString GetDbConnStr() { return yearDbPath(); }
inline QString GetAccountConnStr() { return accountDbPath(); }

// Reads DbPassword from the settings file beside the program. When the file or the value is
// missing, writes the default value and makes the file owner-only. An empty value stays empty
// (no data file is then opened).
void loadInstallationSettings();
QString settingsFilePath();

}  // namespace session
