/*
 * Packs rows of text into one byte buffer and finds single cells in it again. A row is its cell
 * count, then each cell's byte length and UTF-8 text; reading a cell walks over the ones before
 * it.
 */
#include "screens/common/packedrows.h"

namespace zelvor {

namespace {

// Seven bits a byte, the high bit set on all but the last.
void appendLength(QByteArray& bytes, qsizetype length)
{
    auto value = quint64(length);
    // 300 becomes the bytes AC 02: the low seven bits 2C with the high bit set, then 2.
    while (value >= 0x80) {
        bytes.append(char(0x80 | (value & 0x7F)));
        value >>= 7;
    }
    bytes.append(char(value));
}

qsizetype readLength(const QByteArray& bytes, qsizetype& at)
{
    quint64 value = 0;
    for (int shift = 0; at < bytes.size(); shift += 7) {
        const auto byte = quint8(bytes.at(at++));
        value |= quint64(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return qsizetype(value);
}

} // namespace

void PackedRows::append(const QStringList& cells)
{
    m_starts.append(m_bytes.size());
    appendLength(m_bytes, cells.size());
    for (const QString& cell : cells) {
        const QByteArray text = cell.toUtf8();
        appendLength(m_bytes, text.size());
        m_bytes.append(text);
    }
}

void PackedRows::clear()
{
    m_bytes.clear();
    m_starts.clear();
}

QString PackedRows::cell(qsizetype row, qsizetype column) const
{
    if (row < 0 || row >= size() || column < 0)
        return {};
    qsizetype at = m_starts.at(row);
    if (column >= readLength(m_bytes, at))
        return {};
    for (qsizetype c = 0; c < column; ++c)
        at += readLength(m_bytes, at);
    const qsizetype length = readLength(m_bytes, at);
    return QString::fromUtf8(m_bytes.constData() + at, length);
}

} // namespace zelvor
