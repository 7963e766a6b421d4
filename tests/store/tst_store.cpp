/*
 * Each test runs the store layer against a real database of its own, made by TestDb on SQLite or
 * on a server engine, so no test depends on rows or order left by another. Rows go in through the
 * test helper or through the store itself, and results are read back from the store, from the
 * helper or from a second connection. The upgrade tests start from an empty database, build an old
 * schema by its version number, fill it and then reopen it, which is the step that upgrades. The
 * index tests read the engine's query plan, after loading enough rows for the server's planner to
 * have a real choice.
 */
#include "store/backup.h"
#include "store/database.h"
#include "store/datekeys.h"
#include "store/dialect.h"
#include "store/dberror.h"
#include "store/ledger.h"
#include "store/units.h"
#include "store/schema.h"
#include "support/faults.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <sys/stat.h>

using namespace zelvor;

// The ledger's balance as its totals in whole units give it.
static double ledgerBalanceOf(const Store& store)
{
    // The totals are subtracted while still whole units and divided once at the end, so no
    // rounding gathers in the difference. The sign is dropped: receipts of 500 and payments of 800
    // give 300, and so do 800 and 500.
    const LedgerTotalUnits totals = ledgerTotalUnits(store);
    return double(std::abs(totals.receipts - totals.payments)) / double(kUnitsPerOne);
}
using zelvor::test::TestDb;

// Qt Test runs the private slots. A slot ending in _data fills the rows for the slot of the same
// name, which then runs once per row; the two names must stay in step.
class StoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseHasEveryTable();
    void textColumnsIgnoreCase_data();
    void textColumnsIgnoreCase();
    void prefixSearchUsesTheIndex();
    void headingsAreTheNamesAsWritten_data();
    void headingsAreTheNamesAsWritten();
    void numberColumnsRefuseText();
    void emptyTextIsStoredAsEmptyText();
    void failedStatementCarriesNumberAndStatement();
    void failingStatementRollsBackTheWholeAction();
    void innerTransactionIsASavepointOfTheOuter();
    void committedActionStays();
    void openKeepsExistingRows();
    void ledgerBalance_data();
    void ledgerBalance();
    void ledgerNumbersPerKind();
    void ledgerTotalsFollowChangesAndDeletes();
    void newerSchemaIsRefused();
    void olderSchemaIsUpgraded();
    void upgradedLedgerFindsAnAccountsReceiptsByIndex();
    void upgradedRowsGetTheKeysOfTheirDates();
    void aKindsHighestNumberIsSearchedWithinItsKind();
};

void StoreTest::newDatabaseHasEveryTable()
{
    TestDb db;
    QVERIFY(schemaProblems(db.store()).isEmpty());
    // The comparison below is by position, so a new table has to be entered here in its
    // alphabetical place.
    QStringList expected = {"cancelled", "companymaster", "dayclose", "journal", "ledger", "ledgertotals",
                            "printcount", "productmaster", "productsales", "purchase", "purchasemain", "receipt", "reorderlevel",
                            "sales", "salesmain", "shopsettings", "stock", "suppliermaster", "users"};
    if (db.engine() == Engine::Server) {
        // Each extra server table goes in just before a neighbour looked up by name, which keeps
        // the order: salesmain, schemaversion, shopsettings. The neighbour must stay in the list,
        // since indexOf gives -1 for a missing one.
        expected.insert(expected.indexOf(QStringLiteral("shopsettings")), QStringLiteral("schemaversion"));
        expected.insert(expected.indexOf(QStringLiteral("ledger")), QStringLiteral("journalend"));
    }
    QCOMPARE(db.tables(), expected);
    QCOMPARE(db.store().dialect().storedVersion(db.store()), schemaVersion());
    // A fresh database must carry the current version number, or its next opening would take it
    // for an old one.
    QVERIFY(!needsUpgrade(db.store()));
}

