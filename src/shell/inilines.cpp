/*
 * Splits an ini file into numbered lines that know their section, and checks and decodes the
 * values on them. scanIni makes the list and lastValue picks a line from it; the value, still as
 * written, has to pass valueProblem before unquoted, which counts on the closing quote being
 * there. Problems come back as results, not exceptions: no lines, a null pointer or a text.
 */
#include "shell/inilines.h"

#include <QFile>
#include <QStringDecoder>

namespace zelvor {

QList<IniLine> scanIni(const QString& path)
{
    QList<IniLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    QString section;
    int number = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        IniLine line;
        // Blank and comment lines count too, so the numbers, from 1, match those of a text editor.
        line.number = ++number;
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            line.section = section;
        } else if (trimmed.startsWith(QLatin1Char('['))) {
            line.kind = IniLine::Kind::Header;
            line.header = trimmed;
            // "[server]" and "[server" both give server. General becomes the empty name, the same
            // as for lines before the first header.
            section = trimmed.endsWith(QLatin1Char(']')) ? trimmed.mid(1, trimmed.size() - 2) : trimmed.mid(1);
            if (section == QLatin1String("General"))
                section.clear();
            line.section = section;
        } else if (const qsizetype equals = raw.indexOf(QLatin1Char('=')); equals > 0) {
            line.kind = IniLine::Kind::Value;
            line.section = section;
            line.key = raw.left(equals).trimmed();
            // Taken from the untrimmed line, so spaces and the carriage return of a CRLF file stay
            // in; valueProblem and unquoted trim them.
            line.value = raw.mid(equals + 1);
        } else {
            line.kind = IniLine::Kind::Unreadable;
            line.section = section;
        }
        lines << line;
    }
    return lines;
}

// When a key is repeated in a section, the last one wins. The result points into lines, or is
// null, so the list must outlive it unchanged.
const IniLine* lastValue(const QList<IniLine>& lines, const QString& section, const QString& key)
{
    const IniLine* found = nullptr;
    for (const IniLine& line : lines) {
        if (line.kind == IniLine::Kind::Value && line.section == section && line.key == key)
            found = &line;
    }
    return found;
}

QString valueProblem(const QString& written, bool strict)
{
    const QString value = written.trimmed();
    const bool quoted = value.startsWith(QLatin1Char('"'));
    for (qsizetype i = quoted ? 1 : 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\')) {
            const QChar next = i + 1 < value.size() ? value.at(i + 1) : QChar();
            if (next == QLatin1Char('x') && i + 2 < value.size() && isxdigit(value.at(i + 2).toLatin1())) {
                ++i;
                continue;
            }
            if (strict && (next.isNull() || !QStringLiteral("\"\\abfnrtv").contains(next)))
                return QStringLiteral("holds a backslash that is neither \\\\ nor \\\"");
            // Steps over the escaped character, so that in "a\"b" the inner quote is not taken for
            // the closing one.
            ++i;
        } else if (c == QLatin1Char('"')) {
            if (!quoted)
                return QStringLiteral("holds a double quote outside double quotes");
            if (!value.mid(i + 1).trimmed().isEmpty())
                return QStringLiteral("goes on after its closing double quote");
            return {};
        } else if (strict && !quoted && c == QLatin1Char(',')) {
            return QStringLiteral("holds a comma outside double quotes");
        } else if (strict && !quoted && c == QLatin1Char(';')) {
            return QStringLiteral("holds a semicolon outside double quotes");
        }
    }
    return quoted ? QStringLiteral("has no closing double quote") : QString();
}

QString unquoted(const QString& written)
{
    QString value = written.trimmed();
    if (!value.startsWith(QLatin1Char('"')))
        return value;
    // For "ab" the last quote is at 3, so mid(1, 2) leaves ab.
    value = value.mid(1, value.lastIndexOf(QLatin1Char('"')) - 1);
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
            ++i;
        plain += value.at(i);
    }
    return plain;
}

} // namespace zelvor
