#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zelvor {

// A grid's rows kept compactly: each row's cells one after another as UTF-8, each after its
// length, in one buffer. A list scrolled through a hundred thousand rows then costs a few
// megabytes, not the tens that a string object per cell would.
class PackedRows {
public:
    void append(const QStringList& cells);
    void clear();
    qsizetype size() const { return m_starts.size(); }
    // The cell's text; empty past the row's cells.
    QString cell(qsizetype row, qsizetype column) const;

private:
    QByteArray m_bytes;
    QVector<qsizetype> m_starts; // where each row begins in m_bytes
};

} // namespace zelvor
