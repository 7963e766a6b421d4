/*
 * Checks how printed text is padded, encoded, split into pages and delivered. Most tests are
 * table-driven: a `_data` method fills rows and the method of the same name runs once per row. The
 * delivery tests send a document either to a plain file standing for the printer or to a fake
 * print command made by fakeLp, then compare the received bytes exactly. Each test uses a
 * temporary folder of its own where it needs one, so the tests share no state and can run in any
 * order.
 */
#include "print/codepage.h"
#include "print/destination.h"
#include "print/pad.h"
#include "print/printout.h"
#include "support/fakelp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// A file that cannot be opened yields a marker text instead of an empty array, so a failed
// comparison tells a missing printout from an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Fills in the fields most delivery tests do not care about: no title and not raw. Tests that
// depend on the title or the raw flag build their Document themselves.
Document document(const QByteArray& bytes, bool whole = false)
{
    return {.bytes = bytes, .title = {}, .raw = false, .whole = whole};
}

// Counts from 1, so numbered("row ", 3) gives "row 1", "row 2", "row 3", and a count of 0 gives an
// empty list. Distinct texts let the paging test notice a row that is lost, repeated or moved.
QStringList numbered(const QString& prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pad_data();
    void pad();
    void codePages_data();
    void codePages();
    void unknownOrWideCharacterSetsAreRefused();
    void printsLinesWithCrLfInLatin1ByteForByte();
    void overwritesThePreviousPrintout();
    void unopenablePrinterIsNamed();
    void queueGetsTheTextTitleAndRawOnItsInput_data();
    void queueGetsTheTextTitleAndRawOnItsInput();
    void failingQueueIsReported();
    void pages_data();
    void pages();
};

void PrintTest::pad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("left");
    QTest::newRow("shorter") << "SOAP" << 6 << "SOAP  " << "  SOAP";
    QTest::newRow("exact") << "SOAP" << 4 << "SOAP" << "SOAP";
    // Both directions keep the start of a text that is too long: PadLeft also gives "TOOTH" for
    // width 5, not the last five characters.
    QTest::newRow("longer is cut to its first n") << "TOOTHPASTE" << 5 << "TOOTH" << "TOOTH";
    QTest::newRow("empty") << "" << 3 << "   " << "   ";
    QTest::newRow("zero width") << "AB" << 0 << "" << "";
}

void PrintTest::pad()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, right);
    QFETCH(QString, left);
    QCOMPARE(PadRight(text, n), right);
    QCOMPARE(PadLeft(text, n), left);
}

void PrintTest::codePages_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    // The expected bytes are written as hex escapes, which run on as long as hex digits follow.
    // They work here because a space, an "l" or the closing quote comes next; a letter from a to f
    // directly after one would be taken into the escape.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("latin-1 accents") << "ISO-8859-1" << "CAFÉ Müller" << QByteArray("CAF\xC9 M\xFCller");
    QTest::newRow("latin-1 has no rupee") << "ISO-8859-1" << "CAFÉ RAJ ₹ 5" << QByteArray("CAF\xC9 RAJ ? 5");
    QTest::newRow("one ? for each CJK character") << "ISO-8859-1" << "中文 SHOP" << QByteArray("?? SHOP");
    // This character takes two 16-bit units in a QString, yet one "?" is expected, so replacing
    // has to go by whole characters, not by units.
    QTest::newRow("one ? for a character beyond 16 bits") << "ISO-8859-1" << "A\U0001F600B" << QByteArray("A?B");
    // The text holds a plain E followed by U+0301, five units in all. The four expected bytes show
    // that the pair must be composed before encoding; otherwise the result would be an E and a
    // "?".
    QTest::newRow("separately typed accent joins its letter") << "ISO-8859-1" << "CAFE\u0301" << QByteArray("CAF\xC9");
    QTest::newRow("dot-matrix 437") << "IBM437" << "CAFÉ ñ ₹" << QByteArray("CAF\x90 \xA4 ?");
    QTest::newRow("dot-matrix 850") << "IBM850" << "Müller Ø" << QByteArray("M\x81ller \x9D");
    QTest::newRow("euro in windows-1252") << "windows-1252" << "€ 5" << QByteArray("\x80 5");
    QTest::newRow("no euro in latin-1") << "ISO-8859-1" << "€ 5" << QByteArray("? 5");
    QTest::newRow("437 has no look-alike for ő") << "IBM437" << "ő" << QByteArray("?");
}

