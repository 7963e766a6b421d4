/*
 * Checks that shop records survive the trip out to CSV and back, and that a faulty file changes
 * nothing in the database. Some tests call csvBytes and readCsv directly; the others go through
 * importMaster or tableCsv against a fresh TestDb. An import is judged by its ImportReport
 * (refused lines with reasons, accepted rows, whether anything was written) and then by the tables
 * themselves. Lines are counted from 1 with the heading, so data row n of a plain file stands on
 * line n + 1. Several expected messages rest on the records fillMasters stores.
 */
#include "shop/masters/companymaster.h"
#include "shop/values/csv.h"
#include "shop/masters/masterimport.h"
#include "shop/masters/partymaster.h"
#include "shop/masters/productmaster.h"
#include "shop/upkeep/tableexport.h"
#include "core/errors.h"
#include "support/testdb.h"

#include <QFile>
#include <QMap>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kProductHeading = QStringLiteral("cmpid,mfgname,psrno,prodname,shortname,model,mrp,wr,rate,boxno\r\n");

// Everything a master table holds, row by row in a fixed order.
QStringList tableRows(const TestDb& db, const QString& table)
{
    // Sorts by the second and third columns, whatever they are called, so one query serves every
    // master. Two databases filled in different orders still compare equal, as long as those
    // columns tell the rows apart.
    return db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 2, 3").arg(table));
}

// The texts are awkward for CSV: commas, double quotes, a line feed inside an address, letters of
// several scripts and many empty fields. Other tests lean on these values. The name LED BULB 9 W,
// the item code L9, serial number 2 of company HV and party ID 1 must stay taken, or rows meant to
// be refused would be accepted.
void fillMasters(const Store& store)
{
    saveCompany(store, {.code = "HV", .name = "HAVELL'S, DELHI", .shortName = "HV", .address = "LINE 1\nLINE 2", .pin = "110001"});
    saveCompany(store, {.code = "SV", .name = "SHREE VINAYAK", .shortName = "", .address = "", .pin = ""});
    saveProduct(store, {.cmpid = "HV", .mfgName = "HAVELL'S, DELHI", .psrno = "1", .prodname = "LED BULB 9 W",
                        .shortName = "LED9", .model = "L9", .mrp = Decimal::whole(120), .wr = Decimal::whole(12), .rate = Decimal::whole(95), .boxno = "A1"});
    saveProduct(store, {.cmpid = "HV", .mfgName = "HAVELL'S, DELHI", .psrno = "2", .prodname = "CABLE \"FR\" 1.5 MM",
                        .shortName = "", .model = "C15", .mrp = {}, .wr = {}, .rate = requireDecimal("1450.5", "Rate"), .boxno = ""});
    saveProduct(store, {.cmpid = "SV", .mfgName = "SHREE VINAYAK", .psrno = "1", .prodname = "CAFÉ LAMP ₹ 北京",
                        .shortName = "CL", .model = "CL1", .mrp = Decimal::whole(99), .wr = Decimal::whole(0), .rate = Decimal::whole(80), .boxno = "B2"});
    addParty(store, {.id = "1", .name = "VIJAY ELECTRICIANS", .shortName = "VE", .address = "MG ROAD, PUNE",
                      .city = "PUNE", .phone = "020 555", .mobile = "98", .pin = "411001", .cbso = "C", .accType = "D"});
    addParty(store, {.id = "2", .name = "HOTEL SAGAR", .shortName = "", .address = "", .city = "", .phone = "",
                      .mobile = "", .pin = "", .cbso = "", .accType = ""});
}

