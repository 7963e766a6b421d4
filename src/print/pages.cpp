/*
 * Lays a printout out in a fixed-pitch face and paints it page by page on a paged device, or into
 * a PDF held in memory. pdfDocument() prepares the writer and then uses the same paintPages() as
 * other devices. Paper and margins must be set before painting, because the lines per page come
 * from the device's height.
 */
#include "print/pages.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace zelvor {

namespace {

constexpr qreal kPointSize = 10;
constexpr qreal kMarginMillimetres = 15;

QFont fixedPitchFace()
{
    QFont face = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    face.setStyleHint(QFont::TypeWriter);
    face.setFixedPitch(true);
    face.setPointSizeF(kPointSize);
    return face;
}

QPageSize localPaper()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

} // namespace

void setPrintMargins(QPagedPaintDevice& device)
{
    device.setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                          QPageLayout::Millimeter);
}

bool paintPages(QPagedPaintDevice& device, const Printout& printout)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setFont(fixedPitchFace());
    // Taken from the active painter, so the line spacing is in the device's own units, as its
    // height is.
    const QFontMetricsF metrics = painter.fontMetrics();
    const int linesPerPage = int(device.height() / metrics.lineSpacing());
    const QVector<QStringList> pages = paginate(printout, linesPerPage);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The device already stands on its first page when painting begins.
        if (p > 0)
            device.newPage();
        // drawText() places the baseline, so starting at 0 would put the first line above the page
        // area.
        qreal baseline = metrics.ascent();
        for (const QString& line : pages.at(p)) {
            painter.drawText(QPointF(0, baseline), line);
            baseline += metrics.lineSpacing();
        }
    }
    return painter.end();
}

QByteArray pdfDocument(const Printout& printout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(printout.title);
        writer.setCreator(QStringLiteral("ZELVOR"));
        writer.setPageSize(localPaper());
        setPrintMargins(writer);
        paintPages(writer, printout);
    }
    return buffer.data();
}

} // namespace zelvor
