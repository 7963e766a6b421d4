#include "print/lineprinter.h"
#include "print/pad.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;

class PrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pad_data();
    void pad();
    void printsLinesWithCrLfInOneByteCharacters();
    void overwritesThePreviousPrintout();
    void unopenablePrinterIsNamed();
    void queueGetsTheTextOnItsInput();
    void failingQueueIsReported();
};

void PrintTest::pad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("left");
    QTest::newRow("shorter") << "SOAP" << 6 << "SOAP  " << "  SOAP";
    QTest::newRow("exact") << "SOAP" << 4 << "SOAP" << "SOAP";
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

void PrintTest::printsLinesWithCrLfInOneByteCharacters()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lpt.txt"));
    LinePrinter printer(path);
    QVERIFY(!printer.print({QStringLiteral("BILL"), QString(), QStringLiteral("CAFÉ  12.5")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("BILL\r\n\r\nCAF\xC9  12.5\r\n"));
}

void PrintTest::overwritesThePreviousPrintout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lpt.txt"));
    LinePrinter printer(path);
    QVERIFY(!printer.print({QStringLiteral("A LONG FIRST PRINTOUT")}));
    QVERIFY(!printer.print({QStringLiteral("SHORT")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("SHORT\r\n"));
}

void PrintTest::unopenablePrinterIsNamed()
{
    LinePrinter printer(QStringLiteral("/no/such/folder/lpt"));
    const auto error = printer.print({QStringLiteral("X")});
    QVERIFY(error);
    QVERIFY2(error->contains(QLatin1String("\"/no/such/folder/lpt\"")), qPrintable(*error));
    QVERIFY2(error->contains(QLatin1String("printer setting")), qPrintable(*error));
}

void PrintTest::queueGetsTheTextOnItsInput()
{
    QTemporaryDir dir;
    const QString received = dir.filePath(QStringLiteral("received"));
    const QString lp = dir.filePath(QStringLiteral("lp"));
    QFile script(lp);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.args'\ncat > '%1'\n").arg(received).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    LinePrinter printer(QStringLiteral("counter; rm -rf x"), lp);
    QVERIFY(!printer.print({QStringLiteral("LINE 1"), QStringLiteral("LINE 2")}));
    QFile out(received);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("LINE 1\r\nLINE 2\r\n"));
    QFile args(received + QStringLiteral(".args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // The queue name reaches the command as one argument, never through a shell.
    QCOMPARE(args.readAll(), QByteArray("-d counter; rm -rf x\n"));
}

void PrintTest::failingQueueIsReported()
{
    LinePrinter missing(QStringLiteral("office"), QStringLiteral("/no/such/lp"));
    const auto notStarted = missing.print({QStringLiteral("X")});
    QVERIFY(notStarted);
    QVERIFY2(notStarted->contains(QLatin1String("\"office\"")), qPrintable(*notStarted));

    LinePrinter refusing(QString(), QStringLiteral("false"));
    const auto refused = refusing.print({QStringLiteral("X")});
    QVERIFY(refused);
    QVERIFY2(refused->contains(QLatin1String("the default printer")), qPrintable(*refused));
}

QTEST_GUILESS_MAIN(PrintTest)
#include "tst_print.moc"
