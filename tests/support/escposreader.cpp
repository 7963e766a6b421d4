/*
 * Goes through the bytes once, gathering text until a newline or a command ends it, and adds
 * entries in the order the bytes came.
 */
#include "support/escposreader.h"

#include <QStringDecoder>

namespace zelvor::test {

namespace {

struct Command {
    char lead;
    char letter;
    const char* name;
    int arguments;
};

// The last figure is how many bytes after the letter belong to the command; a wrong one would make
// arguments read as text or stray bytes.
const Command kCommands[] = {
    {0x1B, '@', "ESC @", 0}, {0x1B, 't', "ESC t", 1}, {0x1B, '!', "ESC !", 1},
    {0x1B, 'p', "ESC p", 3}, {0x1D, 'V', "GS V", 2},
};

} // namespace

QStringList readEscpos(const QByteArray& bytes, const QString& codePage)
{
    QStringList read;
    QByteArray text;
    QStringDecoder decoder(codePage.toLatin1().constData());
    auto endText = [&] {
        read << QString(decoder.decode(text));
        text.clear();
    };
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char byte = bytes.at(at);
        if (byte == '\n') {
            // Done even with no text gathered, so an empty line gives an empty entry.
            endText();
            continue;
        }
        // Where char is signed, bytes from 0x80 up are negative; they are code page characters, so
        // they count as text.
        if (byte >= 0x20 || byte < 0) {
            text += byte;
            continue;
        }
        if (!text.isEmpty())
            endText(); // a command inside a line of text
        const Command* found = nullptr;
        for (const Command& command : kCommands)
            if (command.lead == byte && at + 1 < bytes.size() && bytes.at(at + 1) == command.letter)
                found = &command;
        if (!found) {
            // Takes only this byte: an unknown 0x1B 'x' gives "0x1b", and the x starts the next
            // text.
            read << QStringLiteral("0x%1").arg(int(byte), 2, 16, QLatin1Char('0'));
            continue;
        }
        QString entry = QLatin1String(found->name);
        at += 1;
        for (int argument = 0; argument < found->arguments && at + 1 < bytes.size(); ++argument)
            entry += QLatin1Char(' ') + QString::number(quint8(bytes.at(++at)));
        read << entry;
    }
    if (!text.isEmpty())
        read << QStringLiteral("(unended) ") + QString(decoder.decode(text));
    return read;
}

} // namespace zelvor::test
