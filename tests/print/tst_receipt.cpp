/*
 * Follows a receipt from the bill to the printer. printed() lays a bill out and encodes it as
 * ESC/POS bytes, which are compared with golden files and also decoded by readEscpos() into a list
 * of commands and text lines that can be read in the source. Smaller tables check the layout's
 * item rows and word wrapping and the code page numbers on their own. The last test sends a golden
 * receipt through Destination, once to a file in place of a device and once to a fake lp. The
 * golden files must exist before a normal run.
 */
#include "print/destination.h"
#include "print/escpos.h"
#include "print/receiptlayout.h"
#include "support/escposreader.h"
#include "support/fakelp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// A missing file gives a readable marker and not an empty array, so a comparison fails with the
// cause in its message and cannot match empty output.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// ZELVOR_GOLDEN_DIR has to be defined by the build as a string literal, since it is joined with
// the slash at compile time.
QString goldenPath(const QString& name)
{
    return QStringLiteral(ZELVOR_GOLDEN_DIR "/") + name;
}

// A cash sale of three lines: a short name, one longer than any receipt's name column, and a
// name with letters beyond ASCII at a rate whose figures are wider than their columns.
ReceiptBill cashSale()
{
    ReceiptBill bill;
    bill.title = QStringLiteral("Invoice No : 7");
    bill.shopName = QStringLiteral("SHREE GANESH ELECTRICALS");
    bill.shopAddress = QStringLiteral("12 MG ROAD, PUNE");
    // creditSale() replaces the party by its index 2, so it has to stay the third entry.
    bill.voucher = {QStringLiteral("Invoice No : 7"), QStringLiteral("Date : 03/14/2026"), QStringLiteral("Party: CASH")};
    bill.headings = {QStringLiteral("Item"), QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")};
    bill.lines = {{QStringLiteral("LED BULB 9W"), QStringLiteral("2"), QStringLiteral("45"), QStringLiteral("90")},
                  {QStringLiteral("EXTENSION BOARD 6 SOCKET WITH SURGE GUARD"), QStringLiteral("1"),
                   QStringLiteral("1250.5"), QStringLiteral("1250.5")},
                  {QStringLiteral("CÂBLE ROUGE 2.5MM"), QStringLiteral("100"), QStringLiteral("123456.75"),
                   QStringLiteral("12345675")}};
    // Handed to the layout as finished texts, and they agree with the lines: 90 + 1250.5 +
    // 12345675 = 12347015.5, of which 5 % is 617350.775, leaving 11729664.725.
    bill.totals = {{QStringLiteral("Total Amount"), QStringLiteral("12347015.5")},
                   {QStringLiteral("Discount 5 %"), QStringLiteral("617350.775")},
                   {QStringLiteral("Grand Total"), QStringLiteral("11729664.725")}};
    bill.cash = true;
    return bill;
}

// Starts from the cash sale, so the two differ in the party and the cash flag alone and any other
// difference in print comes from the arguments of printed().
ReceiptBill creditSale()
{
    ReceiptBill bill = cashSale();
    bill.voucher[2] = QStringLiteral("Party: RAJ TRADERS");
    bill.cash = false;
    return bill;
}

// Keeps the code page beside the bytes, because the letters beyond ASCII can only be read back
// with the page they were written in.
struct Printed {
    QByteArray bytes;
    QString codePage;
};

// The width counts characters: 48 for 80 mm paper, 32 for 58 mm. A code page that has no printer
// number makes value() throw, so callers may name only pages that codePageNumber() knows.
Printed printed(const ReceiptBill& bill, int width, bool reprint, bool drawer, const QString& codePageName)
{
    CodePage codePage(codePageName);
    const ReceiptDocument receipt = billReceipt(bill, ReceiptLayout(width), reprint, drawer);
    return {escposBytes(receipt, codePage, escpos::codePageNumber(codePageName).value()), codePageName};
}

} // namespace

class ReceiptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void receiptsAreTheGoldenBytes_data();
    void receiptsAreTheGoldenBytes();
    void eightyMillimetreCashSaleReadsBack();
    void fiftyEightMillimetreReprintReadsBack();
    void everyLineFitsThePaperAndEveryFigureIsWhole_data();
    void everyLineFitsThePaperAndEveryFigureIsWhole();
    void codePagesAreNumberedAsThePrinterSelectsThem_data();
    void codePagesAreNumberedAsThePrinterSelectsThem();
    void items_data();
    void items();
    void wrapping_data();
    void wrapping();
    void receiptGoesToADeviceAndToARawQueueByteForByte();
};

// The bytes are printed while the table is filled. The codePage column is the command as
// readEscpos() words it, and drawer is what the receipt must end with, not what was asked for: the
// credit row asks for the drawer and expects none.
void ReceiptTest::receiptsAreTheGoldenBytes_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("drawer");
    QTest::newRow("80 mm cash sale, drawer") << "receipt80-cash.bin" << printed(cashSale(), 48, false, true, "IBM850").bytes
                                             << "ESC t 2" << false << true;
    QTest::newRow("80 mm credit reprint: no drawer on credit")
        << "receipt80-credit-reprint.bin" << printed(creditSale(), 48, true, true, "IBM850").bytes << "ESC t 2" << true
        << false;
    QTest::newRow("58 mm cash reprint, drawer") << "receipt58-cash-reprint.bin"
                                                << printed(cashSale(), 32, true, true, "windows-1252").bytes
                                                << "ESC t 16" << true << true;
    QTest::newRow("58 mm cash sale, no drawer set") << "receipt58-cash-nodrawer.bin"
                                                    << printed(cashSale(), 32, false, false, "IBM437").bytes << "ESC t 0"
                                                    << false << false;
}

// The golden files were read back by hand (readEscpos) when they were made. Setting
// ZELVOR_WRITE_GOLDEN writes them anew from what the layout prints now.
void ReceiptTest::receiptsAreTheGoldenBytes()
{
    QFETCH(QString, golden);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, codePage);
    QFETCH(bool, duplicate);
    QFETCH(bool, drawer);
    // The file is closed at the end of this block, which flushes it before readFile() opens it
    // again. In this mode the comparison below sees the bytes just written, so the checks after it
    // and the read-back tests are what judge the new output.
    if (qEnvironmentVariableIsSet("ZELVOR_WRITE_GOLDEN")) {
        QFile file(goldenPath(golden));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QCOMPARE(bytes, readFile(goldenPath(golden)));
    // One code page does for every row, since the checks below look only at commands and at plain
    // ASCII text.
    const QStringList read = readEscpos(bytes, QStringLiteral("IBM437"));
    QCOMPARE(read.mid(0, 2), (QStringList{"ESC @", codePage}));
    QCOMPARE(read.contains(QStringLiteral("DUPLICATE")), duplicate);
    // The drawer command comes after the cut, so the cut is the last entry without a drawer and
    // the last but one with it.
    QCOMPARE(read.last() == QStringLiteral("ESC p 0 25 250"), drawer);
    QCOMPARE(read.at(read.size() - (drawer ? 2 : 1)), QStringLiteral("GS V 66 3"));
}

void ReceiptTest::eightyMillimetreCashSaleReadsBack()
{
    const Printed sale = printed(cashSale(), 48, false, true, "IBM850");
    // One entry for each command or line of text, in the order sent. A print mode set with ESC !
    // is taken back with ESC ! 0 right after the shop name and after the totals, or it would carry
    // over to what follows.
    const QStringList expected = {
        "ESC @",
        "ESC t 2",
        "ESC ! 24",
        "SHREE GANESH ELECTRICALS",
        "ESC ! 0",
        "12 MG ROAD, PUNE",
        "================================================",
        "Invoice No : 7",
        "Date : 03/14/2026",
        "Party: CASH",
        "================================================",
        "Item                   qty      rate      amount",
        "------------------------------------------------",
        "LED BULB 9W              2        45          90",
        "EXTENSION BOARD 6        1    1250.5      1250.5",
        "SOCKET WITH SURGE",
        "GUARD",
        "CÂBLE ROUGE 2.5MM      100 123456.75    12345675",
        "------------------------------------------------",
        "ESC ! 8",
        "Total Amount                          12347015.5",
        "Discount 5 %                          617350.775",
        "Grand Total                         11729664.725",
        "ESC ! 0",
        "================================================",
        "GS V 66 3",
        "ESC p 0 25 250",
    };
    QCOMPARE(readEscpos(sale.bytes, sale.codePage), expected);
}

