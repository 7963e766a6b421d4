/*
 * Copies a sample shop from a counter's file to a database on the test server and checks that what
 * arrives is what was stored, or that a refused copy leaves the server as it was. CounterFolder
 * supplies the counter's side, a temporary folder with settings and, once fillFile has run, a
 * shop; TestDb supplies the server's side. Most tests fill the file, spoil one side if the case
 * calls for it, run the copy command and then compare the two databases as text. The helpers that
 * make that text take any Store, so the same query reads both sides. Faults on the server are
 * triggers on sales, which must be in place before the copy starts.
 */
#include "sample/sampleshop.h"
#include "shell/tablecommands.h"
#include "shop/values/dates.h"
#include "shop/vouchers/posting.h"
#include "shop/masters/productmaster.h"
#include "shop/vouchers/voucherbook.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/shopcopy.h"
#include "support/productsalescheck.h"
#include "support/testdb.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// The one date pattern for the settings, the sample shop's dates and the direct call of copyShop.
// A copied shop must hold the same pattern in its shopsettings.
const QString kPattern = QStringLiteral("dd/MM/yyyy");

// A counter's folder whose settings name a database on the test server, with or without a
// shop's file beside the program.
struct CounterFolder {
    // Writes the settings and no database, so a test that never calls fillFile has a counter
    // without a shop's file.
    explicit CounterFolder(const ServerAddress& server) : files{dir.path()}
    {
        // QSettings writes its values out at the latest when it is destroyed, so this local has
        // them on disk before any command reads the folder.
        QSettings ini(files.settings(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("dateformat"), kPattern);
        ini.setValue(QStringLiteral("password"), server.password);
        ini.setValue(QStringLiteral("server/host"), server.host);
        ini.setValue(QStringLiteral("server/port"), server.port);
        ini.setValue(QStringLiteral("server/database"), server.database);
        ini.setValue(QStringLiteral("server/user"), server.user);
    }

    // The sample shop in the file, and two rows of the older book of receipts, which no screen writes.
    void fillFile() const
    {
        // Must run before a test opens the file with openDatabase, and once per folder, since it
        // creates the database.
        const auto file = createDatabase(files.database());
        fillSampleShop(*file, DateFormat(kPattern), QDate(2026, 12, 18));
        // Number 7 is stored before number 3, so a copy that put the rows in the order of refno
        // would not match the file.
        file->exec(QStringLiteral("insert into receipt (refno, dat, ac, amt, accnm) values (7, '01/12/2026', 'CASH', 250.5, "
                                  "'SHARMA'), (3, '02/12/2026', 'CASH', 99, 'VERMA')"));
        // This row and the ones below give their tables something to copy.
        // everyRowArrivesInItsPlace fails on a table with no rows, so a table added to the schema
        // needs a row here or in the sample shop.
        file->exec(QStringLiteral("insert into printcount (book, trans, number, prints) values ('sales', 'C', '3', 2)"));
        file->exec(QStringLiteral("insert into cancelled (dat, datkey, book, trans, number, voucherdat, amount) values "
                                  "('18/12/2026', 20261218, 'sales', 'D', '4', '17/12/2026', 1250.5)"));
        file->exec(QStringLiteral("insert into dayclose (dat, datkey, closedby, closedat, expected, counted) values "
                                  "('17/12/2026', 20261217, 'RAVI', '2026-12-17T20:15:00', 4410, 4400)"));
        file->exec(QStringLiteral("insert into reorderlevel (cmpid, psrno, level) values ('KE', 109, 12)"));
    }

    // Runs the command inside the test's own process, as if zelvor had been started with
    // --copy-to-server. The progress texts go to said when a list is given; the outcome carries
    // the exit code, output and errors.
    CommandOutcome copy(QStringList* said = nullptr) const
    {
        return runTableCommand({QStringLiteral("zelvor"), QStringLiteral("--copy-to-server")}, files,
                               [said](const QString& text) {
                                   // The list is optional, and most tests pass none; the texts are
                                   // then dropped.
                                   if (said)
                                       *said << text;
                               });
    }

    // Must stay above files: members are initialized in the order they are declared, and files is
    // built from this folder's path. The folder and all in it are deleted with the struct.
    QTemporaryDir dir;
    ProgramFiles files;
};

// Every stored value of a table, a line per row, in the order its rows were stored.
QStringList tableText(const Store& store, const Table& table)
{
    // The columns are named from the schema rather than taken with a star, so both databases give
    // them in the same order whatever order their tables were made in.
    QStringList columns;
    for (const Column& column : table.columns)
        columns << QLatin1String(column.name);
    // The row key comes from the store being read, as the file and the server need not name it
    // alike. Without an order the two lists could differ though the rows are the same.
    QSqlQuery q = store.query(QStringLiteral("select %1 from %2 order by %3")
                                  .arg(columns.join(','), QLatin1String(table.name), store.rowKey(table.name)));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        // A NULL and an empty text both turn into an empty string, so NULL is written out as a
        // word to keep them apart.
        for (const QString& column : columns)
            values << (q.isNull(column) ? QStringLiteral("NULL") : q.value(column).toString());
        rows << values.join('|');
    }
    return rows;
}

