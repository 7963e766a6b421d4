/*
 * Checks that lists read page by page give the same rows as the whole list, and that no page needs
 * its rows sorted. The first tests compare rows: they read through pagedRows, whose next function
 * carries on after the last row shown. The later ones look at the statements: they build a page
 * with pageStatement, run it, take the key columns of its last row and build the following page
 * from those. The lists tested are the name lists, the product list after an Add and the sales
 * register.
 */
#include "shop/lists/typeahead.h"
#include "shop/lists/pagedquery.h"
#include "shop/values/dates.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/reports/register.h"
#include "shop/vouchers/voucherbook.h"
#include "support/testdb.h"

#include <QSqlQuery>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

QStringList joined(const QVector<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(QLatin1Char('|'));
    return lines;
}

// Every row of the query, read in pages of `size` rows.
QStringList everyPage(const TestDb& db, const PagedQuery& query, int size)
{
    // The first page comes with the call, and next is unset when there is nothing to go on with.
    PagedRows paged = pagedRows(db.store(), query, size);
    QVector<QStringList> rows = paged.first.rows;
    while (paged.next) {
        const QVector<QStringList> page = paged.next(size);
        rows << page;
        // A short page is the last one. A list that ends on a full page, such as 8 rows in pages
        // of 2, ends with an empty page instead.
        if (page.size() < size)
            break;
    }
    return joined(rows);
}

// Names may repeat, so the rowid goes in as a second key; without it a page could not start
// between two equal names.
PagedQuery productNamesBeginning(const Store& store, const QString& pattern)
{
    return namesBeginning(store, QStringLiteral("prodname"), QStringLiteral("from productmaster"), QStringLiteral("prodname"),
                          QStringLiteral("rowid"), {pattern});
}

void addProducts(const TestDb& db, const QStringList& names)
{
    for (const QString& name : names)
        db.exec(QStringLiteral("INSERT INTO productmaster (prodname) VALUES (?)"), {name});
}

} // namespace

class PagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesReadAsTheWholeList_data();
    void pagesReadAsTheWholeList();
    void rowsAddedWhileScrollingAreNeitherRepeatedNorSkipped();
    void nullKeysArePagedThrough();
    void aPageComesOffAnIndexInItsOrder_data();
    void aPageComesOffAnIndexInItsOrder();
    void aListInStoredOrderComesOffAnIndex_data();
    void aListInStoredOrderComesOffAnIndex();
};

void PagesTest::pagesReadAsTheWholeList_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");
    // Case does not count in the order, so "soap" and "SOAP" tie and the one stored first leads. Ü
    // sorts after every ASCII letter, which puts SÜD behind SUGAR.
    const QStringList sorted = {"SALT", "SALT", "SALT", "soap", "SOAP", "SUGAR", "SÜD", "SÜSS"};
    QTest::newRow("one letter, any case") << "s%" << sorted;
    QTest::newRow("a tie across pages") << "SALT%" << QStringList{"SALT", "SALT", "SALT"};
    QTest::newRow("a letter beyond ASCII") << "SÜ%" << QStringList{"SÜD", "SÜSS"};
    // The underscore stands for any one character, as in SQL's LIKE.
    QTest::newRow("a wildcard typed") << "S_G%" << QStringList{"SUGAR"};
    // With a wildcard first there is no common beginning to seek by, and the match may be anywhere
    // in the name.
    QTest::newRow("a wildcard first") << "%A%" << QStringList{"SALT", "SALT", "SALT", "soap", "SOAP", "SUGAR", "TEA"};
    // The stored "{BOX}" is there for this row: the brace is the character right after z, so an
    // upper bound set one too far would let it in.
    QTest::newRow("the last letter") << "z%" << QStringList{"ZINC", "zip"};
    QTest::newRow("nothing") << "Q%" << QStringList{};
}

void PagesTest::pagesReadAsTheWholeList()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    TestDb db;
    addProducts(db, {"SUGAR", "SALT", "soap", "TEA", "SALT", "zip", "SÜSS", "SOAP", "RICE", "SALT", "ZINC", "{BOX}", "SÜD"});
    // Pages of 1 break after every row, pages of 2 break inside the three SALTs, and 64 holds the
    // whole list at once.
    for (const int size : {1, 2, 64})
        QCOMPARE(everyPage(db, productNamesBeginning(db.store(), pattern), size), expected);
}

// Rows stored before and after the point reached: an offset would show a row twice or skip one.
void PagesTest::rowsAddedWhileScrollingAreNeitherRepeatedNorSkipped()
{
    TestDb db;
    addProducts(db, {"SA", "SB", "SC", "SD", "SE", "SF"});
    PagedRows paged = pagedRows(db.store(), productNamesBeginning(db.store(), QStringLiteral("S%")), 3);
    QCOMPARE(joined(paged.first.rows), (QStringList{"SA", "SB", "SC"}));
    addProducts(db, {"S0", "SC", "SDD"});
    // S0 sorts before the point reached and is left out; the second SC ties with the last row
    // shown but has a higher rowid, so it comes next. An offset of 3 would begin with the first SC
    // again, since S0 pushed it down by one.
    QCOMPARE(joined(paged.next(10)), (QStringList{"SC", "SD", "SDD", "SE", "SF"}));
}