void ReceiptTest::fiftyEightMillimetreReprintReadsBack()
{
    const Printed sale = printed(cashSale(), 32, true, true, "windows-1252");
    // On the narrow paper the rate column is 8 characters wide, and 123456.75 needs 9. That item's
    // name therefore takes a line of its own with the figures beneath, while the other names wrap
    // beside theirs. The name column there holds 9 characters, so "EXTENSION" fits and "WITH
    // SURGE" is broken.
    const QStringList expected = {
        "ESC @",
        "ESC t 16",
        "ESC ! 24",
        "SHREE GANESH ELECTRICALS",
        "ESC ! 0",
        "12 MG ROAD, PUNE",
        "ESC ! 8",
        "DUPLICATE",
        "ESC ! 0",
        "================================",
        "Invoice No : 7",
        "Date : 03/14/2026",
        "Party: CASH",
        "================================",
        "Item       qty    rate    amount",
        "--------------------------------",
        "LED BULB     2      45        90",
        "9W",
        "EXTENSION    1  1250.5    1250.5",
        "BOARD 6",
        "SOCKET",
        "WITH",
        "SURGE",
        "GUARD",
        "CÂBLE ROUGE 2.5MM",
        "         100 123456.75  12345675",
        "--------------------------------",
        "ESC ! 8",
        "Total Amount          12347015.5",
        "Discount 5 %          617350.775",
        "Grand Total         11729664.725",
        "ESC ! 0",
        "================================",
        "GS V 66 3",
        "ESC p 0 25 250",
    };
    QCOMPARE(readEscpos(sale.bytes, sale.codePage), expected);
}

void ReceiptTest::everyLineFitsThePaperAndEveryFigureIsWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("80 mm") << 48;
    QTest::newRow("58 mm") << 32;
}

// Every line fits the paper and every figure stands whole on some line.
void ReceiptTest::everyLineFitsThePaperAndEveryFigureIsWhole()
{
    QFETCH(int, width);
    const ReceiptBill bill = cashSale();
    const QStringList lines = billReceipt(bill, ReceiptLayout(width), false, false).texts();
    // Collects whatever stands between blanks. A figure broken over two lines, or run together
    // with its neighbour, would not be found below as a whole word.
    QStringList words;
    for (const QString& line : lines) {
        QVERIFY2(line.size() <= width, qPrintable(line));
        words += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    for (const ReceiptBill::Line& line : bill.lines)
        for (const QString& figure : {line.qty, line.rate, line.amount})
            QVERIFY2(words.contains(figure), qPrintable(figure));
    for (const ReceiptBill::Figure& total : bill.totals)
        QVERIFY2(words.contains(total.figure), qPrintable(total.figure));
}

// -1 stands for a page without a printer number. Case and the dash make no difference to the
// lookup, as "Windows-1252" and "CP-858" show, but ISO-8859-1 is not taken for the closely related
// windows-1252.
void ReceiptTest::codePagesAreNumberedAsThePrinterSelectsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("IBM437") << "IBM437" << 0;
    QTest::newRow("cp850") << "cp850" << 2;
    QTest::newRow("CP-858") << "CP-858" << 19;
    QTest::newRow("windows-1252") << "Windows-1252" << 16;
    QTest::newRow("IBM866") << "IBM866" << 17;
    QTest::newRow("latin-1 is not in the printer's table") << "ISO-8859-1" << -1;
    QTest::newRow("utf-8") << "UTF-8" << -1;
}

void ReceiptTest::codePagesAreNumberedAsThePrinterSelectsThem()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(escpos::codePageNumber(name).value_or(-1), number);
}