// Gives the two totals as one text, such as 0/0 for a ledger with nothing in it. With no row in
// ledgertotals the text is empty, so a comparison with 0/0 also shows that the row is there.
QString ledgerTotals(const Store& store)
{
    QSqlQuery q = store.query(QStringLiteral("select receiptunits, paymentunits from ledgertotals"));
    return q.next() ? q.value("receiptunits").toString() + '/' + q.value("paymentunits").toString() : QString();
}

// The day summary of each product's sales, a line per row, in an order of its own.
QStringList productSalesText(const Store& store)
{
    // The query asks for no order, and the two databases may return the rows differently; sorting
    // the finished lines below makes the lists comparable.
    QSqlQuery q = store.query(QStringLiteral("select datkey, prodname, units, lines from productsales"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                  q.value(3).toString());
    rows.sort();
    return rows;
}

// Every index and key of the server's shop, as the server would make it again.
QStringList indexesAndKeys(const Store& store)
{
    // Three lists in one: index definitions, constraints with their names, and triggers with their
    // enabled state. The state is included so that a trigger left switched off shows as a
    // difference. Triggers PostgreSQL makes for its own constraints are left out, and the last
    // order by sorts the whole union.
    QSqlQuery q = store.query(QStringLiteral(
        "select indexdef as made from pg_indexes where schemaname = current_schema() union all"
        " select conname || ' ' || pg_get_constraintdef(oid) from pg_constraint where connamespace = current_schema()::regnamespace"
        " union all select tgname || ' ' || tgenabled::text from pg_trigger where not tgisinternal order by 1"));
    QStringList made;
    while (q.next())
        made << q.value(QStringLiteral("made")).toString();
    return made;
}

// Adds up the tables of schemaTables alone. The day tables are not added here, and tests that care
// about productsales, shopsettings or the ledger's totals ask for them separately. The tables must
// exist already.
int rowsOfShop(const Store& store)
{
    int rows = 0;
    for (const Table& table : schemaTables())
        rows += store.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table.name))).toInt();
    return rows;
}

} // namespace

// Qt Test runs these slots in order, and one with a _data partner once for each row that partner
// adds. Each test makes its own database and folder, so none depends on what another left behind.
class ServerCopyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRowArrivesInItsPlace();
    void theCopiedShopGoesOnWhereTheFileStopped();
    void theFileIsHeldWhileItIsCopied();
    void aServerShopWithRowsIsRefused();
    void theIndexesAndKeysAreBackAfterACopy();
    void theDatabasesOwnerCopiesWithoutBeingSuperuser();
    void aCopyRefusedPartWayLeavesTheServerAsItWas_data();
    void aCopyRefusedPartWayLeavesTheServerAsItWas();
    void awkwardTextArrivesAsTyped_data();
    void awkwardTextArrivesAsTyped();
    void aCopyThatDoesNotAddUpWritesNothing_data();
    void aCopyThatDoesNotAddUpWritesNothing();
    void aDriftedFigureArrivesAsItWas_data();
    void aDriftedFigureArrivesAsItWas();
    void refusedBeforeAnythingIsRead_data();
    void refusedBeforeAnythingIsRead();
    void tableCommandsWorkOnTheServersShop();
};

