#pragma once

#include "print/printout.h"

#include <QByteArray>

class QPagedPaintDevice;

namespace zelvor {

// Paints the printout on the device's pages in a fixed-pitch face, as many lines to a page as
// its paper holds. False when the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const Printout& printout);

// The margins every printed page keeps clear.
void setPrintMargins(QPagedPaintDevice& device);

// The printout's pages as a PDF document, on the paper size of the user's country, titled
// with the printout's title.
QByteArray pdfDocument(const Printout& printout);

} // namespace zelvor
