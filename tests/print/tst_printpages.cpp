/*
 * Renders printouts to PDF and reads them back to check the text, the page breaks and the title.
 * pdfText returns the lines page by page, so the tests can compare them with the Printout they
 * started from. The title is read by the external tool pdfinfo, which must be installed for the
 * last test.
 */
#include "print/pages.h"
#include "print/printout.h"
#include "support/pdftext.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

Printout longRegister(int rows)
{
    Printout printout{.title = QStringLiteral("Datewise Sales Register 12/01/2026 - 12/18/2026"),
                      .heading = {QStringLiteral("               COMPANY NAME"), QStringLiteral("=========="),
                                  QStringLiteral("invoice   Date     party")},
                      .rows = {},
                      .closing = {QStringLiteral("----------"), QStringLiteral("Total (Rs.)   99")}};
    // arg() fills both places of %1 with the number padded to five characters, so row 7 ends in
    // "PARTY     7" and the rows stay distinct.
    for (int i = 1; i <= rows; ++i)
        printout.rows << QStringLiteral("  %1 12/18/2026 PARTY %1").arg(i, 5);
    return printout;
}

} // namespace

class PrintPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pdfCarriesTheLinesOnPagesWithRepeatedHeadings();
    void pdfCarriesEveryScript_data();
    void pdfCarriesEveryScript();
    void pdfIsTitled();
};

void PrintPagesTest::pdfCarriesTheLinesOnPagesWithRepeatedHeadings()
{
    const Printout printout = longRegister(150);
    const QVector<QStringList> pages = pdfText(pdfDocument(printout));
    // 150 rows must need at least three pages, otherwise repeated headings would hardly be tested.
    // The exact count depends on the layout and is left open.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QStringList rows;
    for (const QStringList& page : pages) {
        // Runs of blanks do not come back as they were written, so the expected lines go through
        // withoutBlanks first.
        QCOMPARE(page.mid(0, 3), withoutBlanks(printout.heading));
        rows << page.mid(3);
    }
    // With the headings removed, the last two lines are the closing and the rest must be the 150
    // rows in their order.
    QCOMPARE(rows.mid(rows.size() - 2), withoutBlanks(printout.closing));
    QCOMPARE(rows.mid(0, rows.size() - 2), withoutBlanks(printout.rows));
}

void PrintPagesTest::pdfCarriesEveryScript_data()
{
    QTest::addColumn<QString>("party");
    QTest::newRow("accents") << QStringLiteral("CAFÉ MÜLLER ÑANDÚ");
    QTest::newRow("rupee sign") << QStringLiteral("CAFÉ RAJ ₹ 5");
    QTest::newRow("CJK") << QStringLiteral("北京商店 5");
}

void PrintPagesTest::pdfCarriesEveryScript()
{
    QFETCH(QString, party);
    const Printout printout{.title = QStringLiteral("Sales 1"), .heading = {QStringLiteral("Party:   ") + party},
                            .rows = {}, .closing = {}};
    const QVector<QStringList> pages = pdfText(pdfDocument(printout));
    QCOMPARE(pages.size(), 1);
    // The three blanks after "Party:" are read back as one, while the party's name must return
    // character for character.
    QCOMPARE(pages.first(), QStringList{QStringLiteral("Party: ") + party});
}

void PrintPagesTest::pdfIsTitled()
{
    const QByteArray pdf = pdfDocument(longRegister(1));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("doc.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file.fileName()});
    // Also fails when pdfinfo could not be started, or still runs after 30 seconds.
    QVERIFY(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    QVERIFY2(info.contains(QLatin1String("Datewise Sales Register 12/01/2026 - 12/18/2026")), qPrintable(info));
}

QTEST_MAIN(PrintPagesTest)
#include "tst_printpages.moc"