void StoreTest::textColumnsIgnoreCase_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("found");
    QTest::newRow("equality, other case") << "SELECT count(*) FROM productmaster WHERE prodname = ?" << "soap bar" << 1;
    // PREFIX stands for the store's prefix condition on prodname.
    QTest::newRow("prefix, other case") << "SELECT count(*) FROM productmaster WHERE PREFIX" << "so%" << 2;
    QTest::newRow("prefix, no match") << "SELECT count(*) FROM productmaster WHERE PREFIX" << "x%" << 0;
    // The underscore matches exactly one character: S_AP% finds SOAP BAR, but not SODA, whose
    // third letter is D.
    QTest::newRow("underscore keeps its meaning") << "SELECT count(*) FROM productmaster WHERE PREFIX" << "S_AP%" << 1;
    // The C++ literal is the text a\b%. If the backslash were taken as an escape, the pattern
    // would look for names starting with ab and find none.
    QTest::newRow("a backslash is a backslash") << "SELECT count(*) FROM productmaster WHERE PREFIX" << "a\\b%" << 1;
    QTest::newRow("ledger type by lower case") << "SELECT count(*) FROM ledger WHERE type = ?" << "receipt" << 1;
    // SODA and TEA come after soap bar once case is ignored. Compared by character code, every
    // capital sorts before a small s and the count would be 0.
    QTest::newRow("in name order, case aside") << "SELECT count(*) FROM productmaster WHERE prodname > ?" << "soap bar" << 2;
}

// The names are stored in capitals and asked for in small letters, so a column or condition that
// minds case finds too few rows.
void StoreTest::textColumnsIgnoreCase()
{
    QFETCH(QString, sql);
    QFETCH(QString, value);
    QFETCH(int, found);
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO productmaster (prodname, psrno) VALUES ('SOAP BAR', 1), ('SODA', 2), ('TEA', 3),"
                           " (?, 4)"), {QStringLiteral("A\\B")});
    db.exec(QStringLiteral("INSERT INTO ledger (refno, type, credit) VALUES (1, 'Receipt', 5)"));
    // The condition holds one placeholder, and the bound value brings its own % sign. Statements
    // without PREFIX pass through unchanged.
    sql.replace(QLatin1String("PREFIX"), db.store().startsWith(QStringLiteral("prodname")));
    QCOMPARE(db.store().scalar(sql, {value}).toInt(), found);
}

void StoreTest::headingsAreTheNamesAsWritten_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("alias and plain column") << "SELECT prodname AS Item, qty FROM sales" << QStringList{"Item", "qty"};
    // The qualifier p. is no part of the heading, while an alias replaces the column name
    // altogether.
    QTest::newRow("qualified column") << "SELECT p.prodname, p.psrno AS SrNo FROM productmaster p"
                                      << QStringList{"prodname", "SrNo"};
    // The alias stands inside a longer name first; only the whole word names the column.
    QTest::newRow("inside a longer name first") << "SELECT 1 AS NetTotal, 2 AS Total, 3 AS x_Total"
                                                << QStringList{"NetTotal", "Total", "x_Total"};
    // The server folds unquoted names to lower case, so its own answer would be stk; the capitals
    // can come from the statement's text alone.
    QTest::newRow("upper case in the text") << "SELECT STK FROM stock" << QStringList{"STK"};
}

// A grid's headings are the column names as the statement writes them, on either engine.
void StoreTest::headingsAreTheNamesAsWritten()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, headings);
    TestDb db;
    const QSqlQuery rows = db.store().query(sql);
    QStringList labels;
    // The record describes the columns without stepping to a row, so the empty tables here still
    // give headings.
    for (int c = 0; c < rows.record().count(); ++c)
        labels << columnLabel(rows, c);
    QCOMPARE(labels, headings);
}

void StoreTest::prefixSearchUsesTheIndex()
{
    TestDb db;
    // Each name column gets 3000 distinct names, none of which starts with SO: the plan is what is
    // tested, not the rows found.
    for (const auto& [table, column] : {std::pair{"productmaster", "prodname"}, std::pair{"suppliermaster", "suppname"},
                                        std::pair{"companymaster", "companyname"}}) {
        // Many names, so that the server's planner weighs its indexes as in a shop.
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                               " INSERT INTO %1 (%2) SELECT 'NAME ' || i FROM n").arg(QLatin1String(table), QLatin1String(column)));
        // The condition comes from the store and not from a LIKE written here, because its form
        // decides whether an index can serve it.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(QLatin1String(column), QLatin1String(table), db.store().startsWith(QLatin1String(column)));
        QVERIFY2(db.usesIndex(sql, {QStringLiteral("SO%")}), qPrintable(sql));
        // Looking a name up whole, and listing names in order, use an index too.
        QVERIFY(db.usesIndex(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(QLatin1String(column), QLatin1String(table)),
                             {QStringLiteral("soap")}));
    }
}

