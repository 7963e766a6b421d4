/*
 * Prints a bill from the Sales screen to each kind of destination (a device file, a spooler queue,
 * a PDF file, the preview) and compares what arrives with the expected bytes or text. A test fills
 * a PrintSetup and hands it to BillOnScreen, which posts the line and owns the shop, the print
 * desk and the screen. Printouts run on after the Print click returns, so tests wait on the desk,
 * or poll the messages, before they judge the result. The spooler is a command made by fakeLp,
 * whose script can be slow, fail or hang.
 */
#include "shop/fixture.h"

#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/vouchercontrols.h"
#include "screens/vouchers/voucherscreen.h"
#include "support/fakelp.h"
#include "support/gui.h"
#include "support/pdftext.h"
#include "support/testcontext.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// É exists in Latin-1 and in code page 437, at different bytes, while ₹ is in neither. One name
// therefore shows both the conversion and the replacement by a question mark.
const QString kParty = QStringLiteral("CAFÉ RAJ ₹");

// A file that cannot be opened reads as empty. A missing .args file therefore equals the empty
// arguments expected when no queue is used.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Sales screen on the voucher shop, its printouts going where setup says, with a bill of
// one soap line for kParty ready to print.
struct BillOnScreen {
    explicit BillOnScreen(PrintSetup setup)
        : desk(std::move(setup), shop.messages),
          context{shop.db.store(), shop.messages, shop.dates, desk, nullptr},
          screen(std::make_unique<VoucherScreen>(context, salesVariant()))
    {
        // Keyboard focus in Qt belongs to the active window, so the screen is shown before the
        // first setFocus and key clicks.
        screen->resize(screen->sizeHint());
        showActive(screen.get());
        screen->activate();
        box(voucherctl::kType)->setFocus();
        QTest::keyClicks(box(voucherctl::kType), QStringLiteral("c"));
        box(voucherctl::kParty)->setText(kParty);
        box(voucherctl::kDate)->setText(QStringLiteral("03/14/2026"));
        box(voucherctl::kProduct)->setFocus();
        QTest::keyClicks(box(voucherctl::kProduct), QStringLiteral("so"));
        clickCell(control<Grid>(screen.get(), voucherctl::kProductList), 1, 0);
        box(voucherctl::kQty)->setFocus();
        QTest::keyClicks(box(voucherctl::kQty), QStringLiteral("2"));
        control<QPushButton>(screen.get(), voucherctl::kAdd)->click();
        // Emptied here so that the tests, which compare the whole of messages.shown, see only what
        // printing said.
        shop.messages.take(); // what posting the line said
    }

    TextBox* box(const char* name) const { return control<TextBox>(screen.get(), QLatin1String(name)); }
    void print() const { control<QPushButton>(screen.get(), voucherctl::kPrint)->click(); }
    // Sends Ctrl+P and looks for the dialog among the screen's children. This works only while the
    // preview opens without blocking, since keyClick has to return first. The result is null when
    // no preview opened, so callers verify it before use.
    QPrintPreviewDialog* openPreview() const
    {
        QTest::keyClick(box(voucherctl::kProduct), Qt::Key_P, Qt::ControlModifier);
        return screen->findChild<QPrintPreviewDialog*>();
    }

    // Members are built in the order declared here, whatever the initializer list says: desk needs
    // shop.messages, context needs desk, and screen needs context. They are destroyed in reverse,
    // so the screen goes before the things it was built on.
    VoucherShopOn<TestContext> shop;
    PrintDesk desk;
    AppContext context;
    std::unique_ptr<VoucherScreen> screen;
};

// Fields not set here keep their defaults, among them the shop's heading: tests using this setup
// expect COMPANY NAME and ADDRESS at the top.
PrintSetup setupFor(const QString& printer, const QString& mode, const QString& codepage)
{
    PrintSetup setup(printer);
    setup.mode = mode;
    setup.codepage = codepage;
    return setup;
}

} // namespace

class BillPrintingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printModesAndCharacterSets_data();
    void printModesAndCharacterSets();
    void pagesToAPdfFileCarryTheBill();
    void shopHeaderHeadsTheBill();
    void slowFailingPrinterLeavesTheWindowUsable();
    void previewKeyOpensThePreviewOnTheBill();
    void previewModeShowsThePreviewInsteadOfPrinting();
    void badSettingsAreNamedAndNothingPrints_data();
    void badSettingsAreNamedAndNothingPrints();
    void closingWaitsForPrintoutsOnTheirWay();
    void closingCancelledNamesThePrintoutsGivenUp();
};