void PrintTest::codePages()
{
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    CodePage page(codePage);
    QVERIFY(page.isValid());
    QCOMPARE(page.encode(text), bytes);
    // The same character is replaced the same way the second time.
    QCOMPARE(page.encode(text + text), bytes + bytes);
}

// A set is refused through isValid() whether its name is unknown or its characters are wider than
// a byte. The last check shows that the case of the name does not matter.
void PrintTest::unknownOrWideCharacterSetsAreRefused()
{
    QVERIFY(!CodePage(QStringLiteral("no-such-set")).isValid());
    QVERIFY(!CodePage(QStringLiteral("UTF-16")).isValid());
    QVERIFY(CodePage(QStringLiteral("ibm437")).isValid());
}

void PrintTest::printsLinesWithCrLfInLatin1ByteForByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lpt.txt"));
    CodePage latin1(QStringLiteral("ISO-8859-1"));
    // send() returns an error that tests true when something went wrong, so a negated result means
    // the printout was delivered. The same reading holds in the tests below.
    QVERIFY(!Destination(path).send(document(printerLines({"BILL", "", "CAFÉ  12.5"}, &latin1))));
    // The empty second line must survive as a bare CR LF, which is why two pairs follow "BILL",
    // and É must be the single byte C9.
    QCOMPARE(readFile(path), QByteArray("BILL\r\n\r\nCAF\xC9  12.5\r\n"));
}

void PrintTest::overwritesThePreviousPrintout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lpt.txt"));
    const Destination printer(path);
    // The first printout is 23 bytes and the second 7, so a file that was not emptied on opening
    // would still show 16 bytes of the old text. The third one repeats this with the whole flag
    // set and must arrive without an added line end.
    QVERIFY(!printer.send(document("A LONG FIRST PRINTOUT\r\n")));
    QVERIFY(!printer.send(document("SHORT\r\n")));
    QCOMPARE(readFile(path), QByteArray("SHORT\r\n"));
    QVERIFY(!printer.send(document("%PDF WHOLE", true)));
    QCOMPARE(readFile(path), QByteArray("%PDF WHOLE"));
}

void PrintTest::unopenablePrinterIsNamed()
{
    // The folder does not exist, so the file cannot be created either. The message has to quote
    // the path and mention the printer setting, so that the user knows what to correct.
    const auto error = Destination(QStringLiteral("/no/such/folder/lpt")).send(document("X"));
    QVERIFY(error);
    QVERIFY2(error->contains(QLatin1String("\"/no/such/folder/lpt\"")), qPrintable(*error));
    QVERIFY2(error->contains(QLatin1String("printer setting")), qPrintable(*error));
}

void PrintTest::queueGetsTheTextTitleAndRawOnItsInput_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QByteArray>("arguments");
    // The queue name and title reach the command as arguments of their own, never through a shell.
    QTest::newRow("named queue") << "counter; rm -rf x" << false << QByteArray("-d counter; rm -rf x -t Sales 12\n");
    QTest::newRow("raw queue") << "dotmatrix" << true << QByteArray("-d dotmatrix -t Sales 12 -o raw\n");
    QTest::newRow("default queue") << "" << false << QByteArray("-t Sales 12\n");
}

void PrintTest::queueGetsTheTextTitleAndRawOnItsInput()
{
    QFETCH(QString, queue);
    QFETCH(bool, raw);
    QFETCH(QByteArray, arguments);
    QTemporaryDir dir;
    const QString received = dir.filePath(QStringLiteral("received"));
    // The fake command stores its input in `received` and its arguments in `received.args`. Giving
    // the folder's own command keeps the test away from the real print queues.
    const Destination printer(queue, fakeLp(dir.path(), received));
    QVERIFY(printer.isQueue());
    // The CR LF pairs and the characters outside ASCII must reach the command's input unchanged.
    // The raw flag shows up in the arguments only; the expected input is the same for each row.
    QVERIFY(!printer.send({.bytes = "LINE 1\r\nCAFÉ ₹\r\n", .title = "Sales 12", .raw = raw, .whole = false}));
    QCOMPARE(readFile(received), QByteArray("LINE 1\r\nCAFÉ ₹\r\n"));
    QCOMPARE(readFile(received + QStringLiteral(".args")), arguments);
}

