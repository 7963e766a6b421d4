/*
 * Builds JSON by appending to one growing string. Each text, whether an object's name, its value
 * or a cell of a row, goes through appendJsonString, which copies runs of plain characters whole
 * and passes only the exceptions to appendEscaped. A JsonObjectWriter sorts and quotes its names
 * once, so each later object only has to fetch its values in that order.
 */
#include "store/jsontext.h"

#include <algorithm>
#include <numeric>

namespace zelvor {

namespace {

QChar hexDigit(uint digit)
{
    return QLatin1Char(digit < 10 ? char('0' + digit) : char('a' + digit - 10));
}

// Takes one UTF-16 unit; without a short letter it becomes four hex digits, highest first, so 0x1f
// gives 0, 0, 1, f.
void appendEscaped(QString& out, char16_t u)
{
    out += QLatin1Char('\\');
    switch (u) {
    case u'"':
    case u'\\':
        out += QChar(u);
        return;
    case u'\b':
        out += QLatin1Char('b');
        return;
    case u'\f':
        out += QLatin1Char('f');
        return;
    case u'\n':
        out += QLatin1Char('n');
        return;
    case u'\r':
        out += QLatin1Char('r');
        return;
    case u'\t':
        out += QLatin1Char('t');
        return;
    default:
        out += QLatin1Char('u');
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hexDigit((u >> shift) & 0xf);
    }
}

} // namespace

void appendJsonString(QString& out, QStringView text)
{
    out += QLatin1Char('"');
    const qsizetype size = text.size();
    qsizetype plainFrom = 0; // the characters from here on are written as they are, in one piece
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text.at(i).unicode();
        const bool plain = u >= 0x20 && u != u'"' && u != u'\\' && !QChar::isSurrogate(u);
        if (plain)
            continue;
        // A whole pair stays in the current run: plainFrom does not move, and the low half is
        // skipped, else it would be escaped as a lone one.
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        // For a"b this copies a, the quote is escaped, and plainFrom becomes 2, leaving b for the
        // copy after the loop.
        out += text.mid(plainFrom, i - plainFrom);
        // A control character, a quote or backslash, or a lone surrogate (no character UTF-8 can carry).
        appendEscaped(out, u);
        plainFrom = i + 1;
    }
    out += text.mid(plainFrom);
    out += QLatin1Char('"');
}

JsonObjectWriter::JsonObjectWriter(const QStringList& names) : m_order(names.size())
{
    // Positions are sorted, not the names: b, a gives m_order 1, 0, so text() called with x, y
    // writes a with y and b with x.
    std::iota(m_order.begin(), m_order.end(), qsizetype(0));
    std::sort(m_order.begin(), m_order.end(), [&names](qsizetype a, qsizetype b) { return names.at(a) < names.at(b); });
    for (const qsizetype at : std::as_const(m_order)) {
        QString quoted;
        appendJsonString(quoted, names.at(at));
        m_quotedNames << quoted + QLatin1Char(':');
    }
}

// Needs a value for each name, as they are fetched by position.
QString JsonObjectWriter::text(const QStringList& values) const
{
    QString out;
    out.reserve(256);
    out += QLatin1Char('{');
    for (qsizetype i = 0; i < m_order.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += m_quotedNames.at(i);
        appendJsonString(out, values.at(m_order.at(i)));
    }
    out += QLatin1Char('}');
    return out;
}

namespace {

// The variant's type decides, not its content: a QString "12" stays quoted, a number 12 does not.
void appendJsonValue(QString& out, const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        appendJsonString(out, *static_cast<const QString*>(value.constData()));
    else
        out += QString::number(value.toLongLong());
}

} // namespace

QString jsonRowsText(const QVector<QVariantList>& rows)
{
    // One row of another size nests them all: 1 and 2, 3 give [[1],[2,3]]. No rows give [].
    const bool values = std::all_of(rows.cbegin(), rows.cend(), [](const QVariantList& row) { return row.size() == 1; });
    QString out;
    out.reserve(rows.size() * 24 + 2);
    out += QLatin1Char('[');
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += QLatin1Char(',');
        const QVariantList& row = rows.at(r);
        if (values) {
            appendJsonValue(out, row.at(0));
            continue;
        }
        out += QLatin1Char('[');
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += QLatin1Char(',');
            appendJsonValue(out, row.at(c));
        }
        out += QLatin1Char(']');
    }
    out += QLatin1Char(']');
    return out;
}

} // namespace zelvor