// Without a code page a device gets Latin-1 and a queue gets UTF-8; with IBM437 named, both get
// that page's bytes. On a queue, naming the code page also adds "-o raw" to the lp arguments. The
// capitals in "RAW" show that the mode is accepted in either case.
void BillPrintingTest::printModesAndCharacterSets_data()
{
    QTest::addColumn<bool>("queue");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("codepage");
    QTest::addColumn<QByteArray>("partyLine");
    QTest::addColumn<QByteArray>("arguments");
    // É becomes the byte C9 and ₹, which Latin-1 lacks, becomes a question mark. The space after
    // \xC9 ends the hex escape; a hex digit there would be read as part of it.
    QTest::newRow("device gets Latin-1") << false << "raw" << "" << QByteArray("Party:   CAF\xC9 RAJ ?\r\n") << QByteArray();
    QTest::newRow("device with code page 437") << false << "raw" << "IBM437" << QByteArray("Party:   CAF\x90 RAJ ?\r\n")
                                               << QByteArray();
    QTest::newRow("queue gets UTF-8") << true << "raw" << "" << QByteArray("Party:   CAFÉ RAJ ₹\r\n")
                                      << QByteArray("-d counter -t Invoice No : 1\n");
    QTest::newRow("raw queue gets its code page") << true << "RAW" << "IBM437" << QByteArray("Party:   CAF\x90 RAJ ?\r\n")
                                                  << QByteArray("-d counter -t Invoice No : 1 -o raw\n");
    // Here partyLine is only the signature of a PDF file; the party itself is checked through the
    // extracted text.
    QTest::newRow("pages to a queue go as PDF") << true << "pages" << "" << QByteArray("%PDF")
                                                << QByteArray("-d counter -t Invoice No : 1\n");
}

void BillPrintingTest::printModesAndCharacterSets()
{
    QFETCH(bool, queue);
    QFETCH(QString, mode);
    QFETCH(QString, codepage);
    QFETCH(QByteArray, partyLine);
    QFETCH(QByteArray, arguments);
    QTemporaryDir dir;
    const QString received = dir.filePath(QStringLiteral("received"));
    // The one path plays two parts: it is the printer itself in the device rows, and the file the
    // fake spooler fills in the queue rows. The reads below then serve both.
    PrintSetup setup = setupFor(queue ? QStringLiteral("counter") : received, mode, codepage);
    setup.lpCommand = fakeLp(dir.path(), received);
    BillOnScreen bill(setup);
    bill.print();
    bill.desk.waitForPrintouts();
    QCOMPARE(bill.shop.messages.shown, QStringList());
    const QByteArray printed = readFile(received);
    QVERIFY2(printed.contains(partyLine), printed.constData());
    // Index 4 is the fifth line of the first page, after name, address, rule and invoice line, so
    // a change to the heading moves it. Unlike the raw rows, ₹ must survive here.
    if (mode == QLatin1String("pages"))
        QCOMPARE(pdfText(printed).first().at(4), QStringLiteral("Party: ") + kParty);
    else
        QVERIFY(printed.startsWith("          COMPANY NAME\r\n          ADDRESS\r\n=========================\r\n"));
    QCOMPARE(readFile(received + QStringLiteral(".args")), arguments);
}

// A printer setting that names a PDF file receives the pages directly, even with its ending in
// capitals. The one item line multiplies out as 2 at 12.5, giving 25, which is also the total.
void BillPrintingTest::pagesToAPdfFileCarryTheBill()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Bills.PDF"));
    BillOnScreen bill(setupFor(pdf, QStringLiteral("pages"), QString()));
    bill.print();
    bill.desk.waitForPrintouts();
    QCOMPARE(bill.shop.messages.shown, QStringList());
    const QVector<QStringList> pages = pdfFileText(pdf);
    // A failed QCOMPARE leaves the test, so first() below is never called on an empty list.
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first(), (QStringList{"COMPANY NAME", "ADDRESS", QString(25, '='), "Invoice No : 1 Date : 03/14/2026",
                                         "Party: " + kParty, QString(25, '='), "Item qty rate amount", QString(25, '-'),
                                         "SOAP 2 12.5 25", QString(25, '-'), "Total Amount 25", QString(25, '=')}));
}