// Keeps the report's order and any repeated line, so comparing with an expected list also proves
// the order of the refusals and that none is told twice.
QList<int> refusedLines(const ImportReport& report)
{
    QList<int> lines;
    for (const RefusedRow& row : report.refused)
        lines << row.line;
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no test
// itself: it fills the table for the slot of the same name without the ending, which then runs
// once for each row. Rename such a pair together, or the test loses its rows.
class CsvTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsSurviveWritingAndReading_data();
    void fieldsSurviveWritingAndReading();
    void writesRfc4180();
    void cellsASpreadsheetWouldRunAreWrittenAsText_data();
    void cellsASpreadsheetWouldRunAreWrittenAsText();
    void readsFilesAsSpreadsheetsWriteThem();
    void faultsAreFoundWithTheirLine_data();
    void faultsAreFoundWithTheirLine();
    void aFieldOfTheLongestLengthIsRead();
    void figureColumnsHoldFiguresOnly_data();
    void figureColumnsHoldFiguresOnly();
    void aLongFileTellsHowFarItHasCome();
    void mastersMakeTheRoundTrip_data();
    void mastersMakeTheRoundTrip();
    void badProductFilesWriteNothing_data();
    void badProductFilesWriteNothing();
    void partiesAreCheckedAsTheScreenChecksThem();
    void aLongFileWithOneBadRowWritesNothing();
    void aBadRowInTheMiddleOfALongFileWritesNothing_data();
    void aBadRowInTheMiddleOfALongFileWritesNothing();
    void aLongFileTellsEachRefusalInTheOrderOfItsLines_data();
    void aLongFileTellsEachRefusalInTheOrderOfItsLines();
    void previewWritesNothing();
    void unknownTableIsNamed();
    void templatesImportIntoAnEmptyShop_data();
    void templatesImportIntoAnEmptyShop();
};

void CsvTest::fieldsSurviveWritingAndReading_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "SOAP";
    QTest::newRow("empty") << "";
    QTest::newRow("comma") << "MG ROAD, PUNE";
    QTest::newRow("quotes") << "CABLE \"FR\" 1.5\"";
    QTest::newRow("line breaks") << "LINE 1\r\nLINE 2\nLINE 3";
    QTest::newRow("blanks kept") << "  12  ";
    QTest::newRow("every script") << "CAFÉ ₹ 北京";
}

void CsvTest::fieldsSurviveWritingAndReading()
{
    QFETCH(QString, field);
    // The field stands first, last and in the middle of a record, since separators and line ends
    // touch it differently in each place. The last record ends with an empty field, so its
    // trailing comma must still yield a third field.
    const CsvFile file = readCsv(csvBytes({"a", "b", "c"}, {{field, "x", field}, {"next", field, ""}}));
    QCOMPARE(file.fault, QString());
    QCOMPARE(file.records.size(), 3);
    QCOMPARE(file.records.at(1).fields, (QStringList{field, "x", field}));
    QCOMPARE(file.records.at(2).fields, (QStringList{"next", field, ""}));
}

void CsvTest::writesRfc4180()
{
    QCOMPARE(csvBytes({"name", "address"}, {{"HOTEL \"SAGAR\"", "MG ROAD, PUNE"}, {"RAVI", ""}}),
             QByteArray("name,address\r\n\"HOTEL \"\"SAGAR\"\"\",\"MG ROAD, PUNE\"\r\nRAVI,\r\n"));
}

// A cell that starts with =, +, -, @, a tab or a CR gets a ' in front, unless it is a negative
// number: -2+3 becomes '-2+3, but -15.5 stays a figure. The guard goes in before the CSV quoting,
// so in a quoted cell it stands inside the outer quotes.
void CsvTest::cellsASpreadsheetWouldRunAreWrittenAsText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("a sum") << "=1+2" << QByteArray("'=1+2");
    QTest::newRow("a link") << "=HYPERLINK(\"http://x.example/?q=1\",\"PAID\")"
                            << QByteArray("\"'=HYPERLINK(\"\"http://x.example/?q=1\"\",\"\"PAID\"\")\"");
    QTest::newRow("plus") << "+91 98220 12345" << QByteArray("'+91 98220 12345");
    QTest::newRow("minus, not a number") << "-2+3" << QByteArray("'-2+3");
    QTest::newRow("a dash alone") << "-" << QByteArray("'-");
    QTest::newRow("at") << "@SUM(A1:A9)" << QByteArray("'@SUM(A1:A9)");
    QTest::newRow("a tab first") << "\tCMD" << QByteArray("'\tCMD");
    QTest::newRow("a CR first") << "\rCMD" << QByteArray("\"'\rCMD\"");
    QTest::newRow("a negative amount stays a number") << "-15.5" << QByteArray("-15.5");
    QTest::newRow("a negative whole number") << "-15" << QByteArray("-15");
    QTest::newRow("a plain amount") << "15.50" << QByteArray("15.50");
    QTest::newRow("a sign inside the text") << "SOAP = 5 + 1" << QByteArray("SOAP = 5 + 1");
    // Written without a second ', and it must read back with the one it has. The reader therefore
    // has to tell a guard, as in '=1+2, from an apostrophe that belongs to the text.
    QTest::newRow("a quote first, as typed") << "'QUOTED" << QByteArray("'QUOTED");
    QTest::newRow("empty") << "" << QByteArray("");
}

