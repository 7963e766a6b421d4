#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace zelvor {

// SHA-256, run again and again: the crypto library uses the processor's own SHA instructions
// where it has them, several times quicker than Qt's hash for the journal's rows by the thousand.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // The digest of text's UTF-8 as 64 lower-case hexadecimal digits.
    QString hex(QStringView text);

private:
    EVP_MD_CTX* m_context;
    QByteArray m_bytes;
};

} // namespace zelvor
