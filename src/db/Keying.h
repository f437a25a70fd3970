#pragma once
#include <QString>

struct sqlite3;

// Keys of new connections. Every file is keyed with the passphrase: its key is derived from the
// passphrase and the salt in the file's first 16 bytes, so the standard sqlcipher shell opens
// it with the database password. The derived key is kept per passphrase and salt, so a further
// connection to the file (or to a copy of it) is keyed without deriving it again.
namespace db::keying {

// Keys a freshly opened connection to the file (existing, or new and empty). A new file takes
// the salt of `saltFrom` when given (so one derived key opens both) or a fresh one. Throws
// DbError when the passphrase is empty.
void applyKey(sqlite3* db, const QString& path, const QString& passphrase,
              const QString& saltFrom = {});

// Key derivations run so far in this process.
int derivationCount();
// Forgets the derived keys, as a new process starts without them.
void forget();

}  // namespace db::keying
