/*
 * Hashes an operator's password for storage and checks an entered one against the stored text.
 * Both directions go through derive with the same trimmed input, so a change to one side alone
 * would make stored passwords fail.
 */
#include "db/Password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QStringList>

namespace db {

namespace {

constexpr int kIterations = 20000;

QByteArray derive(const QString& text, const QByteArray& salt, int iterations) {
    const QByteArray in = text.toUtf8();
    QByteArray out(32, '\0');
    PKCS5_PBKDF2_HMAC(in.constData(), in.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                      salt.size(), iterations, EVP_sha256(), out.size(),
                      reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

}  // namespace

QString PwdScramble(const QString& loginName, const QString& password) {
    QByteArray salt(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt.size());
    const QByteArray hash = derive(loginName.trimmed() + password.trimmed(), salt, kIterations);
    // Base64 does not use the dollar sign, so PwdCheck can split the text into exactly four parts.
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool PwdCheck(const QString& stored, const QString& loginName, const QString& password) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2")) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count comes from the stored text, so raising kIterations leaves older hashes valid. The
    // upper bound limits the time one check can take.
    if (!ok || iterations <= 0 || iterations > 10000000) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray want = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray got = derive(loginName.trimmed() + password.trimmed(), salt, iterations);
    // CRYPTO_memcmp needs equal lengths, hence the size test first; its running time does not
    // depend on where the bytes differ.
    return want.size() == got.size() && CRYPTO_memcmp(want.constData(), got.constData(), got.size()) == 0;
}

}  // namespace db