// The plain case: a full shop goes to a server that has no tables yet, and the two sides are
// compared table by table, then by their totals and summaries.
void ServerCopyTest::everyRowArrivesInItsPlace()
{
    // An Empty database has no tables at all, so the copy has to make them before it can store a
    // row.
    const TestDb server(TestDb::Start::Empty);
    const CounterFolder counter(server.server());
    counter.fillFile();
    QStringList said;
    const CommandOutcome outcome = counter.copy(&said);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.output.startsWith(QStringLiteral("The shop is on the server ")), qPrintable(outcome.output));

    const auto file = openDatabase(counter.files.database(), counter.files.backups());
    const auto copied = server.connect();
    // A copy of the list, to which the day tables are added without changing what schemaTables
    // gives to others.
    std::vector<Table> tables = schemaTables();
    tables.insert(tables.end(), countersDayTables().begin(), countersDayTables().end());
    for (const Table& table : tables) {
        const QStringList fileRows = tableText(*file, table);
        // Two empty lists would compare as equal and prove nothing, so a table without rows fails
        // the test here.
        QVERIFY2(!fileRows.isEmpty(), table.name);
        QCOMPARE(tableText(*copied, table), fileRows);
        // Both uses of %2 take the same number: a table with 2 rows must have been reported with
        // "2 of 2 rows" after its name.
        const QString finished = QStringLiteral("%1: %2 of %2 rows\n").arg(QLatin1String(table.name)).arg(fileRows.size());
        QVERIFY2(said.contains(finished), qPrintable(said.join(QString())));
    }
    // Guards the comparisons above against a sample shop that has shrunk to almost nothing.
    QVERIFY(rowsOfShop(*copied) > 100);
    QCOMPARE(ledgerTotals(*copied), ledgerTotals(*file));
    // Made again on the server from the copied lines, once, as the file keeps it.
    QVERIFY(!productSalesText(*file).isEmpty());
    QCOMPARE(productSalesText(*copied), productSalesText(*file));
    QCOMPARE(copied->scalar(QStringLiteral("select value from shopsettings where name = 'dateformat'")).toString(), kPattern);
}

// Posts a sale on the server after the copy, to show that voucher numbers, stored row order and
// the day summary carry on from the copied rows.
void ServerCopyTest::theCopiedShopGoesOnWhereTheFileStopped()
{
    const TestDb server(TestDb::Start::Empty);
    const CounterFolder counter(server.server());
    counter.fillFile();
    QCOMPARE(counter.copy().exitCode, 0);
    const auto file = openDatabase(counter.files.database(), counter.files.backups());
    const auto copied = server.reopen();
    // Worked out on both sides before anything is posted, so the server must propose the number
    // the file would have given next.
    const QString next = nextVoucherNumber(*copied, salesBook(), QStringLiteral("C"));
    QCOMPARE(next, nextVoucherNumber(*file, salesBook(), QStringLiteral("C")));

    // Has to be read before the posting below. The new line must be stored at exactly this value
    // plus one, which shows that the server goes on counting rows from the last copied one.
    const qint64 lastLine = copied->scalar(QStringLiteral("select max(rowid) from sales")).toLongLong();
    QSqlQuery product = copied->query(QStringLiteral("select cmpid, psrno, prodname from productmaster order by rowid"));
    QVERIFY(product.next());
    // Any product will do; the first stored one is taken, with its own company and number, so that
    // the line refers to a product the copied shop has.
    const PostResult posted = postLine(*copied, salesBook(),
                                       {.number = next, .trans = "C", .date = "18/12/2026", .party = "CASH",
                                        .product = product.value("prodname").toString(), .code = "",
                                        .cmpid = product.value("cmpid").toString(),
                                        .psrno = product.value("psrno").toString(), .figures = readLineFigures("1", "10", "10"), .dateKey = 20261218, .newVoucher = true});
    QCOMPARE(posted.number, next);
    // The summary is kept up again once the copy is done.
    QCOMPARE(productSalesMismatches(*copied), QStringList());
    // The file did not get the new line, so the server's figure less the file's is what this one
    // line added for the day and product. The file may have no sale of it that day, hence the
    // coalesce; on the server the posting must have made the row.
    QCOMPARE(copied->scalar(QStringLiteral("select units from productsales where datkey = 20261218 and prodname = ?"),
                            {product.value("prodname")})
                 .toLongLong() -
                 file->scalar(QStringLiteral("select coalesce(sum(units), 0) from productsales where datkey = 20261218 "
                                             "and prodname = ?"),
                              {product.value("prodname")})
                     .toLongLong(),
             100000);
    // The new line is stored after the copied ones, so the voucher lists it last.
    QCOMPARE(copied->scalar(QStringLiteral("select max(rowid) from sales where invoice = ?"), {next}).toLongLong(),
             lastLine + 1);
}

