#pragma once

#include "modules/modules.h"
#include "print/destination.h"
#include "print/printjobs.h"
#include "print/printout.h"
#include "print/receiptlayout.h"

#include <QObject>

class QWidget;

namespace zelvor {

class Messages;

// What the settings say about printing.
struct PrintSetup {
    explicit PrintSetup(QString printerSetting = {}) : printer(std::move(printerSetting)) {}

    // Empty: the system's default queue; a path: a device or file; else a queue's name.
    QString printer;
    // raw: lines of text for a line printer; pages: pages (a PDF document) for any printer or
    // for the file the printer setting names; preview: the preview first, printing from there.
    QString mode = QStringLiteral("raw");
    // The single-byte character set of a raw device or queue. Empty: Latin-1 for a device, and
    // UTF-8 for a queue, whose spooler turns text into print itself.
    QString codepage;
    ShopHeader shop;
    // lineprinter, receipt80 or receipt58: the printer bills and reports are laid out for.
    QString profile;
    // A cash sale's receipt opens the drawer connected to the receipt printer.
    bool cashDrawer = false;
    QString lpCommand = QStringLiteral("lp");
};

// Where the screens' printouts go. Printing returns at once: the printout is handed over off
// the counter's thread, and a failure is shown to the clerk when it comes.
class PrintDesk : public QObject {
    Q_OBJECT
public:
    // The print preview is loaded from its module, looked for in previewFolders, when it is first opened.
    PrintDesk(PrintSetup setup, Messages& messages, QStringList previewFolders = moduleFolders(),
              QObject* parent = nullptr);

    const ShopHeader& shop() const { return m_setup.shop; }
    // Prints the way the printmode setting says.
    void print(const Printout& printout, QWidget* window);
    // Opens the preview on the printout, over window; printing from it goes through the print
    // dialog, which starts on the configured printer.
    void preview(const Printout& printout, QWidget* window);
    // The bill: the line printer's lines on the line printer, else the receipt, which says
    // "DUPLICATE" on a reprint; preview shows the one the printer would print.
    void printBill(const Printout& lines, const ReceiptBill& bill, bool reprint, QWidget* window);
    void previewBill(const Printout& lines, const ReceiptBill& bill, QWidget* window);
    // A report laid out for lineWidth() characters: in the receipt printer's commands on a receipt
    // printer, else as any printout.
    void printReport(const ReceiptDocument& report, QWidget* window);
    void previewReport(const ReceiptDocument& report, QWidget* window);
    // Whether bills go to the receipt printer, and the characters to a line of its reports.
    bool onReceipts() const;
    int lineWidth() const;
    // Waits until every printout given so far is handed over and its failure shown.
    void waitForPrintouts();
    // On closing: waits the same, showing after a moment how many printouts are still on their
    // way, with a Cancel that gives them up; then names those that were not printed.
    void finishPrintouts();

private:
    void printLines(const Printout& printout);
    void printPages(const Printout& printout);
    void printEscpos(const ReceiptDocument& receipt);
    // Hands the document to the print jobs, in turn with the others.
    void send(const Document& document);
    // The profile setting read, or the message saying why not.
    std::optional<PrintProfile> profile() const;

    PrintSetup m_setup;
    Messages& m_messages;
    QStringList m_previewFolders;
    Destination m_destination;
    PrintJobs m_jobs;
};

} // namespace zelvor
