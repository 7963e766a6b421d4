#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace zelvor {

// A single-byte character set for a device that prints bytes as they come (a dot-matrix
// printer, a raw queue). Every character it cannot carry becomes one "?", so that a missing
// character shows on paper and each one shows the same way.
class CodePage {
public:
    // By its usual name: ISO-8859-1, IBM437, IBM850, windows-1252, ISO-8859-15, ...
    explicit CodePage(QString name);

    QString name() const { return m_name; }
    // Known, and one byte to a character.
    bool isValid() const { return m_valid; }
    QByteArray encode(const QString& text);

    static constexpr char kReplacement = '?';

private:
    char byteFor(char32_t character);

    QString m_name;
    bool m_valid = false;
    QHash<char32_t, char> m_bytes; // what each character seen so far became
};

// A line printer's text: each line ended by CR LF, in the code page, or in UTF-8 without one.
QByteArray printerLines(const QStringList& lines, CodePage* codePage);

} // namespace zelvor
