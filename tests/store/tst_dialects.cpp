#include "shop/values/dates.h"
#include "shop/lists/typeahead.h"
#include "shop/lists/pagedquery.h"
#include "shop/lists/period.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/accounts/receipts.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// A list as the shop asks the store for it, on whichever engine the store has.
using ListOf = std::function<PagedQuery(const Store& store)>;

// Stored in this order; ties in each list are told apart by it.
void addShop(const TestDb& db)
{
    const QVariant none;
    const QList<QVariantList> products = {
        {"SUGAR", "C2", 1}, {"SALT", "C1", 2}, {"soap", none, none}, {"SALT", "C1", none}, {"SOAP", "C1", 3},
        {"A\\B", none, 4},  {"AB", "C2", none}, {"SALT", none, 5},   {"SÜD", "C2", 2},     {"zip", "C1", 1}};
    for (const QVariantList& p : products)
        db.exec(QStringLiteral("INSERT INTO productmaster (prodname, cmpid, psrno) VALUES (?, ?, ?)"), p);
    for (const char* name : {"EAU", "eau", "ELM", "Eau"})
        db.exec(QStringLiteral("INSERT INTO suppliermaster (suppname) VALUES (?)"), {QLatin1String(name)});
    for (int refno : {7, 3, 9, 3, 1})
        db.exec(QStringLiteral("INSERT INTO receipt (refno, ac) VALUES (?, 'CASH')"), {refno});
    // A missing date key is read back from the date's text, and such rows come first.
    const QList<QVariantList> vouchers = {{1, "11/02/2026", 20261102}, {2, "11/01/2026", none},
                                          {3, "11/01/2026", 20261101}, {4, "11/30/2026", none},
                                          {5, "12/01/2026", 20261201}, {6, "11/02/2026", 20261102},
                                          {7, "not a date", none}};
    for (const QVariantList& v : vouchers)
        db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, datkey, trans) VALUES (?, ?, ?, 'C')"), v);
}

QStringList joined(const QVector<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(QLatin1Char('|'));
    return lines;
}

// Every row of the list, read as a grid reads it while it is scrolled, `size` rows at a time.
QStringList everyPage(const Store& store, const PagedQuery& query, int size)
{
    PagedRows paged = pagedRows(store, query, size);
    QVector<QStringList> rows = paged.first.rows;
    while (paged.next) {
        const QVector<QStringList> page = paged.next(size);
        rows << page;
        if (page.size() < size)
            break;
    }
    return joined(rows);
}

PagedQuery namesOf(const Store& store, const QString& pattern)
{
    return namesBeginning(store, QStringLiteral("prodname, cmpid, psrno"), QStringLiteral("from productmaster"),
                          QStringLiteral("prodname"), store.rowKey(QStringLiteral("productmaster")), {pattern});
}

} // namespace

// The same statements on the shop's file and on a server: the lists they read a page at a time
// come out alike, row for row, over ties, missing keys and the last page.
class DialectsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsArePagedAlikeOnBothEngines_data();
    void listsArePagedAlikeOnBothEngines();
};

void DialectsTest::listsArePagedAlikeOnBothEngines_data()
{
    QTest::addColumn<ListOf>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("names beginning, tied in name and case")
        << ListOf([](const Store& s) { return namesOf(s, QStringLiteral("s%")); })
        << QStringList{"SALT|C1|2", "SALT|C1|", "SALT||5", "soap||", "SOAP|C1|3", "SUGAR|C2|1", "SÜD|C2|2"};
    QTest::newRow("a typed backslash is a backslash")
        << ListOf([](const Store& s) { return namesOf(s, QStringLiteral("a\\%")); }) << QStringList{"A\\B||4"};
    QTest::newRow("a wildcard first, so no bound")
        << ListOf([](const Store& s) { return namesOf(s, QStringLiteral("%a%")); })
        << QStringList{"A\\B||4", "AB|C2|", "SALT|C1|2", "SALT|C1|", "SALT||5", "soap||", "SOAP|C1|3", "SUGAR|C2|1"};
    QTest::newRow("the last letter") << ListOf([](const Store& s) { return namesOf(s, QStringLiteral("z%")); })
                                     << QStringList{"zip|C1|1"};
    QTest::newRow("parties, typed and in capitals")
        << ListOf([](const Store& s) { return partyNames()(s, QStringLiteral("ea")); })
        << QStringList{"EAU", "eau", "Eau"};
    QTest::newRow("the product list after an Add, missing keys first")
        << ListOf([](const Store& s) { return productRefill(s); })
        << QStringList{"soap|||",   "A\\B|||4", "SALT|||5", "SALT||C1|", "zip||C1|1",
                       "SALT||C1|2", "SOAP||C1|3", "AB||C2|",  "SUGAR||C2|1", "SÜD||C2|2"};
    QTest::newRow("the receipt table as stored") << ListOf([](const Store& s) { return allReceiptTableRows(s); })
                                                 << QStringList{"7||CASH||", "3||CASH||", "9||CASH||", "3||CASH||", "1||CASH||"};
    QTest::newRow("a register, undated rows read back from their text")
        << ListOf([](const Store& s) {
               const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
               return periodStatement(s, dates, {QStringLiteral("invoice"), QStringLiteral("salesmain"), {}, {},
                                                 QDate(2026, 11, 1), QDate(2026, 11, 30)})
                   .rows;
           })
        << QStringList{"2", "4", "3", "1", "6"};
}

void DialectsTest::listsArePagedAlikeOnBothEngines()
{
    QFETCH(ListOf, list);
    QFETCH(QStringList, expected);
    const TestDb file(Engine::SQLite);
    const TestDb server(Engine::Server);
    addShop(file);
    addShop(server);
    // A page as long as the list leaves the next one empty: the last page of all.
    for (const int size : {1, 2, 3, int(expected.size()), 64}) {
        const QStringList onFile = everyPage(file.store(), list(file.store()), size);
        const QStringList onServer = everyPage(server.store(), list(server.store()), size);
        QCOMPARE(onServer, onFile);
        QCOMPARE(onFile, expected);
    }
}

QTEST_GUILESS_MAIN(DialectsTest)
#include "tst_dialects.moc"