// The layout falls back in steps as the figures grow, and it never shortens one. First the name
// wraps in its column, then the figures get a line below the name, and last the amount gets a line
// to itself.
void ReceiptTest::items_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("item");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("80 mm, fits") << 48 << QStringList{"SOAP", "2", "4.5", "9"}
                                 << QStringList{"SOAP                     2       4.5           9"};
    QTest::newRow("58 mm, the name wraps beside the figures")
        << 32 << QStringList{"WHITE SOAP BAR", "2", "4.5", "9"}
        << QStringList{"WHITE        2     4.5         9", "SOAP BAR"};
    // The three figures need 4 + 12 + 12 characters and two blanks, 30 in all, so they still share
    // one line of 32.
    QTest::newRow("58 mm, figures too wide for a name beside them")
        << 32 << QStringList{"SOAP", "1000", "123456789.25", "123456789250"}
        << QStringList{"SOAP", "  1000 123456789.25 123456789250"};
    // Here they would need 7 + 12 + 13 characters and two blanks, 34 in all. Quantity and rate are
    // joined by an x, and the amount moves to the next line, both set to the right.
    QTest::newRow("58 mm, figures wider than the paper")
        << 32 << QStringList{"SOAP", "1000000", "123456789.25", "1234567892500"}
        << QStringList{"SOAP", "          1000000 x 123456789.25", "                   1234567892500"};
}

void ReceiptTest::items()
{
    QFETCH(int, width);
    QFETCH(QStringList, item);
    QFETCH(QStringList, lines);
    QCOMPARE(ReceiptLayout(width).item(item[0], item[1], item[2], item[3]), lines);
}

// "RED SOAP" takes 8 of the 10 characters and BAR would make it 12, so BAR starts the next line. A
// word of 10 letters on a width of 4 is cut into 4, 4 and 2. An empty text still gives one empty
// line, not an empty list.
void ReceiptTest::wrapping_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << 10 << "SOAP" << QStringList{"SOAP"};
    QTest::newRow("exactly the width") << 4 << "SOAP" << QStringList{"SOAP"};
    QTest::newRow("broken between words") << 10 << "RED SOAP BAR 100G" << QStringList{"RED SOAP", "BAR 100G"};
    QTest::newRow("a word longer than the line goes on") << 4 << "TOOTHPASTE" << QStringList{"TOOT", "HPAS", "TE"};
    QTest::newRow("empty") << 8 << "" << QStringList{""};
}

void ReceiptTest::wrapping()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(ReceiptLayout(width).wrapped(text), lines);
}

void ReceiptTest::receiptGoesToADeviceAndToARawQueueByteForByte()
{
    // A real receipt holds control bytes, zeros among them, as in ESC ! 0. Handling it as text
    // anywhere on the way would change it.
    const QByteArray golden = readFile(goldenPath(QStringLiteral("receipt80-cash.bin")));
    QTemporaryDir dir;
    // A path in the temporary folder plays the device; further down the bare name "counter" is a
    // queue reached through lp. The folder and its files go when dir is destroyed.
    const QString device = dir.filePath(QStringLiteral("lp0"));
    const Document document{.bytes = golden, .title = QStringLiteral("Invoice No : 7"), .raw = true, .whole = false};
    QVERIFY(!Destination(device).send(document));
    QCOMPARE(readFile(device), golden);

    // The fake lp leaves what it was sent in this file and its arguments in a second one ending in
    // .args. The latter shows that the queue, the title and the raw option were all passed on; raw
    // asks the print system to leave the bytes unconverted.
    const QString received = dir.filePath(QStringLiteral("queue"));
    QVERIFY(!Destination(QStringLiteral("counter"), fakeLp(dir.path(), received)).send(document));
    QCOMPARE(readFile(received), golden);
    QCOMPARE(readFile(received + QStringLiteral(".args")), QByteArray("-d counter -t Invoice No : 7 -o raw\n"));
}

QTEST_GUILESS_MAIN(ReceiptTest)
#include "tst_receipt.moc"
