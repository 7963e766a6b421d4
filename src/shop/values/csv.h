#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace zelvor {

// Comma-separated values as RFC 4180 writes them, in UTF-8: a field holding a comma, a quote or
// a line break is quoted, its quotes doubled; every record ends with CR LF. A text that begins
// with = + - @, a tab or a CR, which a spreadsheet would run as a formula, is written with a
// leading ' (shown as text); a number such as -15.5 is written as it is.
QByteArray csvBytes(const QStringList& headings, const QVector<QStringList>& rows);

// One record of a CSV file and the line it starts on (counting from 1).
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// The longest field a file may hold, in characters: longer than any name or address, short
// enough that a file of rubbish stops at its first long field.
constexpr qsizetype kLongestCsvField = 1000;

// What a CSV file holds: its records, blank lines left out, or the first fault that stopped the
// reading (faultLine > 0): text that is not UTF-8, a NUL byte, a field longer than
// kLongestCsvField, a quote inside an unquoted field, text after a closing quote, or a quote
// never closed.
struct CsvFile {
    QVector<CsvRecord> records;
    int faultLine = 0;
    QString fault;
};

// Reads lines ended by CR LF, LF or CR alike; a UTF-8 byte order mark at the start is skipped.
// A field csvBytes wrote with its leading ' reads as it was.
CsvFile readCsv(const QByteArray& bytes);

} // namespace zelvor