// Calls copyShop directly instead of the command, because the progress callback lets the test act
// as a second counter in the middle of the copy.
void ServerCopyTest::theFileIsHeldWhileItIsCopied()
{
    const TestDb server(TestDb::Start::Empty);
    const CounterFolder counter(server.server());
    counter.fillFile();
    const auto file = openDatabase(counter.files.database(), counter.files.backups());
    const auto serverShop = openServer(server.server());
    // A connection of its own to the same file. A write through the one being copied would not
    // meet the hold.
    Store otherCounter(counter.files.database());
    // The other counter waits for the copy no longer than this, and is told it was refused.
    otherCounter.setBounds(500, otherCounter.lockBound());
    const QString addCompany = QStringLiteral("insert into companymaster (companyname, cmpid) values ('LATE', 'LT')");
    bool refused = false;
    copyShop(*file, *serverShop, kPattern, [&](const CopyProgress& progress) {
        // Picks one moment in the copy, when sales has been announced and none of its rows are
        // copied. The other calls return at once, so the write is not tried for every table.
        if (progress.table != QLatin1String("sales") || progress.rowsCopied != 0)
            return;
        // The refusal is caught inside the callback, so it does not reach copyShop and the copy
        // runs to its end. If the write went through, refused would stay false and fail the test
        // below.
        try {
            otherCounter.exec(addCompany);
        } catch (const WaitTooLong&) {
            refused = true;
        }
    });
    QVERIFY2(refused, "a write to the file while it is copied is refused");
    // The refused write must have left no row, neither at the time nor once the copy had ended.
    QCOMPARE(otherCounter.scalar(QStringLiteral("select count(*) from companymaster where cmpid = 'LT'")).toInt(), 0);
    // The same write now has to succeed, which shows that the hold ends with the copy. A refusal
    // would throw and fail the test.
    otherCounter.exec(addCompany);
}

// A server that already has one product must be left alone: the error names the table that has
// rows, and the row count is still 1, so nothing was added or removed.
void ServerCopyTest::aServerShopWithRowsIsRefused()
{
    const TestDb server;
    saveProduct(server.store(), {.cmpid = "HV", .mfgName = "HAVELLS", .psrno = "1", .prodname = "LED 9 W",
                                 .shortName = "", .model = "L9", .mrp = {}, .wr = {}, .rate = Decimal::whole(95), .boxno = ""});
    const CounterFolder counter(server.server());
    counter.fillFile();
    const CommandOutcome outcome = counter.copy();
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(QStringLiteral("already holds a shop (its table productmaster has rows); nothing "
                                                    "was copied")),
             qPrintable(outcome.errors));
    QCOMPARE(rowsOfShop(server.store()), 1);
}

// Compares the server after a copy with a database that was never copied into, so an index, key or
// trigger that is missing, altered or switched off shows up.
void ServerCopyTest::theIndexesAndKeysAreBackAfterACopy()
{
    // Starts with the program's tables in place and stays untouched; it is the yardstick for the
    // comparison below.
    const TestDb fresh;
    const TestDb server(TestDb::Start::Empty);
    const CounterFolder counter(server.server());
    counter.fillFile();
    QCOMPARE(counter.copy().exitCode, 0);
    const auto copied = server.reopen();
    QCOMPARE(indexesAndKeys(*copied), indexesAndKeys(fresh.store()));
    // The same definition is not the whole of it: the server must also choose an index when a
    // product is looked up by its number.
    QVERIFY(server.usesIndex(QStringLiteral("select prodname from productmaster where cmpid = ? and psrno = ?"),
                             {QStringLiteral("KE"), 109}));
    // A product numbered as a copied one is refused, as on the file.
    QSqlQuery first = copied->query(QStringLiteral("select cmpid, psrno from productmaster order by rowid limit 1"));
    QVERIFY(first.next());
    // Succeeding is the failure here. The error must name the key productmaster_product, so that a
    // refusal for some other reason does not pass.
    try {
        copied->exec(QStringLiteral("insert into productmaster (cmpid, psrno, prodname) values (?, ?, 'TWIN')"),
                     {first.value(0), first.value(1)});
        QFAIL("a second product with the same number was stored");
    } catch (const DbError& error) {
        QVERIFY2(error.text().contains(QStringLiteral("productmaster_product")), qPrintable(error.text()));
    }
}

