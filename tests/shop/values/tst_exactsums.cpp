#include "shop/fixture.h"

#include "shop/vouchers/bill.h"
#include "shop/reports/daybook.h"
#include "shop/accounts/ledgerbalance.h"
#include "shop/accounts/ledgerview.h"
#include "shop/accounts/receipts.h"
#include "shop/reports/register.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/dialect.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

// Many rows of one figure, or of two in turn (odd rows, even rows), read back through every total
// the shop shows: each must be the exact decimal.
class ExactSumsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fewRows_data();
    void fewRows() { everyTotalIsTheExactDecimal(); }
    // One run for each figure, so that the runs go side by side.
    void millionRows_data();
    void millionRows() { everyTotalIsTheExactDecimal(); }

private:
    void everyTotalIsTheExactDecimal();
};

namespace {

// Rows 1..count of a statement's select, made by the database in one statement.
QString numbered(Engine engine, const QString& insert, const QString& select)
{
    if (engine == Engine::Server)
        return QStringLiteral("WITH n AS (SELECT generate_series(1, ?) AS i) %1 %2 FROM n").arg(insert, select);
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) %1 %2 FROM n")
        .arg(insert, select);
}

// The odd rows' figure, or the even rows'.
const QString kFigure = QStringLiteral("CASE WHEN i % 2 = 1 THEN cast(? as double precision) ELSE cast(? as double precision) END");

struct Generated {
    const TestShop& shop;
    int count;
    QVariantList figures;
    QString today;

    // The lines of sales invoice C 1, one a row.
    void invoiceLines() const
    {
        shop.db.exec(numbered(shop.db.engine(), QStringLiteral("INSERT INTO sales (cmpid, psrno, invoice, prodname, party, model, qty, rate, "
                                             "amount, trans, status)"),
                              QStringLiteral("SELECT 'HUL', 1, '1', 'SOAP', 'RAVI', 'S1', 1, %1, %1, 'C', 'u'").arg(kFigure)),
                     QVariantList{count} + figures + figures);
    }

    // Invoices C 2 up to C count + 1, dated today, each of its row's figure.
    void invoices() const
    {
        shop.db.exec(numbered(shop.db.engine(), QStringLiteral("INSERT INTO salesmain (invoice, dat, datkey, party, trans, netamt)"),
                              QStringLiteral("SELECT i + 1, cast(? as text), cast(? as bigint), 'RAVI', 'C', %1").arg(kFigure)),
                     QVariantList{count, today, shop.dates.key(today)} + figures);
    }

    // A payment row of its row's figure for each row.
    void payments() const
    {
        const Store& store = shop.db.store();
        for (const QString& statement : store.dialect().pauseLedgerTotals())
            store.exec(statement);
        shop.db.exec(numbered(shop.db.engine(), QStringLiteral("INSERT INTO ledger (refno, dat, datkey, ac, debit, type, balance)"),
                              QStringLiteral("SELECT i, cast(? as text), cast(? as bigint), 'RAVI', %1, 'payment', 0")
                                  .arg(kFigure)),
                     QVariantList{count, today, shop.dates.key(today)} + figures);
        for (const QString& statement : store.dialect().resumeLedgerTotals())
            store.exec(statement);
    }
};

QString billTotalLine(const Printout& bill)
{
    for (const QString& line : bill.closing) {
        if (line.contains(QLatin1String("Total Amount")))
            return line.section(QLatin1Char(' '), -1);
    }
    return {};
}

} // namespace