// As a spreadsheet opens the file: the guard is a leading ', and the file reads back as it was.
void CsvTest::cellsASpreadsheetWouldRunAreWrittenAsText()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    const QByteArray bytes = csvBytes({"name"}, {{cell}});
    QCOMPARE(bytes, QByteArray("name\r\n") + written + "\r\n");
    const CsvFile file = readCsv(bytes);
    QCOMPARE(file.fault, QString());
    // An empty cell in a table of one column makes a blank line, and readCsv leaves blank lines
    // out, so there is no second record to look at.
    if (!cell.isEmpty())
        QCOMPARE(file.records.at(1).fields, QStringList{cell});
}

void CsvTest::readsFilesAsSpreadsheetsWriteThem()
{
    const CsvFile file = readCsv("\xEF\xBB\xBFname,city\n\nRAVI,PUNE\n\"A\nB\",X\nLAST,ROW");
    QCOMPARE(file.fault, QString());
    QCOMPARE(file.records.size(), 4);
    QCOMPARE(file.records.at(0).fields, (QStringList{"name", "city"}));
    QCOMPARE(file.records.at(1).line, 3); // the blank line is left out, but counted
    QCOMPARE(file.records.at(2).fields, (QStringList{"A\nB", "X"}));
    QCOMPARE(file.records.at(3).line, 6);
    QCOMPARE(file.records.at(3).fields, (QStringList{"LAST", "ROW"}));
}

void CsvTest::faultsAreFoundWithTheirLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fault");
    QTest::newRow("quote never closed") << QByteArray("a,b\r\nx,\"open\r\nmore\r\n") << 2 << "a quote opened here is never closed";
    QTest::newRow("quote inside a plain field") << QByteArray("a,b\r\nx,y\r\n12\"5,z\r\n") << 3
                                                << "a quote inside a field that does not begin with one";
    QTest::newRow("text after the closing quote") << QByteArray("a,b\r\n\"x\"y,z\r\n") << 2
                                                  << "text after the closing quote of a field";
    QTest::newRow("not UTF-8") << QByteArray("a,b\r\nx,y\r\nCAF\xC9,z\r\n") << 3
                               << "the text is not UTF-8 (save the file as UTF-8 text)";
    // The length is passed because QByteArray would otherwise end the text at its first NUL, and
    // the byte under test would be lost.
    QTest::newRow("a NUL byte") << QByteArray("a,b\r\nx,SO\0AP\r\n", 15) << 2
                                << "field 2 holds a NUL byte, which no text may hold";
    QTest::newRow("a NUL byte in quotes") << QByteArray("a,b\r\n\"SO\0AP\",y\r\n", 15) << 2
                                          << "field 1 holds a NUL byte, which no text may hold";
    QTest::newRow("a field too long") << "a,b\r\nx,y\r\n" + QByteArray(kLongestCsvField + 1, 'N') + ",z\r\n" << 3
                                      << "field 1 is longer than 1000 characters";
    // 600 characters, CR LF and 600 more make 1202, though neither part reaches 1000 alone. The
    // length is counted over the whole field, and the line told is the one where the field begins.
    QTest::newRow("a quoted field too long, over lines")
        << "a,b\r\nx,\"" + QByteArray(600, 'N') + "\r\n" + QByteArray(600, 'N') + "\"\r\n" << 2
        << "field 2 is longer than 1000 characters";
    QTest::newRow("50 MB in one name") << "a,b\r\n" + QByteArray(50 * 1024 * 1024, 'N') << 2
                                       << "field 1 is longer than 1000 characters";
}

void CsvTest::faultsAreFoundWithTheirLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, fault);
    const CsvFile file = readCsv(bytes);
    QCOMPARE(file.faultLine, line);
    QCOMPARE(file.fault, fault);
}

void CsvTest::aFieldOfTheLongestLengthIsRead()
{
    const CsvFile file = readCsv("a,b\r\n\"" + QByteArray(kLongestCsvField, 'N') + "\"," + QByteArray(kLongestCsvField, 'M'));
    // A faultLine of 0 means no fault, as lines start at 1. The first field is 1002 bytes long
    // with its quotes, so the limit counts the content and not the marks around it.
    QCOMPARE(file.faultLine, 0);
    QCOMPARE(file.records.at(1).fields, QStringList({QString(kLongestCsvField, 'N'), QString(kLongestCsvField, 'M')}));
}

// Pairs the name of a master with its table; parties are kept in suppliermaster. The test
// dereferences masterNamed at once, so a name added here must be one it knows.
void CsvTest::mastersMakeTheRoundTrip_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("table");
    QTest::newRow("products") << "products" << "productmaster";
    QTest::newRow("parties") << "parties" << "suppliermaster";
    QTest::newRow("companies") << "companies" << "companymaster";
}

// Exports a filled database, imports that file into an empty one and compares the two in two ways:
// by their rows, which shows that the values arrived, and by a second export, which must match the
// first byte for byte.
void CsvTest::mastersMakeTheRoundTrip()
{
    QFETCH(QString, master);
    QFETCH(QString, table);
    TestDb full;
    fillMasters(full.store());
    const QByteArray exported = tableCsv(full.store(), table);
    QVERIFY(exported.startsWith(masterColumns(*masterNamed(master)).join(',').toUtf8() + "\r\n"));

    TestDb empty;
    const ImportReport report = importMaster(empty.store(), *masterNamed(master), exported, true);
    QCOMPARE(refusedLines(report), QList<int>());
    QVERIFY(report.written);
    QCOMPARE(report.added.size(), full.count(table));
    QCOMPARE(tableRows(empty, table), tableRows(full, table));
    QCOMPARE(tableCsv(empty.store(), table), exported);
}

void CsvTest::badProductFilesWriteNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QString>("firstReason");
    const QByteArray h = kProductHeading.toUtf8();
    const QByteArray good = "HV,HAVELLS,5,FAN 48,F48,F48,2000,12,1800,C1\r\n";
    QTest::newRow("empty file") << QByteArray() << QList<int>{1}
                                << "the file is empty; its first line must name the columns "
                                   "cmpid,mfgname,psrno,prodname,shortname,model,mrp,wr,rate,boxno";
    QTest::newRow("too few fields") << h + good + "HV,HAVELLS,6,FAN 56\r\n" << QList<int>{3}
                                    << "4 fields, where the first line names 10 columns";
    QTest::newRow("too many fields") << h + "HV,HAVELLS,6,FAN 56,F,F56,1,1,1,C,EXTRA\r\n" + good << QList<int>{2}
                                     << "11 fields, where the first line names 10 columns";
    QTest::newRow("quote never closed") << h + good + "HV,\"HAVELLS,7,X,X,X7,1,1,1,C\r\n" << QList<int>{3}
                                        << "a quote opened here is never closed";
    QTest::newRow("name already stored") << h + "HV,HAVELLS,6,LED BULB 9 W,X,NEW1,1,1,1,C\r\n" << QList<int>{2}
                                         << "Product already exist and assign to other product please choose another";
    QTest::newRow("item code already stored") << h + good + "HV,HAVELLS,6,NEW LAMP,X,L9,1,1,1,C\r\n" << QList<int>{3}
                                              << "Item Code already exist and assign to other product please choose another";
    QTest::newRow("name twice in the file") << h + good + good << QList<int>{3}
                                            << "Product already exist and assign to other product please choose another";
    QTest::newRow("serial number no number") << h + "HV,HAVELLS,six,NEW LAMP,X,N1,1,1,1,C\r\n" + good
                                                   + "HV,HAVELLS,7.5,OTHER LAMP,X,N2,1,1,1,C\r\n"
                                             << QList<int>{2, 4} << "Product Sr. No must be a number";
    QTest::newRow("unknown column") << QByteArray("cmpid,colour\r\nHV,RED\r\n") << QList<int>{1}
                                    << "the first line names a column \"colour\"; the products columns are cmpid, "
                                       "mfgname, psrno, prodname, shortname, model, mrp, wr, rate, boxno";
    // Six columns are missing, from shortname to boxno, and the message names the first of them.
    QTest::newRow("column missing") << QByteArray("cmpid,mfgname,psrno,prodname\r\nHV,X,1,Y\r\n") << QList<int>{1}
                                    << "the first line lacks the column \"shortname\"";
}