void StoreTest::numberColumnsRefuseText()
{
    TestDb db;
    // SQLite by itself keeps text that is no number in a number column unless the schema forbids
    // it, so this checks the schema as well as the error's type.
    QVERIFY_THROWS_EXCEPTION(DbError, db.store().exec(QStringLiteral("INSERT INTO sales (qty) VALUES (?)"), {QStringLiteral("abc")}));
    // Numbers keep every digit: whole numbers beyond four bytes, amounts beyond single precision.
    db.store().exec(QStringLiteral("INSERT INTO sales (qty, amount, psrno) VALUES (?, ?, ?)"),
                    {QStringLiteral("2.5"), QStringLiteral("16777217.25"), QStringLiteral("5000000000")});
    QSqlQuery row = db.store().query(QStringLiteral("SELECT qty, amount, psrno FROM sales"));
    // The refused insert left no row, so the first row is the one with the figures.
    QVERIFY(row.next());
    // The figures were bound as text, yet must come back as numbers; text kept as text would sort
    // and add up wrongly.
    QCOMPARE(row.value(QStringLiteral("qty")).typeId(), QMetaType::Double);
    QCOMPARE(row.value(QStringLiteral("qty")).toDouble(), 2.5);
    // 16777217 is 2^24 + 1, the first whole number that single precision cannot hold.
    QCOMPARE(row.value(QStringLiteral("amount")).toDouble(), 16777217.25);
    // 5000000000 is above 4294967295, the most that four bytes can count.
    QCOMPARE(row.value(QStringLiteral("psrno")).toLongLong(), Q_INT64_C(5000000000));
}

