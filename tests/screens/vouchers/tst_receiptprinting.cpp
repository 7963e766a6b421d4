/*
 * Prints a stored sale with the receipt and line printer profiles and checks what the printer
 * would receive. SaleOnScreen posts one soap line through the Sales screen, and its print() clicks
 * Print and waits, so the output can be read as soon as it returns. readEscpos turns the bytes
 * into a list of commands and text lines, which the tests compare element by element. Further
 * tests check that the line printer and the preview add no row to printcount, and that a bad
 * setting yields one message and no output.
 */
#include "shop/fixture.h"

#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/vouchercontrols.h"
#include "screens/vouchers/voucherscreen.h"
#include "support/escposreader.h"
#include "support/fakelp.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Sales screen with one soap line of a sale of type trans posted, its printouts going where
// setup says.
struct SaleOnScreen {
    // The type typed here decides whether the sale is cash ("c") or credit ("d"), on which the
    // drawer depends. The other entries are the same for every test.
    SaleOnScreen(PrintSetup setup, const QString& trans)
        : desk(std::move(setup), shop.messages),
          context{shop.db.store(), shop.messages, shop.dates, desk, nullptr},
          screen(std::make_unique<VoucherScreen>(context, salesVariant()))
    {
        screen->resize(screen->sizeHint());
        showActive(screen.get());
        screen->activate();
        box(voucherctl::kType)->setFocus();
        QTest::keyClicks(box(voucherctl::kType), trans);
        box(voucherctl::kParty)->setText(QStringLiteral("CAFÉ RAJ"));
        box(voucherctl::kDate)->setText(QStringLiteral("03/14/2026"));
        box(voucherctl::kProduct)->setFocus();
        QTest::keyClicks(box(voucherctl::kProduct), QStringLiteral("so"));
        clickCell(control<Grid>(screen.get(), voucherctl::kProductList), 1, 0);
        box(voucherctl::kQty)->setFocus();
        QTest::keyClicks(box(voucherctl::kQty), QStringLiteral("2"));
        control<QPushButton>(screen.get(), voucherctl::kAdd)->click();
        // Drops what the posting said, because the tests compare the full list of messages after
        // printing.
        shop.messages.take();
    }

    TextBox* box(const char* name) const { return control<TextBox>(screen.get(), QLatin1String(name)); }
    void print()
    {
        control<QPushButton>(screen.get(), voucherctl::kPrint)->click();
        desk.waitForPrintouts();
    }

    // The declaration order is the order of construction: the desk uses shop.messages, the context
    // uses the desk, and the screen uses the context.
    VoucherShopOn<TestContext> shop;
    PrintDesk desk;
    AppContext context;
    std::unique_ptr<VoucherScreen> screen;
};

// The code page is fixed at IBM850, which has É, and the receipt test expects the matching "ESC t
// 2". A test that needs another page overwrites it before building SaleOnScreen, which takes its
// own copy of the setup.
PrintSetup receiptSetup(const QString& printer, const QString& profile, bool drawer)
{
    PrintSetup setup(printer);
    setup.profile = profile;
    setup.cashDrawer = drawer;
    setup.codepage = QStringLiteral("IBM850");
    setup.shop = {.name = QStringLiteral("SHARMA ELECTRICALS"), .address = QStringLiteral("12 MG ROAD, PUNE")};
    return setup;
}

} // namespace

class ReceiptPrintingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void receiptsOfTheStoredSale_data();
    void receiptsOfTheStoredSale();
    void rawQueueGetsTheReceiptUntouched();
    void linePrinterCountsNoPrints();
    void previewShowsTheReceiptsLines();
    void badReceiptSettingsAreNamedAndNothingPrints_data();
    void badReceiptSettingsAreNamedAndNothingPrints();
};

// drawerSetting is what the shop configured and drawer is what should happen: the drawer opens
// only when it is set and the sale is cash. The item lines fill the paper exactly; on 58 mm the
// columns take 14, 8 and 10 characters, 32 in all. "RECEIPT58" shows that capitals are accepted.
void ReceiptPrintingTest::receiptsOfTheStoredSale_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("trans");
    QTest::addColumn<bool>("drawerSetting");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("drawer");
    QTest::addColumn<QString>("item");
    const QString item80 = "SOAP                     2      12.5          25";
    const QString item58 = "SOAP         2    12.5        25";
    QTest::newRow("80 mm cash sale opens the drawer") << "receipt80" << "c" << true << 48 << true << item80;
    QTest::newRow("80 mm credit sale does not") << "receipt80" << "d" << true << 48 << false << item80;
    QTest::newRow("58 mm cash sale, no drawer set") << "receipt58" << "c" << false << 32 << false << item58;
    QTest::newRow("58 mm cash sale opens the drawer") << "RECEIPT58" << "c" << true << 32 << true << item58;
}