void CsvTest::badProductFilesWriteNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QList<int>, lines);
    QFETCH(QString, firstReason);
    TestDb db;
    fillMasters(db.store());
    const QStringList before = tableRows(db, QStringLiteral("productmaster"));
    const ImportReport report = importMaster(db.store(), Master::Products, csv, true);
    QCOMPARE(refusedLines(report), lines);
    QCOMPARE(report.refused.first().reason, firstReason);
    QVERIFY(!report.written);
    QCOMPARE(tableRows(db, QStringLiteral("productmaster")), before);
    // The connection takes the next action as before.
    saveProduct(db.store(), {.cmpid = "HV", .mfgName = "H", .psrno = "9", .prodname = "AFTER", .shortName = "",
                             .model = "AFTER", .mrp = {}, .wr = {}, .rate = {}, .boxno = ""});
    QCOMPARE(db.count(QStringLiteral("productmaster")), before.size() + 1);
}

void CsvTest::figureColumnsHoldFiguresOnly_data()
{
    QTest::addColumn<QByteArray>("figures"); // mrp,wr,rate
    QTest::addColumn<QString>("reason");
    QTest::newRow("beyond any double's reach") << QByteArray("1e308,1,1") << "Column \"mrp\" is too large";
    QTest::newRow("not a number") << QByteArray("1,NaN,1") << "Column \"wr\" must be a number";
    QTest::newRow("infinity") << QByteArray("1,1,inf") << "Column \"rate\" must be a number";
    QTest::newRow("hexadecimal") << QByteArray("1,1,0x10") << "Column \"rate\" must be a number";
    // The quotes keep 1,5 together as one field. Without them the row would have eleven fields and
    // be refused for that instead.
    QTest::newRow("decimal comma") << QByteArray("1,1,\"1,5\"") << "Column \"rate\" must be a number";
    QTest::newRow("letters") << QByteArray("1,1,abc") << "Column \"rate\" must be a number";
    QTest::newRow("a unit after the figure") << QByteArray("12kg,1,1") << "Column \"mrp\" must be a number";
    QTest::newRow("a fifth decimal") << QByteArray("1,1,12.34567") << "Column \"rate\" has too many decimals";
    QTest::newRow("subnormal") << QByteArray("1e-320,1,1") << "Column \"mrp\" is too small";
    // An empty reason marks the file that must be taken: an empty mrp, a wr with a blank between
    // its digits and a rate with blanks around it.
    QTest::newRow("figures, blanks and empty ones") << QByteArray(",1 2.5, -0.0001 ") << QString();
}

void CsvTest::figureColumnsHoldFiguresOnly()
{
    QFETCH(QByteArray, figures);
    QFETCH(QString, reason);
    TestDb db;
    const QByteArray csv = kProductHeading.toUtf8() + "HV,HAVELLS,5,FAN 48,F48,F48,2000,12,1800,C1\r\n"
                           + "HV,HAVELLS,6,FAN 56,F56,F56," + figures + ",C2\r\n";
    const ImportReport report = importMaster(db.store(), Master::Products, csv, true);
    if (reason.isEmpty()) {
        QVERIFY(report.written);
        QCOMPARE(db.count(QStringLiteral("productmaster")), 2);
        return;
    }
    QCOMPARE(refusedLines(report), QList<int>{3});
    QCOMPARE(report.refused.first().reason, reason);
    QVERIFY(!report.written);
    QCOMPARE(db.count(QStringLiteral("productmaster")), 0);
}

