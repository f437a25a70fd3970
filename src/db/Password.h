#pragma once
#include <QString>

// Stored form of an operator's password: a salted PBKDF2-HMAC-SHA256 hash of the trimmed login
// name followed by the trimmed password, "pbkdf2$<iterations>$<salt>$<hash>".
namespace db {

QString PwdScramble(const QString& loginName, const QString& password);
// Recomputes the hash with the stored salt and iterations and compares.
bool PwdCheck(const QString& stored, const QString& loginName, const QString& password);

}  // namespace db
