/*
 * Checks the commands that carry a shop's tables to and from CSV files, by calling runTableCommand
 * directly and comparing the exit code, output and errors it returns. The tests work in temporary
 * folders of their own, so none sees another's rows. A shop's own connection stays open while a
 * command works on the same folder, and it serves to store rows beforehand and to read the tables
 * afterwards.
 */
#include "shell/tablecommands.h"
#include "shop/masters/companymaster.h"
#include "shop/masters/productmaster.h"
#include "store/database.h"
#include "support/testdb.h"

#include <QFile>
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

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, and qFatal then ends the whole test program.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// An empty shop database in a folder of its own, as a program folder holds it.
struct ShopFolder {
    ShopFolder() : files{dir.path()}, store(createDatabase(files.database())) {}

    CommandOutcome run(const QStringList& arguments) const
    {
        return runTableCommand(QStringList{QStringLiteral("zelvor")} + arguments, files);
    }
    QStringList rows(const QString& table) const
    {
        QStringList result;
        // A table name cannot be bound as a query parameter, so it goes into the text. The 2 sorts
        // by the second column, whatever its name.
        QSqlQuery q = store->query(QStringLiteral("select * from %1 order by 2").arg(table));
        while (q.next())
            result << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(3).toString();
        return result;
    }

    // The order matters: the folder must exist before files takes its path and the database is
    // created in it. Destruction runs backwards, so the store is gone before the folder is
    // removed.
    QTemporaryDir dir;
    ProgramFiles files;
    std::unique_ptr<Store> store;
};

} // namespace

class TableCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportThenImportIntoAnEmptyShop();
    void refusedRowsAreListedAndNothingIsWritten();
    void aLongImportSaysHowFarItHasCome();
    void badCommandLines_data();
    void badCommandLines();
    void onlyTheTableCommandsAreTakenAway();
};

void TableCommandsTest::exportThenImportIntoAnEmptyShop()
{
    ShopFolder full;
    saveCompany(*full.store, {.code = "HV", .name = "HAVELLS", .shortName = "", .address = "", .pin = ""});
    // The comma here and the quotation marks in the next name must be escaped in CSV, so they show
    // whether export and import agree on how.
    saveProduct(*full.store, {.cmpid = "HV", .mfgName = "HAVELLS", .psrno = "1", .prodname = "LED, 9 W",
                              .shortName = "", .model = "L9", .mrp = {}, .wr = {}, .rate = Decimal::whole(95), .boxno = ""});
    saveProduct(*full.store, {.cmpid = "HV", .mfgName = "HAVELLS", .psrno = "2", .prodname = "FAN \"48\"",
                              .shortName = "", .model = "F48", .mrp = {}, .wr = {}, .rate = Decimal::whole(1800), .boxno = ""});
    const QString csv = full.dir.filePath(QStringLiteral("products.csv"));
    const CommandOutcome exported = full.run({"--export", "productmaster", csv});
    QCOMPARE(exported.errors, QString());
    QCOMPARE(exported.exitCode, 0);
    QCOMPARE(exported.output, QStringLiteral("productmaster written to %1.\n").arg(csv));
    QVERIFY(readFile(csv).startsWith("cmpid,mfgname,psrno,prodname,shortname,model,mrp,wr,rate,boxno\r\n"));

    ShopFolder empty;
    // Import takes the master's name, products, where export took the table's name, productmaster.
    // The second shop has no company HV, and the import is still expected to succeed.
    const CommandOutcome imported = empty.run({"--import", "products", csv});
    QCOMPARE(imported.errors, QString());
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(imported.output, QStringLiteral("2 products added.\n"));
    QCOMPARE(empty.rows(QStringLiteral("productmaster")), full.rows(QStringLiteral("productmaster")));
}