// A shop's server as it is usually kept: the program's role owns the shop's database and no more,
// and the journal is append-only even for it.
void ServerCopyTest::theDatabasesOwnerCopiesWithoutBeingSuperuser()
{
    const TestDb server(TestDb::Start::Empty);
    // A copy of the address, so the new role goes into the counter's settings alone while the test
    // keeps its own access for preparing and checking.
    ServerAddress owner = server.server();
    // Roles belong to the whole server and not to one database, so the name is built from the test
    // database's name to keep it from clashing with another's.
    owner.user = server.server().database + QStringLiteral("_owner");
    owner.password = QStringLiteral("kept8apart");
    // The role may log in and is given nothing more; owning the database, set next, is its one
    // added right.
    server.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(owner.user, owner.password));
    server.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(owner.database, owner.user));
    const CounterFolder counter(owner);
    counter.fillFile();
    const CommandOutcome outcome = counter.copy();
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.exitCode, 0);
    const auto file = openDatabase(counter.files.database(), counter.files.backups());
    const auto copied = server.connect();
    for (const Table& table : schemaTables())
        QCOMPARE(tableText(*copied, table), tableText(*file, table));
    // The owner of a table is the role that made it, so this shows the copy really worked as the
    // new role and not with the test's own rights.
    QCOMPARE(copied->scalar(QStringLiteral("select tableowner from pg_tables where tablename = 'journal'")).toString(), owner.user);
}

void ServerCopyTest::aCopyRefusedPartWayLeavesTheServerAsItWas_data()
{
    // Statements run on the file before the copy, separated by semicolons. The text is split at
    // each one, so a semicolon inside a quoted value would break it.
    QTest::addColumn<QString>("fileFault");
    // The body of a trigger on the server's sales table. It stands between BEGIN and END, so it
    // needs its own closing semicolon.
    QTest::addColumn<QString>("serverFault");
    QTest::addColumn<QString>("told");
    // Run on the side that was spoiled: on the server when fileFault is empty, otherwise on the
    // file.
    QTest::addColumn<QString>("mend");
    // A line the server refuses in the middle of its table.
    QTest::newRow("a row refused") << QString()
                                   << "IF NEW.rowid = 2 THEN RAISE EXCEPTION 'line two refused'; END IF; RETURN NEW;"
                                   << "line two refused" << "DROP TRIGGER spoil ON sales";
    // An old file that lost its key and holds two products with the same number: refused when the
    // server's key is made from the copied rows.
    QTest::newRow("two products with one number")
        << "drop index productmaster_product; insert into productmaster (cmpid, psrno, prodname)"
           " select cmpid, psrno, 'TWIN' from productmaster where rowid = 1"
        << QString() << "productmaster_product" << "delete from productmaster where prodname = 'TWIN'";
}

// Lets a copy fail after it has begun, checks that the server shows no trace of it, then mends the
// fault and expects the same copy to succeed.
void ServerCopyTest::aCopyRefusedPartWayLeavesTheServerAsItWas()
{
    QFETCH(QString, fileFault);
    QFETCH(QString, serverFault);
    QFETCH(QString, told);
    QFETCH(QString, mend);
    const TestDb server;
    if (!serverFault.isEmpty()) {
        // The dollar quotes let the fault's text hold single quotes as it stands.
        server.exec(QStringLiteral("CREATE FUNCTION spoil() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 END $$").arg(serverFault));
        server.exec(QStringLiteral("CREATE TRIGGER spoil BEFORE INSERT ON sales FOR EACH ROW EXECUTE FUNCTION spoil()"));
    }
    // Taken after the trigger is made, since the list includes triggers; taken earlier, it would
    // differ from the later one by spoil itself.
    const QStringList before = indexesAndKeys(server.store());
    const CounterFolder counter(server.server());
    counter.fillFile();
    const auto file = openDatabase(counter.files.database(), counter.files.backups());
    // The order counts: the key is dropped first, as with it in place the file would refuse the
    // second product with the same number.
    for (const QString& statement : fileFault.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        file->exec(statement);

    const CommandOutcome outcome = counter.copy();
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(told), qPrintable(outcome.errors));
    QCOMPARE(rowsOfShop(server.store()), 0);
    // The summary and the ledger's totals are asked for apart from the shop's rows, since figures
    // left in them would be added to by the second copy.
    QCOMPARE(server.count(QStringLiteral("productsales")), 0);
    QCOMPARE(ledgerTotals(server.store()), QStringLiteral("0/0"));
    QCOMPARE(indexesAndKeys(server.store()), before);

    // Nothing was left behind that stops the copy once the fault is mended.
    (fileFault.isEmpty() ? server.store() : *file).exec(mend);
    // The same folder and the same server again, with no cleaning up between, so anything the
    // failed copy left would stand in its way.
    const CommandOutcome again = counter.copy();
    QCOMPARE(again.errors, QString());
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(ledgerTotals(server.store()), ledgerTotals(*file));
    QCOMPARE(productSalesText(server.store()), productSalesText(*file));
}