// The callback gets the rows checked so far and the total, which leaves the heading out: 2000, not
// 2001. It comes once for each row, and in a preview too, since nothing is written here.
void CsvTest::aLongFileTellsHowFarItHasCome()
{
    TestDb db;
    QByteArray csv = kProductHeading.toUtf8();
    for (int n = 1; n <= 2000; ++n)
        csv += QStringLiteral("HV,HAVELLS,%1,PRODUCT %1,P%1,M%1,10,1,9,A\r\n").arg(n).toUtf8();
    QList<qsizetype> told;
    qsizetype rows = 0;
    const ImportReport report = importMaster(db.store(), Master::Products, csv, false, [&](qsizetype checked, qsizetype of) {
        told << checked;
        rows = of;
    });
    QCOMPARE(report.added.size(), 2000);
    QCOMPARE(rows, 2000);
    QCOMPARE(told.size(), 2000);
    QCOMPARE(told.last(), 2000);
}

void CsvTest::partiesAreCheckedAsTheScreenChecksThem()
{
    TestDb db;
    fillMasters(db.store());
    const QByteArray csv = "ID,suppname,shortname,address,city,phone,mobile,pin,cbso,acctype\r\n"
                           "3,NEW PARTY,,,,,,,,\r\n"
                           "1,TAKEN ID,,,,,,,,\r\n"
                           "X7,NO NUMBER,,,,,,,,\r\n"
                           "3,TWICE,,,,,,,,\r\n";
    const ImportReport report = importMaster(db.store(), Master::Parties, csv, true);
    QCOMPARE(refusedLines(report), (QList<int>{3, 4, 5}));
    QCOMPARE(report.refused.at(0).reason, QStringLiteral("Party ID 1 is already used by another party"));
    QCOMPARE(report.refused.at(2).reason, QStringLiteral("Party ID 3 is already used by another party"));
    // The report lists the rows that passed even when other refusals keep them from being written,
    // so the new party appears here while the table still counts 2.
    QCOMPARE(report.added, (QVector<QStringList>{{"3", "NEW PARTY", "", "", "", "", "", "", "", ""}}));
    QCOMPARE(db.count(QStringLiteral("suppliermaster")), 2);
}

// The 99,999 sound rows come first and the bad one last, so the refusal is found when nearly
// everything has been checked. Rows stored along the way and left there would show in the count.
void CsvTest::aLongFileWithOneBadRowWritesNothing()
{
    TestDb db;
    QByteArray csv = kProductHeading.toUtf8();
    const int rows = 100000;
    for (int n = 1; n < rows; ++n)
        csv += QStringLiteral("HV,HAVELLS,%1,PRODUCT %1,P%1,M%1,10,1,9,A\r\n").arg(n).toUtf8();
    csv += "HV,HAVELLS,100000,PRODUCT 1,P,NEW,10,1,9,A\r\n"; // the name of the first row again
    const ImportReport report = importMaster(db.store(), Master::Products, csv, true);
    QCOMPARE(refusedLines(report), QList<int>{rows + 1});
    QCOMPARE(report.added.size(), rows - 1);
    QVERIFY(!report.written);
    QCOMPARE(db.count(QStringLiteral("productmaster")), 0);
}

