#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace zelvor::test {

// The text of a PDF document as pdftotext (poppler-utils) reads it: page by page, blank lines
// left out, and the blanks in each line cut to single spaces (the reader guesses how many there
// were from the distances on the page). Fails the program when the
// document cannot be read.
QVector<QStringList> pdfText(const QByteArray& pdf);
// The same for a PDF file.
QVector<QStringList> pdfFileText(const QString& path);
// What pdfText makes of lines of text.
QStringList withoutBlanks(const QStringList& lines);

} // namespace zelvor::test
