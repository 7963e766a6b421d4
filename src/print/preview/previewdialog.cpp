#include "print/preview/previewdialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zelvor {

namespace {

// The print dialog offers the document's name as the file to print to: a date's slashes would name
// folders that are not there.
QString documentName(const QString& title)
{
    return QString(title).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QDialog* open(const PreviewRequest& request, QWidget* window)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    if (!request.pdfFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(request.pdfFile);
    } else if (!request.queue.isEmpty()) {
        printer->setPrinterName(request.queue);
    }
    printer->setDocName(documentName(request.title));
    request.prepare(*printer);
    auto* dialog = new QPrintPreviewDialog(printer, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(request.windowTitle);
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [paint = request.paint, cannotOpen = request.cannotOpen](QPrinter* target) {
                         if (!paint(*target))
                             cannotOpen(target->printerName());
                     });
    dialog->open();
    return dialog;
}

const PreviewDialogs kDialogs{.open = open};

} // namespace

} // namespace zelvor

// The entry kPreviewEntry names.
extern "C" Q_DECL_EXPORT const zelvor::PreviewDialogs* zelvorPreviewDialogs1()
{
    return &zelvor::kDialogs;
}