// Small letters in several rows show that names, item codes and company codes are compared without
// regard to case. Serial number 0 is free in both master and file, so a row that uses it fails for
// the reason under test and not for its serial number.
void CsvTest::aBadRowInTheMiddleOfALongFileWritesNothing_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a name of the master, in small letters") << QByteArray("HV,HAVELLS,0,led bulb 9 w,X,NEW,1,1,1,C")
                                                       << "Product already exist and assign to other product please "
                                                          "choose another";
    QTest::newRow("an item code of the master") << QByteArray("HV,HAVELLS,0,NEW LAMP,X,l9,1,1,1,C")
                                                << "Item Code already exist and assign to other product please "
                                                   "choose another";
    QTest::newRow("a name further up the file") << QByteArray("HV,HAVELLS,0,product 7,X,NEW,1,1,1,C")
                                                << "Product already exist and assign to other product please "
                                                   "choose another";
    QTest::newRow("an item code further up the file") << QByteArray("HV,HAVELLS,0,NEW LAMP,X,m12,1,1,1,C")
                                                      << "Item Code already exist and assign to other product "
                                                         "please choose another";
    QTest::newRow("a serial number of the master") << QByteArray("HV,HAVELLS,2,NEW LAMP,X,NEW,1,1,1,C")
                                                   << "Product Sr. No 2 is already used by another product of company HV";
    // Serial numbers in the file are the row number plus 100, so 107 belongs to row 7. The message
    // repeats the company as this row spells it.
    QTest::newRow("a serial number further up the file, in small letters")
        << QByteArray("hv,HAVELLS,107,NEW LAMP,X,NEW,1,1,1,C")
        << "Product Sr. No 107 is already used by another product of company hv";
    QTest::newRow("a fifth decimal") << QByteArray("HV,HAVELLS,0,NEW LAMP,X,NEW,1,1,12.00005,C")
                                     << "Column \"rate\" has too many decimals";
    QTest::newRow("a serial number that is none") << QByteArray("HV,HAVELLS,X,NEW LAMP,X,NEW,1,1,1,C")
                                                  << "Product Sr. No must be a number";
    QTest::newRow("too few fields") << QByteArray("HV,HAVELLS,0,NEW LAMP") << "4 fields, where the first line names 10 columns";
}

// One bad row half way through 100,000 new products: it alone is refused, and neither a product
// nor a line of the journal is written.
void CsvTest::aBadRowInTheMiddleOfALongFileWritesNothing()
{
    QFETCH(QByteArray, bad);
    QFETCH(QString, reason);
    TestDb db;
    fillMasters(db.store());
    const int products = db.count(QStringLiteral("productmaster"));
    const int journal = db.count(QStringLiteral("journal"));
    const int rows = 100000;
    QByteArray csv = kProductHeading.toUtf8();
    for (int n = 1; n <= rows; ++n) {
        csv += n == rows / 2 ? bad + "\r\n"
                             : QStringLiteral("HV,HAVELLS,%1,PRODUCT %2,P%2,M%2,10,1,9,A\r\n").arg(n + 100).arg(n).toUtf8();
    }
    const ImportReport report = importMaster(db.store(), Master::Products, csv, true);
    QCOMPARE(refusedLines(report), QList<int>{rows / 2 + 1});
    QCOMPARE(report.refused.first().reason, reason);
    QCOMPARE(report.added.size(), rows - 1);
    QVERIFY(!report.written);
    QCOMPARE(db.count(QStringLiteral("productmaster")), products);
    QCOMPARE(db.count(QStringLiteral("journal")), journal);
}

void CsvTest::aLongFileTellsEachRefusalInTheOrderOfItsLines_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("imported") << true;
    QTest::newRow("previewed") << false;
}