void ServerCopyTest::awkwardTextArrivesAsTyped_data()
{
    QTest::addColumn<QString>("name");
    // A QVariant and not a QString, so that a row can give a real NULL as well as an empty text.
    QTest::addColumn<QVariant>("model");
    // In PostgreSQL's COPY text format a tab ends a value and a newline ends a row, so these would
    // split the product if they were sent as they are.
    QTest::newRow("tab, newline and carriage return") << "A\tB\nC\rD" << QVariant(QStringLiteral("M\t1"));
    // In that format \N alone stands for NULL. The model here is those two characters as typed,
    // and has to arrive as text.
    QTest::newRow("backslashes and the copy's own marks") << "C:\\new\\N \\N \\t \\\\" << QVariant(QStringLiteral("\\N"));
    // A line holding just \. ends the data in that format, so an unescaped one would cut the table
    // short.
    QTest::newRow("the copy's end mark on a line of its own") << "x\n\\.\ny" << QVariant(QStringLiteral("\\."));
    QTest::newRow("quotes and separators") << "O'Neil \"Best\" ,;|" << QVariant(QStringLiteral("'"));
    QTest::newRow("text beyond ASCII") << "Ünïcødé ₹ 名前 \u00a0" << QVariant(QStringLiteral("ß"));
    QTest::newRow("empty text stays empty") << "EMPTY MODEL" << QVariant(QStringLiteral(""));
    QTest::newRow("NULL stays NULL") << "NULL MODEL" << QVariant();
}

// Puts the awkward text into the first product, copies the shop and reads it back from the server.
void ServerCopyTest::awkwardTextArrivesAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QVariant, model);
    const TestDb server(TestDb::Start::Empty);
    const CounterFolder counter(server.server());
    counter.fillFile();
    {
        const auto file = openDatabase(counter.files.database(), counter.files.backups());
        file->exec(QStringLiteral("update productmaster set prodname = ?, model = ? where rowid = 1"), {name, model});
    }
    const CommandOutcome outcome = counter.copy();
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.exitCode, 0);
    const auto copied = server.connect();
    QSqlQuery row = copied->query(QStringLiteral("select prodname, model from productmaster where rowid = 1"));
    QVERIFY(row.next());
    QCOMPARE(row.value(QStringLiteral("prodname")).toString(), name);
    // Compared apart from the text, because NULL and an empty model both read as an empty string
    // in the next check.
    QCOMPARE(row.isNull(QStringLiteral("model")), model.isNull());
    QCOMPARE(row.value(QStringLiteral("model")).toString(), model.toString());
    const auto file = openDatabase(counter.files.database(), counter.files.backups());
    // Finds the table's description for tableText. The result is used without a check, so the name
    // must be one that schemaTables has.
    const Table& products = *std::find_if(schemaTables().begin(), schemaTables().end(), [](const Table& t) {
        return QLatin1String(t.name) == QLatin1String("productmaster");
    });
    // The whole table and not just the first product, as a stray separator could also shift or
    // split the rows after it.
    QCOMPARE(tableText(*copied, products), tableText(*file, products));
}