namespace {

void figureRows(const QVector<int>& counts)
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("odd");
    QTest::addColumn<double>("even");
    QTest::addColumn<QString>("total");
    struct Figure {
        const char* name;
        double odd;
        double even;
        const char* totals[3];
    };
    const Figure figures[] = {
        {"12.35", 12.35, 12.35, {"12.35", "12350", "12350000"}},
        {"0.1", 0.1, 0.1, {"0.1", "100", "100000"}},
        {"0.01", 0.01, 0.01, {"0.01", "10", "10000"}},
        {"999999.99", 999999.99, 999999.99, {"999999.99", "999999990", "999999990000"}},
        {"12.35 and -0.1", 12.35, -0.1, {"12.35", "6125", "6125000"}},
        {"-999999.99 and 0.01", -999999.99, 0.01, {"-999999.99", "-499999990", "-499999990000"}},
    };
    const int all[] = {1, 1000, 1000000};
    for (const Figure& figure : figures) {
        for (int c = 0; c < 3; ++c) {
            if (!counts.contains(all[c]))
                continue;
            const QByteArray name = counts.size() == 1 ? QByteArray(figure.name)
                                                       : QByteArray::number(all[c]) + " rows of " + figure.name;
            QTest::newRow(name.constData()) << all[c] << figure.odd << figure.even << QString::fromLatin1(figure.totals[c]);
        }
    }
}

} // namespace

void ExactSumsTest::fewRows_data()
{
    figureRows({1, 1000});
}

void ExactSumsTest::millionRows_data()
{
    figureRows({1000000});
}

void ExactSumsTest::everyTotalIsTheExactDecimal()
{
    QFETCH(int, count);
    QFETCH(double, odd);
    QFETCH(double, even);
    QFETCH(QString, total);
    const VoucherShop shop;
    const Store& store = shop.db.store();
    // One day for the whole case: a run of a million rows may pass midnight.
    const QDate day = QDate::currentDate();
    const QString today = shop.dates.text(day);
    const Generated rows{shop, count, {odd, even}, today};
    // Stored in bulk, as a copy to the server stores them: the day summary is made once after.
    for (const QString& statement : store.dialect().pauseProductSales())
        store.exec(statement);
    rows.invoiceLines();
    rows.invoices();
    for (const QString& statement : store.dialect().resumeProductSales())
        store.exec(statement);
    rows.payments();

    // The bill: invoice C 1's lines, and one more that adds nothing, which counts its total again.
    LineFields nothingMore = VoucherShop::line(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("SOAP"),
                                               QStringLiteral("0"), QStringLiteral("12.5"));
    nothingMore.date = shop.dates.text(day.addYears(-2));
    nothingMore.dateKey = shop.dates.key(nothingMore.date);
    const PostResult posted = postLine(store, salesBook(), nothingMore);
    QCOMPARE(posted.total, total);
    const std::optional<StoredBill> bill =
        storedBill(store, VoucherKey(salesBook(), QStringLiteral("1"), QStringLiteral("C")));
    QVERIFY(bill);
    QCOMPARE(bill->lines.size(), count + 1);
    QCOMPARE(billTotalLine(billPrintout(*bill, ShopHeader())), total);

    // The register and the day book of that day: invoices C 2 onwards.
    QCOMPARE(listRegister(store, shop.dates, salesBook(), {day, day, std::nullopt}).total, total);
    QCOMPARE(dayBook(store, salesDayBook(), today).total, total);

    // The ledger: the payments' balance, and the running balance a receipt of 0 stores with it.
    const QString balance = total.startsWith(QLatin1Char('-')) ? total.mid(1) : total;
    QCOMPARE(ledgerBalance(store).text(), balance);
    addReceipt(store, shop.dates, {QStringLiteral("1"), QStringLiteral("CASH"), QStringLiteral("0"), QStringLiteral("OWNER")});
    // The receipt is dated when it is added, which may already be the next day.
    const LedgerPeriod ledger = ledgerInPeriod(store, shop.dates, QStringLiteral("OWNER"), day, day.addDays(1));
    QCOMPARE(ledger.rows.rows.size(), 1);
    QCOMPARE(ledger.rows.rows.first().at(int(ledger.rows.headers.indexOf(QStringLiteral("balance")))), balance);
}

QTEST_MAIN(ExactSumsTest)
#include "tst_exactsums.moc"
