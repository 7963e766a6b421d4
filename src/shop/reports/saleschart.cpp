/*
 * Adds up sales per day, cash and credit apart, and joins them with the period's top products.
 * salesChart first lays out one empty entry per day, then keyedDays adds the sums the database
 * makes for invoices with a date key, and keylessDays adds the invoices without one, one by one.
 * Both go through addTo, which finds a day by its distance from the start of the period.
 */
#include "shop/reports/saleschart.h"

#include "shop/vouchers/cancellationrecord.h"
#include "shop/values/dates.h"
#include "shop/vouchers/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

const QString kAmount = QStringLiteral("Amount");

// A sum of stored figures as the database adds them: each rounded to the figure's units first.
QString unitsOf(const QString& figure)
{
    return QStringLiteral("sum(round(%1 * %2))").arg(figure).arg(Decimal::kUnitsPerOne);
}

// The day must lie in the period: its index is its distance from the first day, so with a period
// from the 1st, the 4th is entry 3. Any type other than C, in either case, counts as credit.
void addTo(SalesChart& chart, QDate from, QDate day, const QString& trans, Decimal amount)
{
    DaySales& sales = chart.days[from.daysTo(day)];
    Decimal& kind = trans.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? sales.cash : sales.credit;
    kind = sum(kind, amount, kAmount);
}

// The days' sums, read off the date key's index in its order: cash and credit beside each other.
void keyedDays(const Store& store, SalesChart& chart, QDate from, QDate to)
{
    const QString worth = voucherWorth(salesBook());
    // A case that yields null is skipped by sum, so each invoice enters just one of the two sums;
    // one without a type falls to credit.
    QSqlQuery days = store.query(
        QStringLiteral("select datkey, %1 as cash, %2 as credit from salesmain where datkey between ? and ? group by datkey")
            .arg(unitsOf(QStringLiteral("case when trans = 'C' then %1 end").arg(worth)),
                 unitsOf(QStringLiteral("case when trans = 'C' then null else %1 end").arg(worth))),
        {dateKey(from), dateKey(to)});
    while (days.next()) {
        const qint64 key = days.value(QStringLiteral("datkey")).toLongLong();
        // The key holds the date as digits: 20240315 gives 2024, then 202403 % 100 = 3, then 15.
        const QDate day(int(key / 10000), int(key / 100 % 100), int(key % 100));
        // A key such as 20240231 is no date. QDate::daysTo gives 0 for an invalid date, so without
        // this check its sales would land on the first day.
        if (!day.isValid())
            continue;
        addTo(chart, from, day, QStringLiteral("C"), fromUnitsSum(days.value(QStringLiteral("cash"))));
        addTo(chart, from, day, QStringLiteral("D"), fromUnitsSum(days.value(QStringLiteral("credit"))));
    }
}

// Invoices whose date text had no key when written are read back from their text.
void keylessDays(const Store& store, const DateFormat& dates, SalesChart& chart, QDate from, QDate to)
{
    // Only rows without a key are read here, so no invoice is counted both here and in keyedDays.
    QSqlQuery rows = store.query(QStringLiteral("select dat, trans, %1 as worth from salesmain where datkey is null")
                                     .arg(voucherWorth(salesBook())));
    while (rows.next()) {
        const std::optional<QDate> day = dates.read(rows.value(QStringLiteral("dat")).toString());
        const std::optional<Decimal> worth = storedDecimal(rows.value(QStringLiteral("worth")));
        // An invoice whose date or worth cannot be read is left out of the chart, as is one
        // outside the period.
        if (day && *day >= from && *day <= to && worth)
            addTo(chart, from, *day, rows.value(QStringLiteral("trans")).toString(), *worth);
    }
}

} // namespace

SalesChart salesChart(const Store& store, const DateFormat& dates, QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    return inTransaction(store, [&] {
        SalesChart chart;
        // Every day needs its entry before the sums are added, since addTo indexes the list
        // without extending it.
        for (QDate day = from; day <= to; day = day.addDays(1))
            chart.days.append({day, {}, {}});
        keyedDays(store, chart, from, to);
        keylessDays(store, dates, chart, from, to);
        chart.topProducts = topProducts(store, from, to, kTopProducts);
        return chart;
    });
}

} // namespace zelvor
