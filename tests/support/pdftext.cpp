/*
 * Extracts the text of a PDF through the external pdftotext program. pdfText writes its bytes to a
 * temporary file and hands that to pdfFileText, which splits the output into pages and cleans them
 * with withoutBlanks.
 */
#include "support/pdftext.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zelvor::test {

QStringList withoutBlanks(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            result << line.simplified();
    }
    return result;
}

QVector<QStringList> pdfFileText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // The wait also fails when the program could not be started or needs more than 30 seconds.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit || pdftotext.exitCode() != 0)
        qFatal("pdftotext (poppler-utils, installed by scripts/install-deps) cannot read %s: %s", qPrintable(path),
               qPrintable(pdftotext.errorString() + QString::fromUtf8(pdftotext.readAllStandardError())));
    QVector<QStringList> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty last piece. The
    // check below drops it, and blank pages with it, so an index in the result may differ from the
    // page number.
    for (const QString& page : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        const QStringList lines = withoutBlanks(page.split(QLatin1Char('\n')));
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

QVector<QStringList> pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        qFatal("cannot write %s", qPrintable(path));
    // Closing flushes the bytes, which the other process could otherwise miss.
    file.close();
    return pdfFileText(path);
}

} // namespace zelvor::test