// Covers the two ways a queue fails: the command cannot be started at all, or it runs, writes to
// its error output and ends with a nonzero code. In the second case its error text becomes part of
// the message, without the line end that echo adds.
void PrintTest::failingQueueIsReported()
{
    const auto notStarted = Destination(QStringLiteral("office"), QStringLiteral("/no/such/lp")).send(document("X"));
    QVERIFY(notStarted);
    QVERIFY2(notStarted->contains(QLatin1String("\"office\"")), qPrintable(*notStarted));

    QTemporaryDir dir;
    // The script reads its input to the end before it fails, so the sender is not cut off by a
    // closed pipe and the exit code and error text are what the test sees.
    const QString lp = fakeLp(dir.path(), dir.filePath(QStringLiteral("received")),
                              "cat >/dev/null\necho 'lp: Error - No default destination.' >&2\nexit 1\n");
    const auto refused = Destination(QString(), lp).send(document("X"));
    QVERIFY(refused);
    QCOMPARE(*refused, QStringLiteral("The printer \"the default printer\" (printer setting) cannot be opened: "
                                      "lp: Error - No default destination."));
}

void PrintTest::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("linesPerPage");
    QTest::addColumn<QList<int>>("rowsOnPages");
    // Heading of 3 lines and closing of 2 around the rows.
    QTest::newRow("all on one page") << 4 << 10 << QList<int>{4};
    // A printout without rows still makes one page, holding the heading and the closing.
    QTest::newRow("no rows") << 0 << 10 << QList<int>{0};
    // 3 heading lines, 5 rows and 2 closing lines make exactly 10, the largest count that still
    // fits on one page.
    QTest::newRow("exactly full") << 5 << 10 << QList<int>{5};
    // 3 and 7 fill the page, so the closing goes to a second page, which carries the heading again
    // and no rows.
    QTest::newRow("closing moves to a page of its own") << 7 << 10 << QList<int>{7, 0};
    QTest::newRow("rows split, heading on each page") << 16 << 10 << QList<int>{7, 7, 2};
    // The second page holds 3 and 6 lines and has one left. The closing needs two and must not be
    // split, so it moves on as a whole.
    QTest::newRow("closing stays together") << 13 << 10 << QList<int>{7, 6, 0};
}

void PrintTest::pages()
{
    QFETCH(int, rows);
    QFETCH(int, linesPerPage);
    QFETCH(QList<int>, rowsOnPages);
    const Printout printout{.title = "T", .heading = {"SHOP", "=====", "item qty"}, .rows = numbered("row ", rows),
                            .closing = {"-----", "Total 9"}};
    const QVector<QStringList> pages = paginate(printout, linesPerPage);
    // Comes before the loop because a failed QCOMPARE leaves the method; with unequal counts
    // rowsOnPages.at(p) would run out of range.
    QCOMPARE(pages.size(), rowsOnPages.size());
    QStringList again = printout.heading; // the pages, with the repeated headings taken out
    qsizetype nextRow = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList& page = pages.at(p);
        QVERIFY2(page.size() <= linesPerPage, qPrintable(page.join(QLatin1Char('|'))));
        QCOMPARE(page.mid(0, 3), printout.heading);
        // nextRow is the count of rows on the earlier pages. For 16 rows the pages are compared
        // with the rows from 0, 7 and 14 on.
        QCOMPARE(page.mid(3, rowsOnPages.at(p)), printout.rows.mid(nextRow, rowsOnPages.at(p)));
        nextRow += rowsOnPages.at(p);
        again << page.mid(3);
    }
    QCOMPARE(pages.last().mid(pages.last().size() - 2), printout.closing);
    // Joined together, the pages must give the printout's own lines once more, which catches a
    // line lost or added between pages that the checks per page would miss.
    QCOMPARE(again, printout.lines());
}

QTEST_GUILESS_MAIN(PrintTest)
#include "tst_print.moc"