// The configured name and address take the place of the default heading, with the same ten-space
// indent and the rule directly after them.
void BillPrintingTest::shopHeaderHeadsTheBill()
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    PrintSetup setup(device);
    setup.shop = {.name = QStringLiteral("SHARMA ELECTRICALS"), .address = QStringLiteral("12 MG ROAD, PUNE")};
    BillOnScreen bill(setup);
    bill.print();
    bill.desk.waitForPrintouts();
    QVERIFY2(readFile(device).startsWith("          SHARMA ELECTRICALS\r\n          12 MG ROAD, PUNE\r\n====="),
             readFile(device).constData());
}

// The spooler takes two seconds and then refuses: the clerk keeps typing meanwhile, and its
// message comes once it has refused.
void BillPrintingTest::slowFailingPrinterLeavesTheWindowUsable()
{
    QTemporaryDir dir;
    PrintSetup setup(QStringLiteral("counter"));
    // The script's error line goes to stderr and must come back word for word at the end of the
    // clerk's message.
    setup.lpCommand = fakeLp(dir.path(), dir.filePath(QStringLiteral("received")),
                             "sleep 2\necho 'lp: Error - The printer or class does not exist.' >&2\nexit 1\n");
    BillOnScreen bill(setup);
    QElapsedTimer clock;
    clock.start();
    bill.print();
    // The spooler sleeps for two seconds, so a click that returns within one cannot have waited
    // for it.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    bill.box(voucherctl::kProduct)->setFocus();
    QTest::keyClicks(bill.box(voucherctl::kProduct), QStringLiteral("te"));
    QCOMPARE(bill.box(voucherctl::kProduct)->text(), QStringLiteral("TE"));
    // Typing has to be finished while the spooler still sleeps, or the refusal could already be
    // here.
    QCOMPARE(bill.shop.messages.shown, QStringList());
    // QTRY runs the event loop between its tries, which lets the refusal be delivered; 15 seconds
    // is only the upper limit.
    QTRY_COMPARE_WITH_TIMEOUT(bill.shop.messages.shown,
                              QStringList{"The printer \"counter\" (printer setting) cannot be opened: "
                                          "lp: Error - The printer or class does not exist."},
                              15000);
    // The clock started before the click, so the whole sleep falls within it and an earlier
    // message would not have come from the refusal.
    QVERIFY(clock.elapsed() >= 2000);
}

void BillPrintingTest::previewKeyOpensThePreviewOnTheBill()
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    // The braces matter: with PrintSetup(device) in parentheses this line would declare a function
    // instead of an object.
    BillOnScreen bill(PrintSetup{device});
    QPrintPreviewDialog* preview = bill.openPreview();
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QCOMPARE(preview->windowTitle(), QStringLiteral("Preview: Invoice No : 1"));
    QCOMPARE(preview->printer()->docName(), QStringLiteral("Invoice No : 1"));
    QPrintPreviewWidget* pages = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    QCOMPARE(pages->pageCount(), 1);
    // Gives any printout started by mistake the time to finish; otherwise a missing file would
    // prove nothing.
    bill.desk.waitForPrintouts();
    QVERIFY(!QFile::exists(device)); // the preview prints nothing by itself
    preview->close();
}

void BillPrintingTest::previewModeShowsThePreviewInsteadOfPrinting()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    BillOnScreen bill(setupFor(pdf, QStringLiteral("preview"), QString()));
    bill.print();
    // Looked up directly because openPreview would press Ctrl+P, while here the Print button has
    // to be what opened the dialog.
    auto* preview = bill.screen->findChild<QPrintPreviewDialog*>();
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // Printing from it goes where pages would: the PDF file the printer setting names.
    QCOMPARE(preview->printer()->outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(preview->printer()->outputFileName(), pdf);
    bill.desk.waitForPrintouts();
    QVERIFY(!QFile::exists(pdf));
    preview->close();
}

