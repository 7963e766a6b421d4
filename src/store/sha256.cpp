#include "store/sha256.h"

#include "store/utf8.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace zelvor {

Sha256::Sha256() : m_context(EVP_MD_CTX_new())
{
    if (!m_context)
        throw std::bad_alloc();
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

QString Sha256::hex(QStringView text)
{
    writeUtf8(m_bytes, text);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(m_context, m_bytes.constData(), size_t(m_bytes.size())) != 1 ||
        EVP_DigestFinal_ex(m_context, digest, &size) != 1)
        throw std::runtime_error("SHA-256 failed");
    QString hex(2 * qsizetype(size), Qt::Uninitialized);
    for (unsigned int i = 0; i < size; ++i) {
        hex[2 * i] = QLatin1Char("0123456789abcdef"[digest[i] >> 4]);
        hex[2 * i + 1] = QLatin1Char("0123456789abcdef"[digest[i] & 0xf]);
    }
    return hex;
}

} // namespace zelvor
