/*
 * Runs a series of checks over a store and collects each contradiction as a line of text.
 * storedProblems calls them in turn, file integrity first, and they share only the list they
 * append to. The voucher, discount, stock and ledger checks recompute derived figures from the
 * data beneath them and compare these with the stored ones. Discounts and ledger totals must agree
 * exactly, voucher totals and quantities within a small tolerance. A DbError ends the round and is
 * reported as a problem itself.
 */
#include "invariants.h"

#include "shop/values/decimal.h"
#include "shop/values/numbers.h"
#include "store/dberror.h"
#include "store/store.h"
#include "store/units.h"
#include "support/productsalescheck.h"

#include <QSqlQuery>
#include <cmath>

namespace zelvor::test {

namespace {

// Table and column names for one kind of voucher, so the same queries serve sales and purchases.
// They go into the SQL text itself, because identifiers cannot be bound as values.
struct VoucherTables {
    const char* name;
    const char* header;
    const char* lines;
    const char* number;
};

const VoucherTables kVouchers[] = {{"sales", "salesmain", "sales", "invoice"},
                                   {"purchase", "purchasemain", "purchase", "pono"}};

// The tolerance grows with b but never drops below 1e-9: against 2000000 a gap of 0.001 passes,
// against 0.5 it does not. Sums of doubles added in a different order need that slack.
bool same(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

QString n(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : numberText(value.toDouble());
}

void checkIntegrity(const Store& store, QStringList& problems)
{
    // SQLite answers with the single row ok for a sound file, otherwise with a row for each
    // finding.
    QSqlQuery q = store.query(QStringLiteral("PRAGMA integrity_check"));
    while (q.next()) {
        if (q.value(0).toString() != QLatin1String("ok"))
            problems << QStringLiteral("integrity: ") + q.value(0).toString();
    }
}

void checkVouchers(const Store& store, const VoucherTables& t, QStringList& problems)
{
    const QString name = QLatin1String(t.name);
    // Number and trans together identify a voucher, so a D header does not cover a C line with the
    // same number.
    QSqlQuery orphans = store.query(
        QStringLiteral("select l.%1 as number, l.trans as trans, l.prodname as prodname from %2 l where not exists "
                       "(select 1 from %3 h where h.%1 = l.%1 and h.trans = l.trans)")
            .arg(QLatin1String(t.number), QLatin1String(t.lines), QLatin1String(t.header)));
    while (orphans.next())
        problems << QStringLiteral("%1 line %2 %3 (%4) has no header")
                        .arg(name, orphans.value("trans").toString(), orphans.value("number").toString(),
                             orphans.value("prodname").toString());

    // The lines are summed per voucher before the join, and the left join keeps headers that have
    // none; coalesce gives those a count of 0.
    QSqlQuery headers = store.query(
        QStringLiteral("select h.%1 as number, h.trans as trans, h.netamt as netamt, coalesce(g.lines, 0) as lines, "
                       "g.total as total from %3 h left join (select %1, trans, count(*) as lines, total(amount) as total "
                       "from %2 group by %1, trans) g on g.%1 = h.%1 and g.trans = h.trans")
            .arg(QLatin1String(t.number), QLatin1String(t.lines), QLatin1String(t.header)));
    while (headers.next()) {
        const QString voucher =
            QStringLiteral("%1 %2 %3").arg(name, headers.value("trans").toString(), headers.value("number").toString());
        if (headers.value("lines").toInt() == 0)
            problems << voucher + QStringLiteral(" has a header without lines");
        else if (headers.value("netamt").isNull() ||
                 !same(headers.value("netamt").toDouble(), headers.value("total").toDouble()))
            problems << QStringLiteral("%1: netamt %2, its lines add up to %3")
                            .arg(voucher, n(headers.value("netamt")), n(headers.value("total")));
    }
}

// A discount given once stands for the invoice's total at any later moment.
void checkDiscounts(const Store& store, QStringList& problems)
{
    QSqlQuery headers = store.query(QStringLiteral(
        "select invoice, trans, netamt, dis, disamt, gd from salesmain where dis is not null"));
    while (headers.next()) {
        // Exactly the shop's figures: the discount rounded once, the grand total what is left.
        const Decimal netamt = storedDecimal(headers.value("netamt")).value_or(Decimal());
        const std::optional<Decimal> disamt = storedDecimal(headers.value("disamt"));
        const Decimal percent = readLeadingDecimal(headers.value("dis").toString()).value;
        const QString field = QStringLiteral("Discount");
        // A total of 200 with dis 5 must hold disamt 10 and gd 190. The grand total is measured
        // against the stored disamt, not the recomputed one, so each figure is tested on its own.
        if (disamt != percentOf(netamt, percent, field) ||
            storedDecimal(headers.value("gd")) != difference(netamt, disamt.value_or(Decimal()), field))
            problems << QStringLiteral("sales %1 %2: total %3, discount \"%4\" of %5, grand total %6")
                            .arg(headers.value("trans").toString(), headers.value("invoice").toString(), netamt.text(),
                                 headers.value("dis").toString(), n(headers.value("disamt")), n(headers.value("gd")));
    }
}

void checkStock(const Store& store, QStringList& problems)
{
    QSqlQuery twice = store.query(
        QStringLiteral("select prodname, count(*) as rows from stock group by prodname having count(*) > 1"));
    while (twice.next())
        problems << QStringLiteral("%1 has %2 stock rows").arg(twice.value("prodname").toString(),
                                                               twice.value("rows").toString());

    // Purchases and sales are each grouped to one row per product first; joining the raw lines
    // would multiply them with each other. A product without lines on one side counts 0 there.
    QSqlQuery rows = store.query(QStringLiteral(
        "select s.prodname as prodname, totqty, coalesce(usedqty, 0) as usedqty, stk, "
        "coalesce(p.bought, 0) as bought, coalesce(l.sold, 0) as sold from stock s "
        "left join (select prodname, total(qty) as bought from purchase group by prodname) p on p.prodname = s.prodname "
        "left join (select prodname, total(qty) as sold from sales group by prodname) l on l.prodname = s.prodname"));
    while (rows.next()) {
        const QString product = rows.value("prodname").toString();
        const double totqty = rows.value("totqty").toDouble();
        const double usedqty = rows.value("usedqty").toDouble();
        // First the row against itself: totqty 10 and usedqty 4 need stk 6. A null usedqty already
        // reads as 0 from the query, while a null totqty or stk is a problem.
        if (rows.value("totqty").isNull() || rows.value("stk").isNull() ||
            !same(rows.value("stk").toDouble(), totqty - usedqty))
            problems << QStringLiteral("%1: in hand %2, bought %3, sold %4")
                            .arg(product, n(rows.value("stk")), n(rows.value("totqty")), n(rows.value("usedqty")));
        if (!same(totqty, rows.value("bought").toDouble()) || !same(usedqty, rows.value("sold").toDouble()))
            problems << QStringLiteral("%1: stock says bought %2 and sold %3, the vouchers %4 and %5")
                            .arg(product, n(totqty), n(usedqty), n(rows.value("bought")), n(rows.value("sold")));
    }
    // The query above starts from stock, so a product without a stock row cannot show up there.
    QSqlQuery unstocked = store.query(QStringLiteral(
        "select distinct prodname from purchase p where not exists (select 1 from stock s where s.prodname = p.prodname)"));
    while (unstocked.next())
        problems << unstocked.value("prodname").toString() + QStringLiteral(" was bought but has no stock row");
}

void checkLedger(const Store& store, QStringList& problems)
{
    // The sums come from the ledger rows in the same units as the stored totals, and coalesce
    // gives 0 when there are no rows of that type.
    QSqlQuery totals = store.query(QStringLiteral(
        "select receiptunits, paymentunits, "
        "(select coalesce(%1, 0) from ledger where type = 'receipt') as credits, "
        "(select coalesce(%2, 0) from ledger where type = 'payment') as debits, "
        "(select count(*) from ledgertotals) as rows from ledgertotals")
                                       .arg(unitsSum(QStringLiteral("credit")), unitsSum(QStringLiteral("debit"))));
    if (!totals.next()) {
        problems << QStringLiteral("the ledger has no totals");
        return;
    }
    // Both in whole units: they agree exactly.
    const qint64 receipts = totals.value("receiptunits").toLongLong();
    const qint64 payments = totals.value("paymentunits").toLongLong();
    if (totals.value("rows").toInt() != 1 || receipts != totals.value("credits").toLongLong() ||
        payments != totals.value("debits").toLongLong())
        problems << QStringLiteral("ledger totals %1 received, %2 paid (units) in %3 rows; its rows add up to %4 and %5")
                        .arg(receipts)
                        .arg(payments)
                        .arg(totals.value("rows").toString(), totals.value("credits").toString(),
                             totals.value("debits").toString());

    const int unbalanced = store.scalar(QStringLiteral("select count(*) from ledger where balance is null")).toInt();
    if (unbalanced > 0)
        problems << QStringLiteral("%1 ledger rows have no balance").arg(unbalanced);
    QSqlQuery newest =
        store.query(QStringLiteral("select refno, type, balance from ledger order by rowid desc limit 1"));
    // Only the newest row's balance is compared, as the totals describe the ledger's end state. It
    // holds the difference without a sign: 500 units received and 800 paid need 300. llround
    // removes the noise of the stored double; an empty ledger has no row to test.
    if (newest.next() && std::llround(newest.value("balance").toDouble() * double(kUnitsPerOne)) != std::abs(receipts - payments))
        problems << QStringLiteral("the newest ledger row (%1 %2) holds the balance %3, the totals give %4 units")
                        .arg(newest.value("type").toString(), newest.value("refno").toString(),
                             n(newest.value("balance")))
                        .arg(std::abs(receipts - payments));
}

} // namespace

QStringList storedProblems(const Store& store, StockRule rule)
{
    QStringList problems;
    // Problems found before a failing statement stay in the list; the checks after it are skipped.
    try {
        checkIntegrity(store, problems);
        for (const VoucherTables& tables : kVouchers)
            checkVouchers(store, tables, problems);
        // On the screen the total a discount works from can be typed over.
        if (rule == StockRule::MatchesLines)
            checkDiscounts(store, problems);
        checkStock(store, problems);
        checkLedger(store, problems);
        // The day summary of each product's sales moves with its lines, in the same transaction.
        problems << productSalesMismatches(store);
    } catch (const DbError& error) {
        problems << error.text() + QStringLiteral(" in: ") + error.statement();
    }
    return problems;
}

} // namespace zelvor::test
