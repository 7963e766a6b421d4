/*
 * Turns rows into CSV bytes and CSV bytes back into records. Writing guards each field against
 * being run as a formula and then quotes it; reading undoes the two in reverse. The reader moves
 * one position through the text, and its record and field methods share that position, the line
 * count and the fault. A nonzero fault line stops the reading, and the records found before it
 * stay in the result.
 */
#include "shop/values/csv.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace zelvor {

namespace {

const QChar kGuard = QLatin1Char('\'');

// A spreadsheet takes a cell that begins with one of these for a formula, and runs it.
bool startsLikeAFormula(const QString& field)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !field.isEmpty() && starts.contains(field.front());
}

// Lets "-12.50" through unguarded, while "+5" and "-5+3" are not plain numbers and get the guard.
bool isPlainNumber(const QString& field)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(field).hasMatch();
}

// A text a spreadsheet would run is written with a leading ', which it shows as text; a number
// (a negative amount) stays a number.
QString guarded(const QString& field)
{
    return startsLikeAFormula(field) && !isPlainNumber(field) ? kGuard + field : field;
}

// The field as it was before guarded() wrote it.
QString unguarded(const QString& field)
{
    return field.size() > 1 && field.front() == kGuard && startsLikeAFormula(field.mid(1)) ? field.mid(1) : field;
}

QString quoted(const QString& field)
{
    const bool plain = !field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
                       && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r'));
    if (plain)
        return field;
    // Quotes inside are doubled so that the reader can tell them from the closing one: a "b" c is
    // written as "a ""b"" c".
    QString doubled = field;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray record(const QStringList& fields)
{
    QStringList cells;
    cells.reserve(fields.size());
    for (const QString& field : fields)
        cells << quoted(guarded(field));
    return cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

// Walks the text character by character, keeping count of the lines.
class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    CsvFile read()
    {
        while (m_at < m_text.size() && m_file.faultLine == 0)
            readRecord();
        return m_file;
    }

private:
    // Past the end this gives a null character, which matches no separator or quote. A NUL in the
    // text looks the same, so the end is tested with atEnd().
    QChar peek() const { return m_at < m_text.size() ? m_text.at(m_at) : QChar(); }
    bool atEnd() const { return m_at >= m_text.size(); }
    bool atLineEnd() const { return peek() == QLatin1Char('\n') || peek() == QLatin1Char('\r'); }

    // Takes \r\n, \n or a lone \r as one line end, so each counts as one line.
    void skipLineEnd()
    {
        if (peek() == QLatin1Char('\r'))
            ++m_at;
        if (peek() == QLatin1Char('\n'))
            ++m_at;
        ++m_line;
    }

    void fail(int line, const QString& fault)
    {
        m_file.faultLine = line;
        m_file.fault = fault;
    }

    // A field no text column can take whole: a NUL byte would cut it where it is stored.
    void checkField(const QString& field, int line, qsizetype number)
    {
        if (field.contains(QChar(0)))
            fail(line, QStringLiteral("field %1 holds a NUL byte, which no text may hold").arg(number));
        else if (field.size() > kLongestCsvField)
            fail(line, QStringLiteral("field %1 is longer than %2 characters").arg(number).arg(kLongestCsvField));
    }

    void readRecord()
    {
        CsvRecord found{.line = m_line, .fields = {}};
        for (;;) {
            // Kept before the field is read, since a quoted field may run over several lines and
            // its fault should name the first.
            const int line = m_line;
            found.fields << unguarded(peek() == QLatin1Char('"') ? quotedField() : plainField());
            // Checked only while there is no fault, so that the first one found is not
            // overwritten.
            if (m_file.faultLine == 0)
                checkField(found.fields.last(), line, found.fields.size());
            if (m_file.faultLine != 0)
                return;
            if (peek() != QLatin1Char(','))
                break;
            // After a comma another field is always read, even at the end of the text: "a," gives
            // two fields, the second empty.
            ++m_at;
        }
        if (!atEnd())
            skipLineEnd();
        // An empty line reads as one empty field and gives no record, but it has been counted, so
        // later line numbers still fit the file.
        const bool blank = found.fields.size() == 1 && found.fields.first().isEmpty();
        if (!blank)
            m_file.records << found;
    }

    QString plainField()
    {
        const qsizetype start = m_at;
        // Stops one character past the limit, which is enough for checkField to refuse the field
        // without walking the rest of a huge one.
        while (!atEnd() && peek() != QLatin1Char(',') && !atLineEnd() && m_at - start <= kLongestCsvField) {
            if (peek() == QLatin1Char('"')) {
                fail(m_line, QStringLiteral("a quote inside a field that does not begin with one"));
                return {};
            }
            ++m_at;
        }
        return m_text.mid(start, m_at - start);
    }

    QString quotedField()
    {
        const int opened = m_line;
        ++m_at;
        QString field;
        while (field.size() <= kLongestCsvField) {
            if (atEnd()) {
                fail(opened, QStringLiteral("a quote opened here is never closed"));
                return {};
            }
            // The character is taken before it is judged, so peek() sees the one after it: a
            // second quote means a literal quote, any other ends the field. In \r\n only the \n
            // counts the line.
            const QChar c = m_text.at(m_at++);
            if (c == QLatin1Char('"')) {
                if (peek() != QLatin1Char('"'))
                    break;
                ++m_at;
            } else if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && peek() != QLatin1Char('\n'))) {
                ++m_line;
            }
            field += c;
        }
        // A field that ran past the limit also ends the loop, without a closing quote; it is left
        // for checkField to report as too long.
        if (field.size() <= kLongestCsvField && !atEnd() && peek() != QLatin1Char(',') && !atLineEnd())
            fail(m_line, QStringLiteral("text after the closing quote of a field"));
        return field;
    }

    // Only a reference: the text must outlive the reader.
    const QString& m_text;
    qsizetype m_at = 0;
    int m_line = 1;
    CsvFile m_file;
};

} // namespace

QByteArray csvBytes(const QStringList& headings, const QVector<QStringList>& rows)
{
    QByteArray bytes = record(headings);
    for (const QStringList& row : rows)
        bytes += record(row);
    return bytes;
}

CsvFile readCsv(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens when the result becomes a QString, so hasError() can be asked only
    // after this.
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        CsvFile refused;
        refused.fault = QStringLiteral("the text is not UTF-8 (save the file as UTF-8 text)");
        // No byte of a multi-byte UTF-8 character equals \n, so splitting here cuts none in two,
        // and the first line that fails alone is where the fault lies.
        const QList<QByteArray> lines = bytes.split('\n');
        for (qsizetype i = 0; i < lines.size() && refused.faultLine == 0; ++i) {
            QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = line.decode(lines.at(i));
            if (line.hasError())
                refused.faultLine = int(i) + 1;
        }
        // A refusal needs a nonzero line, as zero means no fault.
        refused.faultLine = std::max(refused.faultLine, 1);
        return refused;
    }
    // A byte order mark left in front would become part of the first field and hide a quote that
    // opens it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return Reader(text).read();
}

} // namespace zelvor
