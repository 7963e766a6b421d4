#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zelvor {

// SHA-256, run again and again over one kept buffer: the journal's rows are hashed by the thousand.
class Sha256 {
public:
    Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // The digest of text's UTF-8 as 64 lower-case hexadecimal digits.
    QString hex(QStringView text);

private:
    QByteArray m_bytes;
};

} // namespace zelvor