void ServerCopyTest::aCopyThatDoesNotAddUpWritesNothing_data()
{
    QTest::addColumn<QString>("fault");
    // Part of the message expected: a lost row is told by the table's count, a changed figure by
    // the sum of its column.
    QTest::addColumn<QString>("told");
    // A rule on the server that loses or changes what it is given, as a broken copy would.
    QTest::newRow("a line lost") << "IF NEW.rowid = 2 THEN RETURN NULL; END IF; RETURN NEW;"
                                 << "table sales has";
    QTest::newRow("an amount changed") << "NEW.amount := NEW.amount + 1; RETURN NEW;" << "sales.amount adds up to";
    // One line out by 0.0001 must be enough, so the two sums cannot be compared after rounding to
    // two decimals.
    QTest::newRow("an amount changed by a ten-thousandth")
        << "IF NEW.rowid = 2 THEN NEW.amount := NEW.amount + 0.0001; END IF; RETURN NEW;"
        << "sales.amount adds up to";
    QTest::newRow("a rate changed by a ten-thousandth")
        << "IF NEW.rowid = 3 THEN NEW.rate := NEW.rate - 0.0001; END IF; RETURN NEW;" << "sales.rate adds up to";
}

// In these cases the server reports no error. A BEFORE trigger that returns NULL skips the row
// silently, and a changed amount is stored as if it had been sent, so the copy has to find the
// difference by its own check.
void ServerCopyTest::aCopyThatDoesNotAddUpWritesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    // Starts with the tables in place, because the trigger below needs sales to exist.
    const TestDb server;
    server.exec(QStringLiteral("CREATE FUNCTION spoil() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 END $$").arg(fault));
    server.exec(QStringLiteral("CREATE TRIGGER spoil BEFORE INSERT ON sales FOR EACH ROW EXECUTE FUNCTION spoil()"));
    const CounterFolder counter(server.server());
    counter.fillFile();
    const CommandOutcome outcome = counter.copy();
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(told) && outcome.errors.contains(QStringLiteral("nothing was copied")),
             qPrintable(outcome.errors));
    QCOMPARE(rowsOfShop(server.store()), 0);
    // The settings are written by a copy too, so they must be gone with the rows when it is
    // refused.
    QCOMPARE(server.count(QStringLiteral("shopsettings")), 0);
    QCOMPARE(ledgerTotals(server.store()), QStringLiteral("0/0"));
}

// A line's amount in the file set to a figure the old program could store: a sum's drift, a
// binary tail, or a figure beyond the shop's range. The copy keeps it exactly, or is refused
// naming it when the server changes it.
void ServerCopyTest::aDriftedFigureArrivesAsItWas_data()
{
    QTest::addColumn<double>("figure");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    const QString none;
    // Not a whole number of ten-thousandths: rounded to four decimals it would become 12350000 and
    // no longer be what the file holds.
    QTest::newRow("a sum's drift") << 12349999.9997763 << none << none;
    // The double that 0.1 + 0.2 gives. It is not the same double as 0.3, so cutting the tail would
    // change the stored figure.
    QTest::newRow("a binary tail") << 0.30000000000000004 << none << none;
    QTest::newRow("just within the range") << 99999999999999.98 << none << none;
    QTest::newRow("beyond the range") << 1e20 << none << none;
    QTest::newRow("beyond the range, negative") << -1e20 << none << none;
    // The sums must catch a change of 0.0001 even when the figure itself does not end on a
    // ten-thousandth.
    QTest::newRow("a sum's drift, changed by a ten-thousandth")
        << 12349999.9997763 << QStringLiteral("IF NEW.rowid = 1 THEN NEW.amount := NEW.amount + 0.0001; END IF; RETURN NEW;")
        << QStringLiteral("sales.amount adds up to");
    // The factor moves 1e20 by 1e8, tiny beside the figure. The message expected names the row and
    // its value instead of a sum, so such figures are matched one by one.
    QTest::newRow("beyond the range, changed in its twelfth digit")
        << 1e20 << QStringLiteral("IF NEW.rowid = 1 THEN NEW.amount := NEW.amount * (1 + 1e-12); END IF; RETURN NEW;")
        << QStringLiteral("sales.amount is 1e+20 in row 1 of the file, and no row on the server holds it");
    // The reverse case: the file holds an ordinary 12.35 and the large figure exists on the server
    // alone, so the message has to start from the server's side.
    QTest::newRow("moved beyond the range")
        << 12.35 << QStringLiteral("IF NEW.rowid = 1 THEN NEW.amount := 1e20; END IF; RETURN NEW;")
        << QStringLiteral("sales.amount is 1e+20 in a row on the server, and no row of the file holds it");
}