void StoreTest::emptyTextIsStoredAsEmptyText()
{
    TestDb db;
    // Three ways of giving nothing are bound here: a null QString, an empty one and an invalid
    // QVariant. The first two must be stored as empty text and just the last as NULL.
    db.store().exec(QStringLiteral("INSERT INTO productmaster (prodname, model, shortname, psrno) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("SOAP"), QString(), QStringLiteral(""), QVariant()});
    // A comparison with NULL gives NULL and not 1, so the ones for model and shortname prove that
    // empty text was stored. The helper joins a row's columns with a bar.
    QCOMPARE(db.rows(QStringLiteral("SELECT prodname, model = '', shortname = '', psrno IS NULL FROM productmaster")),
             QStringList{QStringLiteral("SOAP|1|1|1")});
    // So two empty item codes are equal, as the product master's check needs.
    QCOMPARE(db.store().scalar(QStringLiteral("SELECT count(*) FROM productmaster WHERE model = ?"), {QString()}).toInt(), 1);
}

void StoreTest::failedStatementCarriesNumberAndStatement()
{
    TestDb db;
    const QString sql = QStringLiteral("INSERT INTO nosuchtable VALUES (1)");
    try {
        db.store().exec(sql);
        // Reached when nothing was thrown; without it the test would pass with no check made.
        QFAIL("the statement should have failed");
    } catch (const DbError& error) {
        const bool sqlite = db.engine() == Engine::SQLite;
        // SQLite reports its general error code 1 for a missing table, while PostgreSQL has a code
        // of its own for it, 42P01. Both are compared as text because the server's codes contain
        // letters.
        const QString number = sqlite ? QStringLiteral("1") : QStringLiteral("42P01");
        QCOMPARE(error.number(), number);
        QVERIFY2(error.message().contains(sqlite ? QLatin1String("no such table") : QLatin1String("does not exist")),
                 qPrintable(error.message()));
        QCOMPARE(error.statement(), sql);
        QVERIFY(error.text().startsWith(QStringLiteral("Database error %1: ").arg(number)));
    }
}

// The sales insert succeeds first, so there is something to undo when the ledger insert after it
// fails.
void StoreTest::failingStatementRollsBackTheWholeAction()
{
    TestDb db;
    db.failInserts(QStringLiteral("ledger"));
    try {
        // The transaction lives inside the try block: the exception destroys it before the handler
        // runs, and being uncommitted it rolls back there. Declared outside the block, it would
        // still be open at the counts below.
        Transaction transaction(db.store());
        db.store().exec(QStringLiteral("INSERT INTO sales (invoice, qty) VALUES ('1', 2)"));
        db.store().exec(QStringLiteral("INSERT INTO ledger (refno, debit) VALUES (1, 20)"));
        transaction.commit();
        QFAIL("the ledger insert should have failed");
    } catch (const DbError& error) {
        QVERIFY(error.message().contains(QLatin1String("injected failure")));
    }
    QCOMPARE(db.count(QStringLiteral("sales")), 0);
    // The connection is usable again after the rollback.
    db.exec(QStringLiteral("INSERT INTO sales (invoice) VALUES ('2')"));
    QCOMPARE(db.count(QStringLiteral("sales")), 1);
}

void StoreTest::innerTransactionIsASavepointOfTheOuter()
{
    TestDb db;
    const QString insert = QStringLiteral("INSERT INTO sales (invoice) VALUES (?)");
    {
        Transaction outer(db.store());
        db.store().exec(insert, {QStringLiteral("1")});
        {
            // This scope ends without a commit, so row 2 is undone back to where the inner
            // transaction began and row 1 stays.
            Transaction refused(db.store());
            db.store().exec(insert, {QStringLiteral("2")});
        } // rolled back: the outer keeps its own row
        {
            Transaction kept(db.store());
            db.store().exec(insert, {QStringLiteral("3")});
            // An inner commit hands its row to the outer transaction; nothing is final until the
            // outer commits too.
            kept.commit();
        }
        QCOMPARE(db.rows(QStringLiteral("SELECT invoice FROM sales ORDER BY invoice")), (QStringList{"1", "3"}));
    } // the outer rolls back all, the inner's committed row with it
    QCOMPARE(db.count(QStringLiteral("sales")), 0);
    {
        Transaction outer(db.store());
        {
            Transaction inner(db.store());
            db.store().exec(insert, {QStringLiteral("4")});
            inner.commit();
        }
        outer.commit();
    }
    // The first connection would see its own uncommitted rows as well, so a second one is asked:
    // it sees row 4 just because both transactions were committed.
    const auto second = db.connect();
    QCOMPARE(second->scalar(QStringLiteral("SELECT invoice FROM sales")).toString(), QStringLiteral("4"));
}

void StoreTest::committedActionStays()
{
    TestDb db;
    {
        Transaction transaction(db.store());
        db.store().exec(QStringLiteral("INSERT INTO sales (invoice) VALUES (?)"), {QStringLiteral("7")});
        transaction.commit();
    }
    const auto second = db.connect();
    QCOMPARE(second->scalar(QStringLiteral("SELECT invoice FROM sales")).toString(), QStringLiteral("7"));
}

void StoreTest::openKeepsExistingRows()
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAM')"));
    // Opening must leave a database of the current version as it is, without making its tables
    // again.
    auto reopened = db.reopen();
    QCOMPARE(reopened->scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(), QStringLiteral("RAM"));
}

void StoreTest::ledgerBalance_data()
{
    QTest::addColumn<double>("receipts");
    QTest::addColumn<double>("payments");
    QTest::addColumn<double>("balance");
    QTest::newRow("payments above receipts") << 500.0 << 800.0 << 300.0;
    QTest::newRow("receipts above payments") << 800.0 << 500.0 << 300.0;
    QTest::newRow("equal") << 650.5 << 650.5 << 0.0;
    QTest::newRow("no receipts") << 0.0 << 120.25 << 120.25;
    // Single precision moves in steps of 1 at this size, so the .91 would be lost.
    QTest::newRow("beyond single precision") << 12345678.91 << 0.0 << 12345678.91;
}

void StoreTest::ledgerBalance()
{
    QFETCH(double, receipts);
    QFETCH(double, payments);
    QFETCH(double, balance);
    // For the first row the ledger gets receipts of 250 and 250 and payments of 400 and 400, and
    // the balance is 800 - 500 = 300. Account A has a row of each kind, so a balance worked out
    // per account would differ.
    TestDb db;
    // Split over two rows each and several accounts: the balance is the whole ledger's.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, credit, type) VALUES (1, 'A', ?, 'Receipt'), (2, 'B', ?, 'Receipt')"),
            {receipts / 2, receipts / 2});
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, debit, type) VALUES (1, 'C', ?, 'payment'), (2, 'A', ?, 'payment')"),
            {payments / 2, payments / 2});
    // QCOMPARE allows doubles a tiny relative difference, but none at all against 0.0, so the row
    // with equal sums passes just because the whole units cancel exactly.
    QCOMPARE(ledgerBalanceOf(db.store()), balance);
}