// The list after an Add is in company and serial number order, and either may be missing.
void PagesTest::nullKeysArePagedThrough()
{
    TestDb db;
    // An invalid QVariant is bound as NULL.
    const QVariant none;
    const QList<QVariantList> products = {{"B", 2, "B2"}, {none, none, "NN1"}, {"A", none, "AN"}, {"A", 1, "A1"},
                                          {"B", none, "BN"}, {none, 3, "N3"},  {none, none, "NN2"}, {"A", 4, "A4"}};
    for (const QVariantList& p : products)
        db.exec(QStringLiteral("INSERT INTO productmaster (cmpid, psrno, prodname) VALUES (?, ?, ?)"), p);
    // Cells: name, stock (none, so empty), company, serial number; a missing key sorts first.
    const QStringList expected = {"NN1|||", "NN2|||", "N3|||3", "AN||A|", "A1||A|1", "A4||A|4", "BN||B|", "B2||B|2"};
    // In SQL a comparison with NULL is never true, so a plain "greater than the last key" would
    // lose the rows after NN1. Pages of 1 make every row, those with missing keys included, the
    // point to go on from.
    for (const int size : {1, 2, 3, 64})
        QCOMPARE(everyPage(db, productRefill(db.store()), size), expected);
}

void PagesTest::aPageComesOffAnIndexInItsOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<TypeAhead>("list");
    QTest::newRow("the voucher screens' products") << "productmaster" << "prodname" << productNames();
    QTest::newRow("the Product Master's names") << "productmaster" << "prodname" << productMasterNames();
    QTest::newRow("the parties") << "suppliermaster" << "suppname" << partyNames();
    QTest::newRow("the Party Master's names") << "suppliermaster" << "suppname" << partyMasterNames();
}

// A list of thousands of names that begin alike: its first page, and the one after it, are read off
// an index from where they start, not found whole and sorted for a page.
void PagesTest::aPageComesOffAnIndexInItsOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(TypeAhead, list);
    TestDb db;
    // Two names in three begin with SWITCH, so typing "s" matches 2000 rows, far more than a page,
    // and the ANCHOR rows must be passed over.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                           " INSERT INTO %1 (%2) SELECT CASE WHEN i % 3 = 0 THEN 'ANCHOR ' ELSE 'SWITCH ' END || i FROM n")
                .arg(table, column));
    const PagedQuery query = list(db.store(), QStringLiteral("s"));
    // Empty key values ask for the first page; the statement comes back together with the values
    // to bind.
    const auto [first, firstValues] = pageStatement(query, {}, kFirstPageRows);
    QVERIFY(!db.sortsRows(first, firstValues));
    QSqlQuery page = db.store().query(first, firstValues);
    // Moves to the last row of the page, and fails if the page is empty.
    QVERIFY(page.last());
    // The statement adds its sort keys as extra columns; those of the last row tell the next page
    // where to start.
    const QVariantList after{page.value(QStringLiteral("page_key1")), page.value(QStringLiteral("page_key2"))};
    QVERIFY(page.value(0).toString().startsWith(QLatin1String("SWITCH ")));
    const auto [next, nextValues] = pageStatement(query, after, kFirstPageRows);
    QVERIFY(!db.sortsRows(next, nextValues));
}

void PagesTest::aListInStoredOrderComesOffAnIndex_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("the product list after an Add") << "refill";
    QTest::newRow("a month's date-wise register") << "date-wise";
    QTest::newRow("a month's party-wise register") << "party-wise";
}

// Lists in the order of their keys, a missing key first: a page is read off an index in that
// order, not found whole and sorted, however many rows the list has.
void PagesTest::aListInStoredOrderComesOffAnIndex()
{
    QFETCH(QString, list);
    TestDb db;
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                           " INSERT INTO productmaster (cmpid, psrno, prodname) SELECT 'C' || (i % 7), i, 'P ' || i FROM n"));
    // The date keys run from 20261101 to 20261130, 100 vouchers a day: i = 29 gives the 30th, and
    // i = 30 the 1st again. Each of the three parties has 1000 vouchers.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                           " INSERT INTO salesmain (invoice, dat, datkey, party, trans, netamt)"
                           " SELECT i, '', 20261100 + 1 + i % 30, 'PARTY ' || (i % 3), 'C', i FROM n"));
    const DateFormat dates(QStringLiteral("dd/MM/yyyy"));
    // Left unset, the register covers all parties; a party makes it party-wise.
    std::optional<QString> party;
    if (list == QLatin1String("party-wise"))
        party = QStringLiteral("PARTY 1");
    // The period is the whole month the vouchers were spread over, so the date-wise list holds all
    // 3000.
    const PagedQuery query = list == QLatin1String("refill")
        ? productRefill(db.store())
        : listRegister(db.store(), dates, salesBook(), {QDate(2026, 11, 1), QDate(2026, 11, 30), party}).vouchers;
    const auto [first, firstValues] = pageStatement(query, {}, kFirstPageRows);
    QVERIFY(!db.sortsRows(first, firstValues));
    QSqlQuery page = db.store().query(first, firstValues);
    QVERIFY(page.last());
    QVariantList after;
    // Lists may differ in their number of keys, so they are collected by count; the columns are
    // numbered from 1.
    for (qsizetype k = 0; k < query.keys.size(); ++k)
        after << page.value(QStringLiteral("page_key%1").arg(k + 1));
    const auto [next, nextValues] = pageStatement(query, after, kFirstPageRows);
    QVERIFY(!db.sortsRows(next, nextValues));
}

QTEST_GUILESS_MAIN(PagesTest)
#include "tst_pagedquery.moc"
