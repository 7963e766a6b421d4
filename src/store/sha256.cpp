#include "store/sha256.h"

#include <QByteArray>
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

QString Sha256::hex(QByteArrayView data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(m_context, data.data(), size_t(data.size())) != 1 ||
        EVP_DigestFinal_ex(m_context, digest, &size) != 1)
        throw std::runtime_error("SHA-256 failed");
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(digest), int(size)).toHex());
}

} // namespace zelvor
