/*
 * Hashes text with libsodium and spells the digest out as hexadecimal digits.
 */
#include "store/sha256.h"

#include "store/utf8.h"

#include <sodium.h>
#include <stdexcept>

namespace zelvor {

Sha256::Sha256()
{
    // libsodium returns 1 when it was already started, so a second Sha256 is no failure.
    if (sodium_init() < 0)
        throw std::runtime_error("the crypto library cannot start");
}

QString Sha256::hex(QStringView text)
{
    writeUtf8(m_bytes, text);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(m_bytes.constData()),
                       static_cast<unsigned long long>(m_bytes.size()));
    QString hex(2 * qsizetype(sizeof digest), Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(sizeof digest); ++i) {
        // High half first: byte 0xaf gives 'a', then 'f'.
        hex[2 * i] = QLatin1Char("0123456789abcdef"[digest[i] >> 4]);
        hex[2 * i + 1] = QLatin1Char("0123456789abcdef"[digest[i] & 0xf]);
    }
    return hex;
}

} // namespace zelvor