void TableCommandsTest::aLongImportSaysHowFarItHasCome()
{
    ShopFolder shop;
    const QString csv = shop.dir.filePath(QStringLiteral("companies.csv"));
    QByteArray rows = "companyname,cmpid,shortname,address,pin\r\n";
    // arg replaces both %1 marks, so n = 7 gives "COMPANY 7,C7,,," and no id comes twice to be
    // refused.
    for (int n = 1; n <= 5000; ++n)
        rows += QStringLiteral("COMPANY %1,C%1,,,\r\n").arg(n).toUtf8();
    writeFile(csv, rows);
    QStringList said;
    const CommandOutcome outcome = runTableCommand({QStringLiteral("zelvor"), QStringLiteral("--import"),
                                                    QStringLiteral("companies"), csv},
                                                   shop.files, [&](const QString& text) { said << text; });
    QCOMPARE(outcome.exitCode, 0);
    // One message comes for each 500 rows: 5000 / 500 = 10, the last one falling on the final row.
    QCOMPARE(said.size(), 10);
    QCOMPARE(said.first(), QStringLiteral("companies: 500 of 5000 rows checked\n"));
    QCOMPARE(said.last(), QStringLiteral("companies: 5000 of 5000 rows checked\n"));
}

void TableCommandsTest::refusedRowsAreListedAndNothingIsWritten()
{
    ShopFolder shop;
    const QString csv = shop.dir.filePath(QStringLiteral("companies.csv"));
    writeFile(csv, "companyname,cmpid,shortname,address,pin\r\nHAVELLS,HV,,,\r\nSHREE,SV,,,\r\nOTHER,HV,,,\r\nX,Y\r\n");
    const CommandOutcome outcome = shop.run({"--import", "companies", csv});
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.output, QString());
    QCOMPARE(outcome.errors, QStringLiteral("%1 line 4: company id already used try another id\n"
                                            "%1 line 5: 2 fields, where the first line names 5 columns\n"
                                            "Nothing was imported: 2 rows refused.\n")
                                 .arg(csv));
    // HAVELLS and SHREE are valid, yet they are not stored either: one refused row stops the whole
    // import.
    QCOMPARE(shop.rows(QStringLiteral("companymaster")), QStringList());
}

// Exit code 2 goes with a command line that does not fit the usage, 1 with a well-formed command
// that could not be carried out. So stock can be named for an export, but an import of it gets the
// usage text.
void TableCommandsTest::badCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorsStart");
    QTest::newRow("file missing") << QStringList{"--export", "stock"} << 2 << "usage: zelvor --export TABLE FILE";
    QTest::newRow("copy with a file") << QStringList{"--copy-to-server", "x.db"} << 2 << "usage: zelvor --export";
    QTest::newRow("unknown master") << QStringList{"--import", "stock", "x.csv"} << 2 << "usage: zelvor --export";
    QTest::newRow("unknown table") << QStringList{"--export", "users", "x.csv"} << 1 << "There is no table \"users\"";
    QTest::newRow("unreadable file") << QStringList{"--import", "parties", "/no/such.csv"} << 1
                                     << "/no/such.csv cannot be read";
    QTest::newRow("unwritable file") << QStringList{"--export", "stock", "/no/such/x.csv"} << 1
                                     << "/no/such/x.csv cannot be written";
}

void TableCommandsTest::badCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, errorsStart);
    ShopFolder shop;
    const CommandOutcome outcome = shop.run(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(outcome.errors.startsWith(errorsStart), qPrintable(outcome.errors));
}

void TableCommandsTest::onlyTheTableCommandsAreTakenAway()
{
    QVERIFY(asksForTableCommand({"zelvor", "--import", "products", "p.csv"}));
    QVERIFY(asksForTableCommand({"zelvor", "--copy-to-server"}));
    QVERIFY(!asksForTableCommand({"zelvor", "--sample-shop"}));
    QTemporaryDir dir;
    // This folder holds no database, and the export must not make one: a run in the wrong folder
    // would otherwise turn it into a shop.
    const CommandOutcome noShop = runTableCommand({"zelvor", "--export", "stock", dir.filePath("s.csv")}, {dir.path()});
    QCOMPARE(noShop.exitCode, 1);
    QCOMPARE(noShop.errors, QStringLiteral("There is no database %1.\n").arg(dir.filePath("zelvor.db")));
    QVERIFY(!QFile::exists(dir.filePath("zelvor.db")));
}

QTEST_GUILESS_MAIN(TableCommandsTest)
#include "tst_tablecommands.moc"
