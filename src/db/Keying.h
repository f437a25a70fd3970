#pragma once
#include <QString>
#include <QVector>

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

// The page size of every file this program writes: four times the engine's default, so that a
// read or a write decrypts, encrypts and authenticates a quarter as many pages. Files written
// at the default size (`kOldPageSize`) are read at theirs. The standard sqlcipher shell opens a
// file of ours with PRAGMA key = '<password>'; PRAGMA cipher_page_size = 4096;
constexpr int kPageSize = 4096;
constexpr int kOldPageSize = 1024;

// The page sizes the file may have, the likelier first: the new size alone for a missing or
// empty file, the old size alone where the file's length rules the new one out.
QVector<int> pageSizesOf(const QString& path);

// Sets the page size of the keyed database `schema` of the connection; before its first read.
void setPageSize(sqlite3* db, const char* schema, int size);

// Key derivations run so far in this process.
int derivationCount();
// Forgets the derived keys, as a new process starts without them.
void forget();

}  // namespace db::keying
