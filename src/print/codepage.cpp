#include "print/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace zelvor {

CodePage::CodePage(QString name) : m_name(std::move(name))
{
    QStringEncoder encoder(m_name.toLatin1().constData());
    m_valid = encoder.isValid() && QByteArray(encoder.encode(QStringLiteral("A"))).size() == 1;
}

QByteArray CodePage::encode(const QString& text)
{
    QByteArray bytes;
    // Composed first, so that a letter typed with a separate accent is still one character.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    bytes.reserve(composed.size());
    for (const char32_t character : composed.toUcs4())
        bytes += byteFor(character);
    return bytes;
}

// A character is carried when it becomes one byte that reads back as the same character;
// this also refuses the look-alike fallbacks some character sets offer.
char CodePage::byteFor(char32_t character)
{
    const auto known = m_bytes.constFind(character);
    if (known != m_bytes.cend())
        return *known;
    char byte = kReplacement;
    if (m_valid) {
        const QString text = QString::fromUcs4(&character, 1);
        QStringEncoder encoder(m_name.toLatin1().constData());
        const QByteArray encoded = encoder.encode(text);
        QStringDecoder decoder(m_name.toLatin1().constData());
        if (encoded.size() == 1 && QString(decoder.decode(encoded)) == text)
            byte = encoded.at(0);
    }
    m_bytes.insert(character, byte);
    return byte;
}

QByteArray printerLines(const QStringList& lines, CodePage* codePage)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += codePage ? codePage->encode(line) : line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace zelvor