void StoreTest::ledgerNumbersPerKind()
{
    TestDb db;
    // With no row of the kind there is no highest number, and numbering starts at 1.
    QCOMPARE(nextLedgerRefno(db.store(), QStringLiteral("receipt")), 1);
    db.exec(QStringLiteral("INSERT INTO ledger (refno, type) VALUES (40000, 'payment'), (3, 'Receipt')"));
    QCOMPARE(nextLedgerRefno(db.store(), QStringLiteral("payment")), 40001);
    // The next receipt is 3 + 1: the payment's 40000 does not count, and the stored 'Receipt' is
    // found by the lower-case name.
    QCOMPARE(nextLedgerRefno(db.store(), QStringLiteral("receipt")), 4);
}

void StoreTest::ledgerTotalsFollowChangesAndDeletes()
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO ledger (refno, credit, type) VALUES (1, 500, 'Receipt'), (2, 100, 'Receipt')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (1, 800, 'payment')"));
    // Receipts of 500 + 100 against payments of 800.
    QCOMPARE(ledgerBalanceOf(db.store()), 200.0);
    // The change from 100 to 300 must move the receipts by 200, to 800. Adding the new amount
    // without taking off the old would give 900 and a balance of 100.
    db.exec(QStringLiteral("UPDATE ledger SET credit = 300 WHERE refno = 2 AND type = 'receipt'"));
    QCOMPARE(ledgerBalanceOf(db.store()), 0.0);
    db.exec(QStringLiteral("DELETE FROM ledger WHERE type = 'payment'"));
    // With the payment gone, the receipts of 800 stand alone; a deleted row has to leave the
    // totals.
    QCOMPARE(ledgerBalanceOf(db.store()), 800.0);
    // A row of neither kind counts in neither total.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, credit, debit, type) VALUES (9, 50, 50, 'journal')"));
    QCOMPARE(ledgerBalanceOf(db.store()), 800.0);
}

void StoreTest::newerSchemaIsRefused()
{
    TestDb db;
    // 99 stands for a version above the program's own. The dialect gives the statements to run, as
    // the engines keep the version in different ways.
    for (const QString& statement : db.store().dialect().recordVersion(99))
        db.exec(statement);
    // A UserError is expected and not a DbError: no statement failed, the store itself declines to
    // open.
    QVERIFY_THROWS_EXCEPTION(UserError, db.reopen());
}

void StoreTest::olderSchemaIsUpgraded()
{
    // The database starts without tables, so that the schema of the old version can be built in
    // it.
    TestDb db(TestDb::Start::Empty);
    createSchema(db.store(), 1);
    db.exec(QStringLiteral("INSERT INTO ledger (refno, credit, type) VALUES (1, 800, 'Receipt')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (1, 500, 'payment')"));
    // Makes sure that the database really counts as old; otherwise the reopening would prove
    // nothing.
    QVERIFY(needsUpgrade(db.store()));
    auto store = db.reopen();
    QCOMPARE(store->dialect().storedVersion(*store), schemaVersion());
    QVERIFY(schemaProblems(*store).isEmpty());
    // The rows entered before the upgrade are in the totals: 800 - 500.
    QCOMPARE(ledgerBalanceOf(*store), 300.0);
    store->exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (2, 100, 'payment')"));
    // Totals also follow rows entered after the upgrade: payments are now 600, so the balance is
    // 800 - 600.
    QCOMPARE(ledgerBalanceOf(*store), 200.0);
}

