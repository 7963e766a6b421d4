/*
 * Sends printouts to the printer as lines, receipt commands or PDF pages, or opens them in a
 * preview, as the setup's mode and profile say. Bills and reports look at the profile first: a
 * receipt printer in raw mode gets its own commands, and what is left goes through print(), which
 * chooses by mode. Each printing route builds a Document and ends in send(), which starts a job;
 * failures come back through the jobs' finished signal. finishPrintouts() waits for the jobs still
 * under way and names those that were dropped.
 */
#include "screens/common/printdesk.h"

#include "core/errors.h"
#include "print/codepage.h"
#include "print/escpos.h"
#include "print/pages.h"
#include "print/preview/previewdialog.h"
#include "screens/common/messages.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <memory>

namespace zelvor {

namespace {

// Used for a device path or file when the setup names no code page.
const QString kLatin1 = QStringLiteral("ISO-8859-1");
// How long finishPrintouts() waits before it shows a window, and how often it counts the pending
// jobs.
constexpr int kMomentMs = 400;
constexpr int kPollMs = 100;

QString stillPrinting(int count)
{
    return count == 1 ? QStringLiteral("1 printout is still on its way to the printer…")
                      : QStringLiteral("%1 printouts are still on their way to the printer…").arg(count);
}

// The code page receipt printers start in.
const QString kReceiptCodePage = QStringLiteral("IBM437");

// A receipt seen as lines of text, for a preview or pages.
Printout plainPrintout(const ReceiptDocument& receipt)
{
    return Printout{.title = receipt.title, .heading = {}, .rows = receipt.texts(), .closing = {}};
}

bool isPdfFile(const QString& target)
{
    return target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace

// The destination is built from m_setup, not from setup, which has already been moved from.
PrintDesk::PrintDesk(PrintSetup setup, Messages& messages, QStringList previewFolders, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_messages(messages), m_previewFolders(std::move(previewFolders)),
      m_destination(m_setup.printer, m_setup.lpCommand)
{
    connect(&m_jobs, &PrintJobs::finished, this, [this](const QString&, const QString& failure) {
        // An empty failure means that the job went well, and nothing is said.
        if (!failure.isEmpty())
            m_messages.show(failure);
    });
}

void PrintDesk::print(const Printout& printout, QWidget* window)
{
    // Case and surrounding blanks do not matter, and an empty mode means raw. An unknown mode
    // prints nothing and is shown as it was written in the setup.
    const QString mode = m_setup.mode.trimmed().toLower();
    if (mode.isEmpty() || mode == QLatin1String("raw"))
        printLines(printout);
    else if (mode == QLatin1String("pages"))
        printPages(printout);
    else if (mode == QLatin1String("preview"))
        preview(printout, window);
    else
        m_messages.show(
            QStringLiteral("The printmode setting \"%1\" is not one of raw, pages or preview.").arg(m_setup.mode));
}

void PrintDesk::printLines(const Printout& printout)
{
    // A named code page means the bytes are encoded here and marked raw. Without one, a queue gets
    // lines made with no code page, and any other destination gets Latin-1.
    const bool named = !m_setup.codepage.isEmpty();
    Document document{.bytes = {}, .title = printout.title, .raw = named, .whole = false};
    if (named || !m_destination.isQueue()) {
        CodePage codePage(named ? m_setup.codepage : kLatin1);
        // Stops before anything is sent, so a wrong setting costs no paper.
        if (!codePage.isValid()) {
            m_messages.show(QStringLiteral("The codepage setting \"%1\" names no single-byte character set.")
                                .arg(m_setup.codepage));
            return;
        }
        document.bytes = printerLines(printout.lines(), &codePage);
    } else {
        document.bytes = printerLines(printout.lines(), nullptr);
    }
    send(document);
}

std::optional<PrintProfile> PrintDesk::profile() const
{
    // This is the lookup that tells the user about an unknown profile, and callers must stop when
    // it returns nothing. onReceipts() and lineWidth() quietly take the line printer instead, so
    // they can be asked at any time without a message.
    const std::optional<PrintProfile> profile = printProfileNamed(m_setup.profile);
    if (!profile)
        m_messages.show(QStringLiteral("The printprofile setting \"%1\" is not one of lineprinter, receipt80 or receipt58.")
                            .arg(m_setup.profile));
    return profile;
}

bool PrintDesk::onReceipts() const
{
    return printProfileNamed(m_setup.profile).value_or(PrintProfile::LinePrinter) != PrintProfile::LinePrinter;
}

int PrintDesk::lineWidth() const
{
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // argument.
    return zelvor::lineWidth(printProfileNamed(m_setup.profile).value_or(PrintProfile::LinePrinter));
}

void PrintDesk::printBill(const Printout& lines, const ReceiptBill& bill, bool reprint, QWidget* window)
{
    const std::optional<PrintProfile> chosen = profile();
    if (!chosen)
        return;
    // A line printer gets the lines laid out by the caller. For a receipt printer the bill is laid
    // out anew at the width of its profile, and the reprint mark and cash drawer setting go along.
    if (*chosen == PrintProfile::LinePrinter)
        print(lines, window);
    else
        printReport(billReceipt(bill, ReceiptLayout(zelvor::lineWidth(*chosen)), reprint, m_setup.cashDrawer), window);
}

void PrintDesk::previewBill(const Printout& lines, const ReceiptBill& bill, QWidget* window)
{
    if (!onReceipts())
        preview(lines, window);
    else
        preview(plainPrintout(billReceipt(bill, ReceiptLayout(lineWidth()), false, false)), window);
}

void PrintDesk::printReport(const ReceiptDocument& report, QWidget* window)
{
    const std::optional<PrintProfile> chosen = profile();
    if (!chosen)
        return;
    const QString mode = m_setup.mode.trimmed().toLower();
    // Only raw mode on a receipt printer uses printer commands. In pages or preview mode, or on a
    // line printer, the report is reduced to its lines of text and print() takes over.
    if (*chosen != PrintProfile::LinePrinter && (mode.isEmpty() || mode == QLatin1String("raw")))
        printEscpos(report);
    else
        print(plainPrintout(report), window);
}

void PrintDesk::previewReport(const ReceiptDocument& report, QWidget* window)
{
    preview(plainPrintout(report), window);
}

// Receipt printers take their own commands, so the bytes go to a queue untouched.
void PrintDesk::printEscpos(const ReceiptDocument& receipt)
{
    const QString name = m_setup.codepage.trimmed().isEmpty() ? kReceiptCodePage : m_setup.codepage.trimmed();
    const std::optional<int> number = escpos::codePageNumber(name);
    CodePage codePage(name);
    // Both are needed: the number is passed on with the receipt's bytes to select the page, and
    // the CodePage encodes the text. If either is missing, nothing is sent.
    if (!number || !codePage.isValid()) {
        m_messages.show(QStringLiteral("The codepage setting \"%1\" is not a code page of receipt printers: %2.")
                            .arg(m_setup.codepage, escpos::codePageNames().join(QStringLiteral(", "))));
        return;
    }
    const Document document{
        .bytes = escposBytes(receipt, codePage, *number), .title = receipt.title, .raw = true, .whole = false};
    send(document);
}

void PrintDesk::send(const Document& document)
{
    // The destination and the document are copied into the job, which may run on after the
    // caller's document is gone.
    m_jobs.start(document.title, [destination = m_destination, document](const PrintJobs::Stopped& stopped) {
        return destination.send(document, stopped);
    });
}

void PrintDesk::printPages(const Printout& printout)
{
    // The PDF is made here, before the job starts, so the job only has to deliver finished bytes.
    const Document document{.bytes = pdfDocument(printout), .title = printout.title, .raw = false, .whole = true};
    send(document);
}

// A device path takes only lines of text, so pages from the preview go to the default queue.
void PrintDesk::preview(const Printout& printout, QWidget* window)
{
    // At most one of pdfFile and queue comes from the printer setting that fits it; the other
    // stays empty. paint holds its own copy of the printout, but cannotOpen holds this, so the
    // desk must outlive its use.
    const PreviewRequest request{
        .title = printout.title,
        .windowTitle = QStringLiteral("Preview: %1").arg(printout.title),
        .pdfFile = isPdfFile(m_setup.printer) ? m_setup.printer : QString(),
        .queue = m_destination.isQueue() ? m_setup.printer : QString(),
        .prepare = [](QPagedPaintDevice& pages) { setPrintMargins(pages); },
        .paint = [printout](QPagedPaintDevice& pages) { return paintPages(pages, printout); },
        .cannotOpen =
            [this](const QString& printer) {
                m_messages.show(QStringLiteral("The printer \"%1\" cannot be opened.").arg(printer));
            },
    };
    try {
        // The preview is a module looked up by name at run time. The compiler cannot check this
        // cast, so the module's entry function must keep exactly the signature of PreviewEntry.
        const auto entry =
            reinterpret_cast<PreviewEntry>(moduleEntry(QLatin1String(kPreviewModule), kPreviewEntry, m_previewFolders));
        entry()->open(request, window);
    } catch (const UserError& error) {
        // A failure to load or open the preview ends here as a message, and the calling screen
        // carries on.
        m_messages.show(QStringLiteral("The print preview cannot be opened. %1").arg(error.text()));
    }
}

void PrintDesk::waitForPrintouts()
{
    // Waits with no progress window and leaves any dropped printouts unreported.
    m_jobs.waitForDone();
}

void PrintDesk::finishPrintouts()
{
    // A local event loop keeps the program's windows alive while the jobs are counted. The lambdas
    // below hold these locals by reference, which works because they are called only while this
    // method is running.
    QEventLoop wait;
    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        const qsizetype count = m_jobs.pending().size();
        if (count == 0) {
            wait.quit();
            return;
        }
        // Quick jobs show no window: with a count every 100 ms, the first three or so pass
        // silently, and the window appears at the first count after 400 ms that still finds a job.
        if (!progress && elapsed.elapsed() >= kMomentMs) {
            // A range of 0 to 0 shows a busy bar, since there is no telling how far a job has
            // come.
            progress = std::make_unique<QProgressDialog>(stillPrinting(int(count)), QStringLiteral("Cancel"), 0, 0);
            progress->setWindowTitle(QStringLiteral("ZELVOR"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            QObject::connect(progress.get(), &QProgressDialog::canceled, &wait, [&] {
                // Cancel only asks the jobs to stop; waitForDone() below waits until they have.
                m_jobs.stop();
                wait.quit();
            });
            progress->show();
        }
        if (progress)
            progress->setLabelText(stillPrinting(int(count)));
    });
    poll.start(kPollMs);
    // With nothing pending the loop is skipped, which saves waiting for the first count.
    if (!m_jobs.pending().isEmpty())
        wait.exec();
    poll.stop();
    // The window goes before the message below, which would otherwise compete with an
    // application-modal window.
    progress.reset();
    // The dropped printouts are collected only after the last job has ended, so that one stopped
    // late is named too.
    m_jobs.waitForDone();
    const QStringList dropped = m_jobs.takeDropped();
    if (!dropped.isEmpty())
        m_messages.show(QStringLiteral("Not printed: %1.").arg(dropped.join(QStringLiteral(", "))));
}

} // namespace zelvor