void ServerCopyTest::aDriftedFigureArrivesAsItWas()
{
    QFETCH(double, figure);
    QFETCH(QString, fault);
    QFETCH(QString, told);
    const TestDb server;
    if (!fault.isEmpty()) {
        server.exec(QStringLiteral("CREATE FUNCTION spoil() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 END $$").arg(fault));
        server.exec(QStringLiteral("CREATE TRIGGER spoil BEFORE INSERT ON sales FOR EACH ROW EXECUTE FUNCTION spoil()"));
    }
    const CounterFolder counter(server.server());
    counter.fillFile();
    const auto file = openDatabase(counter.files.database(), counter.files.backups());
    // Set by a plain update, so the figure is stored as given and does not pass through the shop's
    // own reading of amounts.
    file->exec(QStringLiteral("update sales set amount = ? where rowid = 1"), {figure});
    const CommandOutcome outcome = counter.copy();
    // An empty told marks the rows that must arrive unchanged; the others must be refused with
    // that text.
    if (told.isEmpty()) {
        QCOMPARE(outcome.errors, QString());
        QCOMPARE(outcome.exitCode, 0);
        const Table& sales = *std::find_if(schemaTables().begin(), schemaTables().end(),
                                           [](const Table& t) { return QLatin1String(t.name) == QLatin1String("sales"); });
        // QCOMPARE allows doubles a small relative difference, about one part in 10^12, so the
        // comparison of the rows as text below is the stricter one.
        QCOMPARE(server.store().scalar(QStringLiteral("select amount from sales where rowid = 1")).toDouble(), figure);
        QCOMPARE(tableText(server.store(), sales), tableText(*file, sales));
        return;
    }
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(told) && outcome.errors.contains(QStringLiteral("nothing was copied")),
             qPrintable(outcome.errors));
    QCOMPARE(rowsOfShop(server.store()), 0);
}

void ServerCopyTest::refusedBeforeAnythingIsRead_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("told");
    const ServerAddress server = testServer();
    QTest::newRow("no server named") << "" << server.port << true << "names no server";
    QTest::newRow("no file to copy") << server.host << server.port << false << "There is no database";
    // Nothing is expected to listen on port 1. The message must name the place tried, the host
    // followed by :1.
    QTest::newRow("server not reached") << server.host << 1 << true << QStringLiteral("%1:1").arg(server.host);
}

void ServerCopyTest::refusedBeforeAnythingIsRead()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, withFile);
    QFETCH(QString, told);
    const TestDb server(TestDb::Start::Empty);
    // A copy of the real address with the row's host and port put in, while server itself stays
    // reachable for the checks at the end.
    ServerAddress address = server.server();
    address.host = host;
    address.port = port;
    const CounterFolder counter(address);
    if (withFile)
        counter.fillFile();
    const CommandOutcome outcome = counter.copy();
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(told), qPrintable(outcome.errors));
    QVERIFY2(!outcome.errors.contains(address.password), "the password is never shown");
    // The database began without tables and must still have none, so a refused copy does not even
    // prepare the server.
    QCOMPARE(server.tables(), QStringList());
    // Works both ways: a file that was there is kept, and a missing one is not created by looking
    // for it.
    QCOMPARE(QFile::exists(counter.files.database()), withFile);
}

// With a server in the settings, a table command must read the server's shop. The folder has no
// database file, so the exported product can have come from the server alone, and the command must
// not make a file either.
void ServerCopyTest::tableCommandsWorkOnTheServersShop()
{
    const TestDb server;
    saveProduct(server.store(), {.cmpid = "HV", .mfgName = "HAVELLS", .psrno = "1", .prodname = "LED 9 W",
                                 .shortName = "", .model = "L9", .mrp = {}, .wr = {}, .rate = Decimal::whole(95), .boxno = ""});
    const CounterFolder counter(server.server());
    const QString csv = counter.dir.filePath(QStringLiteral("products.csv"));
    const CommandOutcome outcome =
        runTableCommand({QStringLiteral("zelvor"), QStringLiteral("--export"), QStringLiteral("productmaster"), csv},
                        counter.files);
    QCOMPARE(outcome.errors, QString());
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("LED 9 W"));
    QVERIFY(!QFile::exists(counter.files.database()));
}

// A main without a GUI application, so the tests need no display. The include after it brings in
// what moc generates for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(ServerCopyTest)
#include "tst_servercopy.moc"