void BillPrintingTest::badSettingsAreNamedAndNothingPrints_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("codepage");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown mode") << "fancy" << "" << "The printmode setting \"fancy\" is not one of raw, pages or preview.";
    QTest::newRow("unknown code page") << "raw" << "KLINGON-1"
                                       << "The codepage setting \"KLINGON-1\" names no single-byte character set.";
    // UTF-16 is a real character set, yet it gets the same message as an unknown name, because the
    // setting takes only single-byte sets.
    QTest::newRow("code page of two bytes a character") << "raw" << "UTF-16"
                                                        << "The codepage setting \"UTF-16\" names no single-byte character set.";
}

void BillPrintingTest::badSettingsAreNamedAndNothingPrints()
{
    QFETCH(QString, mode);
    QFETCH(QString, codepage);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    // The path is a usable one, so only the setting of the row can stop the printout. BillOnScreen
    // empties the messages when built, so the message compared below comes from the printing.
    BillOnScreen bill(setupFor(device, mode, codepage));
    bill.print();
    bill.desk.waitForPrintouts();
    QCOMPARE(bill.shop.messages.shown, QStringList{message});
    QVERIFY(!QFile::exists(device));
}

// Two bills to a spooler that takes a second each: closing waits for both, showing how many are
// still on their way, and both are printed.
void BillPrintingTest::closingWaitsForPrintoutsOnTheirWay()
{
    QTemporaryDir dir;
    const QString received = dir.filePath(QStringLiteral("received"));
    PrintSetup setup(QStringLiteral("counter"));
    // Each job adds one line to jobs after its sleep, so that file counts the jobs the spooler
    // finished. The path is quoted for the shell.
    setup.lpCommand = fakeLp(dir.path(), received, "sleep 1\necho printed >> '" + dir.filePath("jobs").toUtf8() + "'\n");
    BillOnScreen bill(setup);
    bill.print();
    bill.print();
    QStringList labels;
    QTimer look;
    // finishPrintouts does not return until the waiting is over, so its box can be seen only from
    // a timer firing meanwhile. Each tick adds the label again, which is why only the first and
    // last are compared.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
            labels << progress->labelText();
    });
    look.start(50);
    QElapsedTimer clock;
    clock.start();
    bill.desk.finishPrintouts();
    // Two jobs run side by side would take about one second; this bound expects them one after the
    // other.
    QVERIFY(clock.elapsed() >= 2000);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("jobs"))), QByteArray("printed\nprinted\n"));
    QVERIFY(readFile(received).startsWith("          COMPANY NAME\r\n"));
    QCOMPARE(bill.shop.messages.shown, QStringList());
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.first(), QStringLiteral("2 printouts are still on their way to the printer…"));
    QCOMPARE(labels.last(), QStringLiteral("1 printout is still on its way to the printer…"));
}

// A spooler that never answers: Cancel in the waiting box gives up the bill on its way and the
// one after it, and the clerk is told which were not printed.
void BillPrintingTest::closingCancelledNamesThePrintoutsGivenUp()
{
    QTemporaryDir dir;
    const QString received = dir.filePath(QStringLiteral("received"));
    PrintSetup setup(QStringLiteral("counter"));
    // With exec, sleep takes the place of the shell, so ending that one process leaves no child
    // running on.
    setup.lpCommand = fakeLp(dir.path(), received, "exec sleep 60\n");
    BillOnScreen bill(setup);
    bill.print();
    bill.print();
    QTimer cancel;
    // The timer repeats until finishPrintouts returns; ticks that find no progress box as the
    // active modal window do nothing.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    cancel.start(50);
    QElapsedTimer clock;
    clock.start();
    bill.desk.finishPrintouts();
    // Far below the 60 seconds of the sleep, so the return can only come from the Cancel click.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // The same bill was printed twice, so its number is listed twice: once for the job under way
    // and once for the one behind it.
    QCOMPARE(bill.shop.messages.shown, QStringList{"Not printed: Invoice No : 1, Invoice No : 1."});
    QVERIFY(!QFile::exists(received));
    // The next printout goes out as usual.
    bill.shop.messages.take();
    bill.desk.finishPrintouts();
    QCOMPARE(bill.shop.messages.shown, QStringList());
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it
// for the test to link.
QTEST_MAIN(BillPrintingTest)
#include "tst_billprinting.moc"