// Several bad rows in a long file, some found against the master and some against rows above
// them: each is told once, with its line, in the file's order, and a row refused keeps nothing for
// the rows after it (its item code stays free for a later row). Nothing is written.
void CsvTest::aLongFileTellsEachRefusalInTheOrderOfItsLines()
{
    QFETCH(bool, write);
    TestDb db;
    fillMasters(db.store());
    const int products = db.count(QStringLiteral("productmaster"));
    const int journal = db.count(QStringLiteral("journal"));
    // The keys are row numbers, so the line told is the key plus one. Serial numbers 900 to 904
    // lie beyond the 101 to 400 of the ordinary rows and cause no clash of their own.
    const QMap<int, QByteArray> bad = {
        {100, "HV,HAVELLS,900,LED BULB 9 W,X,FREE1,1,1,1,C"}, // a name of the master; its code stays free
        {150, "HV,HAVELLS,901,LATE LAMP,X,FREE1,1,1,1,C"},    // so this row is taken
        {200, "HV,HAVELLS,902,PRODUCT 7,X,NEW2,1,1,1,C"},     // a name further up the file
        {250, "HV,HAVELLS,903,NEW LAMP,X,NEW3,1,1,12.00005,C"},
        {280, "HV,HAVELLS,2,OLD SERIAL,X,NEW4,1,1,1,C"}, // a serial number of the master
        {299, "HV,HAVELLS,904,LAST,X,m12,1,1,1,C"},      // an item code further up the file
    };
    const int rows = 300;
    QByteArray csv = kProductHeading.toUtf8();
    for (int n = 1; n <= rows; ++n)
        csv += bad.value(n, QStringLiteral("HV,HAVELLS,%1,PRODUCT %2,P%2,M%2,10,1,9,A").arg(n + 100).arg(n).toUtf8()) + "\r\n";
    const ImportReport report = importMaster(db.store(), Master::Products, csv, write);
    QCOMPARE(refusedLines(report), (QList<int>{101, 201, 251, 281, 300}));
    QStringList reasons;
    for (const RefusedRow& row : report.refused)
        reasons << row.reason;
    QCOMPARE(reasons, (QStringList{"Product already exist and assign to other product please choose another",
                                   "Product already exist and assign to other product please choose another",
                                   "Column \"rate\" has too many decimals",
                                   "Product Sr. No 2 is already used by another product of company HV",
                                   "Item Code already exist and assign to other product please choose another"}));
    QCOMPARE(report.added.size(), rows - 5);
    // Rows 1 to 149 without row 100 make 148 accepted rows, so row 150 has index 148 and row 151
    // follows at 149. Field 3 is prodname.
    QCOMPARE(report.added.at(148).at(3), QStringLiteral("LATE LAMP"));
    QCOMPARE(report.added.at(149).at(3), QStringLiteral("PRODUCT 151"));
    QVERIFY(!report.written);
    QCOMPARE(db.count(QStringLiteral("productmaster")), products);
    QCOMPARE(db.count(QStringLiteral("journal")), journal);
}

// The same bytes are previewed and then imported, so the count of 0 in between is due to the
// preview and not to a fault in the file.
void CsvTest::previewWritesNothing()
{
    TestDb db;
    const QByteArray csv = "companyname,cmpid,shortname,address,pin\r\nSHREE,SV,,,\r\nHAVELLS,HV,,,\r\n";
    const ImportReport preview = importMaster(db.store(), Master::Companies, csv, false);
    QCOMPARE(preview.added.size(), 2);
    QVERIFY(!preview.written);
    QCOMPARE(db.count(QStringLiteral("companymaster")), 0);
    QVERIFY(importMaster(db.store(), Master::Companies, csv, true).written);
    QCOMPARE(db.count(QStringLiteral("companymaster")), 2);
}

// The name carries a second SQL statement, so it must be refused as a whole; stock is read
// afterwards because that statement would have dropped it. The message goes on to list the tables,
// and comparing just its start leaves room for the rest of the list.
void CsvTest::unknownTableIsNamed()
{
    TestDb db;
    try {
        tableCsv(db.store(), QStringLiteral("productmaster; drop table stock"));
        QFAIL("an unknown table was exported");
    } catch (const UserError& error) {
        QVERIFY2(error.text().startsWith(QLatin1String("There is no table \"productmaster; drop table stock\"; the "
                                                       "tables are companymaster, productmaster")),
                 qPrintable(error.text()));
    }
    QCOMPARE(db.count(QStringLiteral("stock")), 0);
}

void CsvTest::templatesImportIntoAnEmptyShop_data()
{
    QTest::addColumn<QString>("master");
    QTest::newRow("products") << "products";
    QTest::newRow("parties") << "parties";
    QTest::newRow("companies") << "companies";
}

// The templates handed to shops keep the columns an import asks for.
void CsvTest::templatesImportIntoAnEmptyShop()
{
    QFETCH(QString, master);
    // ZELVOR_TEMPLATES must be a quoted string, since it is joined at compile time with the
    // literal after it. The file is named after the master, such as products.csv.
    QFile file(QStringLiteral(ZELVOR_TEMPLATES "/%1.csv").arg(master));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    TestDb db;
    const ImportReport report = importMaster(db.store(), *masterNamed(master), file.readAll(), true);
    QCOMPARE(refusedLines(report), QList<int>());
    QVERIFY(report.written);
    // Each template carries one example row; a row added to a template needs this number changed
    // too.
    QCOMPARE(report.added.size(), 1);
}

// Runs without a GUI application. The moc file is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CsvTest)
#include "tst_csv.moc"
