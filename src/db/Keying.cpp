/*
 * Keys sqlcipher connections with a raw key derived here, so that opening the same file again
 * skips the slow derivation. applyKey finds the salt, looks up or derives the key and hands both
 * to sqlcipher. This rests on a one-time probe of the linked library; when the probe fails, the
 * passphrase itself is passed on and sqlcipher derives for each connection. The key cache and the
 * derivation counter are shared by the whole process. A caller keys the connection first, then
 * sets a page size from pageSizesOf, then reads.
 */
#include "db/Keying.h"

#include <sqlcipher/sqlite3.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <cstdlib>

#include "db/DbError.h"

namespace db::keying {

namespace {

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;

// Counts the derivations applyKey makes or leaves to sqlcipher; the probe's own are not counted.
int g_derivations = 0;

// Derived keys by salt followed by passphrase.
QHash<QByteArray, QByteArray>& derived() {
    static QHash<QByteArray, QByteArray> keys;
    return keys;
}

QByteArray pbkdf2(const QByteArray& pass, const QByteArray& salt, int iterations) {
    QByteArray key(kKeySize, '\0');
    PKCS5_PBKDF2_HMAC(pass.constData(), int(pass.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                      iterations, EVP_sha1(), kKeySize, reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

// The raw key form "x'<key><salt>'", which sqlcipher takes without deriving.
QByteArray rawKey(const QByteArray& key, const QByteArray& salt) {
    return "x'" + key.toHex() + salt.toHex() + "'";
}

// Empty when the file is missing, unreadable or shorter than 16 bytes; applyKey then treats it as
// a file without a salt.
QByteArray saltOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray salt = f.read(kSaltSize);
    return salt.size() == kSaltSize ? salt : QByteArray();
}

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The iteration count with which a key derived here opens a file that sqlcipher keyed with a
// passphrase; 0 when it does not (the library derives otherwise), and then every connection is
// keyed with the passphrase itself. Checked once on a throw-away file with a single iteration.
int probeIterations() {
    const QString path = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("ckgl-keyprobe-%1.db")
                                           .arg(QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray file = QFile::encodeName(path);
    const QByteArray pass("probe");
    int iterations = 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK &&
        sqlite3_key(db, pass.constData(), int(pass.size())) == SQLITE_OK) {
        auto first = [](void* out, int n, char** values, char**) {
            if (n > 0 && values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        };
        // The library's default count is read before it is lowered to 1 for the probe file, so the
        // value returned is the one that ordinary files need.
        sqlite3_exec(db, "PRAGMA kdf_iter", first, &iterations, nullptr);
        if (!run(db, "PRAGMA kdf_iter = 1; CREATE TABLE probe (a)")) iterations = 0;
    }
    sqlite3_close(db);
    db = nullptr;
    if (iterations > 0) {
        const QByteArray salt = saltOf(path);
        // The single iteration matches the setting under which the probe file was created. A wrong
        // key shows up at the SELECT, the first read of an encrypted page, not at sqlite3_key.
        const QByteArray key = rawKey(pbkdf2(pass, salt, 1), salt);
        const bool opens =
            !salt.isEmpty() &&
            sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK &&
            run(db, "SELECT count(*) FROM probe");
        if (!opens) iterations = 0;
        sqlite3_close(db);
    }
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    return iterations;
}

int iterations() {
    static const int n = probeIterations();
    return n;
}

}  // namespace

void applyKey(sqlite3* db, const QString& path, const QString& passphrase,
              const QString& saltFrom) {
    if (passphrase.isEmpty())
        throw DbError(QStringLiteral("数据库密码为空，不能打开或创建数据文件"), SQLITE_AUTH);
    const QByteArray pass = passphrase.toUtf8();
    const int n = iterations();
    int rc;
    // Without the raw key, saltFrom has no effect and sqlcipher picks the salt of a new file
    // itself.
    if (n == 0) {
        ++g_derivations;
        rc = sqlite3_key(db, pass.constData(), int(pass.size()));
    } else {
        QByteArray salt = saltOf(path);
        if (salt.isEmpty() && !saltFrom.isEmpty()) salt = saltOf(saltFrom);
        if (salt.isEmpty()) {  // a new file: sqlcipher writes this salt with the first page
            salt.resize(kSaltSize);
            RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltSize);
        }
        auto& keys = derived();
        // The salt is 16 bytes long, so two different pairs of salt and passphrase cannot run
        // together into the same cache key.
        auto it = keys.constFind(salt + pass);
        if (it == keys.constEnd()) {
            ++g_derivations;
            it = keys.insert(salt + pass, pbkdf2(pass, salt, n));
        }
        const QByteArray key = rawKey(*it, salt);
        rc = sqlite3_key(db, key.constData(), int(key.size()));
    }
    if (rc != SQLITE_OK) throw engineFailure(db, rc, path);
}

QVector<int> pageSizesOf(const QString& path) {
    const qint64 length = QFileInfo(path).size();  // 0 when missing
    if (length == 0) return {kPageSize};
    // A database file is a whole number of pages: 5120 bytes leave 1024 over after one page of
    // 4096, so the old size remains; 8192 bytes fit both sizes and the caller has to try them.
    if (length % kPageSize != 0) return {kOldPageSize};
    return {kPageSize, kOldPageSize};
}

void setPageSize(sqlite3* db, const char* schema, int size) {
    const QByteArray sql = QByteArray("PRAGMA \"") + schema + "\".cipher_page_size = " + QByteArray::number(size);
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw engineFailure(db, sqlite3_extended_errcode(db));
}

int derivationCount() { return g_derivations; }

void forget() { derived().clear(); }

}  // namespace db::keying