// Printed twice to a device: the second print says DUPLICATE under the shop's heading.
void ReceiptPrintingTest::receiptsOfTheStoredSale()
{
    QFETCH(QString, profile);
    QFETCH(QString, trans);
    QFETCH(bool, drawerSetting);
    QFETCH(int, width);
    QFETCH(bool, drawer);
    QFETCH(QString, item);
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    SaleOnScreen sale(receiptSetup(device, profile, drawerSetting), trans);
    const QString rule(width, QLatin1Char('='));
    // Both rounds use the same sale and device. The second read is expected to begin with a fresh
    // heading, so a printout replaces what the file held and does not add to it.
    for (const bool reprint : {false, true}) {
        sale.print();
        QCOMPARE(sale.shop.messages.shown, QStringList());
        const QStringList read = readEscpos(readFile(device), QStringLiteral("IBM850"));
        // The reset and the choice of code page come before any text, since text sent earlier
        // would be printed with whatever page the printer had.
        const QStringList head = {"ESC @", "ESC t 2", "ESC ! 24", "SHARMA ELECTRICALS", "ESC ! 0", "12 MG ROAD, PUNE"};
        QCOMPARE(read.mid(0, head.size()), head);
        const QStringList duplicate = {"ESC ! 8", "DUPLICATE", "ESC ! 0"};
        // Comparing the match with reprint tests both ways: the mark must be missing the first
        // time and present the second. mid() past the end gives a shorter list, which simply does
        // not match.
        QCOMPARE(read.mid(head.size(), 3) == duplicate, reprint);
        QVERIFY(read.contains(QStringLiteral("Party: CAFÉ RAJ")));
        QVERIFY2(read.contains(item), qPrintable(read.join(QLatin1Char('\n'))));
        // contains() matches whole elements, so a rule of 48 signs would not pass for one of 32.
        QVERIFY(read.contains(rule));
        // Again a two-way check: the drawer command has to be the very last thing sent when
        // expected, and must not be last otherwise.
        QCOMPARE(read.last() == QStringLiteral("ESC p 0 25 250"), drawer);
        QVERIFY(read.contains(QStringLiteral("GS V 66 3")));
    }
}

void ReceiptPrintingTest::rawQueueGetsTheReceiptUntouched()
{
    QTemporaryDir dir;
    const QString received = dir.filePath(QStringLiteral("received"));
    PrintSetup setup = receiptSetup(QStringLiteral("counter"), QStringLiteral("receipt58"), true);
    setup.lpCommand = fakeLp(dir.path(), received);
    SaleOnScreen sale(setup, QStringLiteral("c"));
    sale.print();
    QCOMPARE(sale.shop.messages.shown, QStringList());
    // No mode is set here, yet "-o raw" is expected: with a receipt profile the spooler must pass
    // the printer commands through unchanged.
    QCOMPARE(readFile(received + QStringLiteral(".args")), QByteArray("-d counter -t Invoice No : 1 -o raw\n"));
    const QStringList read = readEscpos(readFile(received), QStringLiteral("IBM850"));
    QCOMPARE(read.first(), QStringLiteral("ESC @"));
    QCOMPARE(read.last(), QStringLiteral("ESC p 0 25 250"));
}

// The line printer's bill is today's bill, and printing it writes nothing to the shop.
void ReceiptPrintingTest::linePrinterCountsNoPrints()
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    // The drawer and the code page are set just as for receipts, so the profile alone makes the
    // difference.
    SaleOnScreen sale(receiptSetup(device, QStringLiteral("lineprinter"), true), QStringLiteral("c"));
    sale.print();
    sale.print();
    QVERIFY(readFile(device).startsWith("          SHARMA ELECTRICALS\r\n          12 MG ROAD, PUNE\r\n====="));
    QVERIFY(!readFile(device).contains("DUPLICATE"));
    QCOMPARE(sale.shop.db.store().scalar(QStringLiteral("select count(*) from printcount")).toInt(), 0);
}

void ReceiptPrintingTest::previewShowsTheReceiptsLines()
{
    QTemporaryDir dir;
    SaleOnScreen sale(receiptSetup(dir.filePath(QStringLiteral("lp0")), QStringLiteral("receipt58"), true),
                      QStringLiteral("c"));
    // Opened by key and never printed, so an empty printcount below shows that looking at a
    // receipt does not count as printing it.
    QTest::keyClick(sale.box(voucherctl::kProduct), Qt::Key_P, Qt::ControlModifier);
    auto* preview = sale.screen->findChild<QPrintPreviewDialog*>();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Preview: Invoice No : 1"));
    preview->close();
    QCOMPARE(sale.shop.db.store().scalar(QStringLiteral("select count(*) from printcount")).toInt(), 0);
}

void ReceiptPrintingTest::badReceiptSettingsAreNamedAndNothingPrints_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("codepage");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown profile") << "receipt76" << "IBM850"
                                     << "The printprofile setting \"receipt76\" is not one of lineprinter, receipt80 or "
                                        "receipt58.";
    // ISO-8859-1 is a single-byte set, but that is not enough for a receipt: the page must also be
    // one of those listed in the message.
    QTest::newRow("code page the printer has not") << "receipt80" << "ISO-8859-1"
                                                   << "The codepage setting \"ISO-8859-1\" is not a code page of receipt "
                                                      "printers: IBM437, IBM850, IBM860, IBM863, IBM865, windows-1252, "
                                                      "IBM866, IBM852, IBM858.";
}

void ReceiptPrintingTest::badReceiptSettingsAreNamedAndNothingPrints()
{
    QFETCH(QString, profile);
    QFETCH(QString, codepage);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    PrintSetup setup = receiptSetup(device, profile, true);
    // Replaces the IBM850 that receiptSetup put in, so that each row has one wrong setting and its
    // message names that one.
    setup.codepage = codepage;
    SaleOnScreen sale(setup, QStringLiteral("c"));
    sale.print();
    QCOMPARE(sale.shop.messages.shown, QStringList{message});
    QVERIFY(!QFile::exists(device));
}

QTEST_MAIN(ReceiptPrintingTest)
#include "tst_receiptprinting.moc"