// Reopening gives the old tables their key column, and fillDateKeys then fills it with what the
// given function makes of each text.
void StoreTest::upgradedRowsGetTheKeysOfTheirDates()
{
    TestDb db(TestDb::Start::Empty);
    createSchema(db.store(), 2);
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, trans) VALUES (1, '18/12/2026', 'C')"));
    // A text that is no date must end with no key, without stopping the rows around it.
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, trans) VALUES (2, 'yesterday', 'C')"));
    db.exec(QStringLiteral("INSERT INTO purchasemain (pono, dat, trans) VALUES (1, '01/02/2025', 'C')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, dat, type) VALUES (1, '31/01/2025', 'payment')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, type) VALUES (2, 'payment')"));
    auto store = db.reopen();
    // The key of a text in the dd/MM/yyyy pattern, as the program's date pattern reads it.
    const auto keyOf = [](const QString& text) {
        const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        // The digits run year, month, day, so keys sort as their dates do: 18/12/2026 gives
        // 20260000 + 1200 + 18 = 20261218. A text that does not fit the pattern gives a null
        // value.
        return date.isValid() ? QVariant(date.year() * 10000 + date.month() * 100 + date.day()) : QVariant();
    };
    fillDateKeys(*store, keyOf);
    QCOMPARE(db.rows(QStringLiteral("SELECT datkey FROM salesmain ORDER BY invoice")), (QStringList{"20261218", "NULL"}));
    // 01/02/2025 is the first of February. Read month first it would give 20250102, so this row
    // shows the order of day and month.
    QCOMPARE(db.rows(QStringLiteral("SELECT datkey FROM purchasemain")), QStringList{"20250201"});
    // The second ledger row has no date text at all and keeps an empty key.
    QCOMPARE(db.rows(QStringLiteral("SELECT datkey FROM ledger ORDER BY refno")), (QStringList{"20250131", "NULL"}));
    // A period, and the rows still without a key (looked for at every start), are found by an index.
    for (const char* sql : {"SELECT invoice FROM salesmain WHERE datkey BETWEEN 1 AND 2",
                            "SELECT rowid, dat FROM salesmain WHERE datkey IS NULL AND dat IS NOT NULL",
                            "SELECT rowid, dat FROM purchasemain WHERE datkey IS NULL AND dat IS NOT NULL",
                            "SELECT rowid, dat FROM ledger WHERE datkey IS NULL AND dat IS NOT NULL"})
        QVERIFY2(db.usesIndex(QLatin1String(sql)), sql);
}

void StoreTest::upgradedLedgerFindsAnAccountsReceiptsByIndex()
{
    TestDb db(TestDb::Start::Empty);
    createSchema(db.store(), 3);
    db.exec(QStringLiteral("INSERT INTO ledger (refno, credit, accnm, type) VALUES (1, 80, 'RAM', 'Receipt')"));
    db.exec(QStringLiteral("INSERT INTO receipt (refno, amt, accnm) VALUES (1, 80, 'RAM')"));
    // A ledger of many accounts, so that the server's planner weighs its indexes as in a shop.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                           " INSERT INTO ledger (refno, credit, accnm, type) SELECT i, 1, 'A' || i, 'Receipt' FROM n"));
    const auto store = db.reopen();
    // The name is asked for in small letters, and the plan must mention accnm: an index on the
    // type alone would not do, as every ledger row here is a receipt.
    for (const char* sql : {"SELECT refno, credit FROM ledger WHERE accnm = ? AND type = 'receipt'",
                            "SELECT refno, amt FROM receipt WHERE accnm = ?"})
        QVERIFY2(db.usesIndex(QLatin1String(sql), {QStringLiteral("ram")}, QStringLiteral("accnm")), sql);
}

// Receipts end at 30 and payments at 3000. A walk down from the highest number would pass 2970
// payments before it met a receipt, though its answer would be the same, so the plan is checked
// besides the number.
void StoreTest::aKindsHighestNumberIsSearchedWithinItsKind()
{
    TestDb db(TestDb::Start::Empty);
    createSchema(db.store(), 14);
    // Payments numbered far above every receipt, as a shop's "D" sales leave them.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                           " INSERT INTO ledger (refno, debit, type) SELECT i, 1, 'payment' FROM n"));
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)"
                           " INSERT INTO ledger (refno, credit, type) SELECT i, 1, 'Receipt' FROM n"));
    const auto store = db.reopen();
    QCOMPARE(nextLedgerRefno(*store, QStringLiteral("receipt")), 31);
    // The index is entered at the kind, not walked down from the highest number of any kind; on
    // the server also in the plan it keeps for a statement prepared once and run with any kind.
    if (db.engine() == Engine::Server)
        db.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    // Each engine words its plan differently, and both fragments show the type as the first
    // condition on the index.
    const QString kindFirst = db.engine() == Engine::Server ? QStringLiteral("Index Cond: ((type = ") : QStringLiteral("(type=?");
    QVERIFY(db.usesIndex(QStringLiteral("select max(refno) as refno from ledger where type=?"), {QStringLiteral("receipt")},
                         kindFirst));
}

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
