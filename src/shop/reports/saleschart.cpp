#include "shop/reports/saleschart.h"

#include "shop/vouchers/cancellationrecord.h"
#include "shop/values/dates.h"
#include "shop/vouchers/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>

#include <algorithm>

namespace zelvor {

namespace {

const QString kAmount = QStringLiteral("Amount");

// A sum of stored figures as the database adds them: each rounded to the figure's units first.
QString unitsOf(const QString& figure)
{
    return QStringLiteral("sum(round(%1 * %2))").arg(figure).arg(Decimal::kUnitsPerOne);
}

void addTo(SalesChart& chart, QDate from, QDate day, const QString& trans, Decimal amount)
{
    DaySales& sales = chart.days[from.daysTo(day)];
    Decimal& kind = trans.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? sales.cash : sales.credit;
    kind = sum(kind, amount, kAmount);
}

// The days' sums, read off the date key's index.
void keyedDays(const Store& store, SalesChart& chart, QDate from, QDate to)
{
    QSqlQuery days = store.query(QStringLiteral("select datkey, upper(trans) as kind, %1 as units from salesmain "
                                                "where datkey between ? and ? group by datkey, upper(trans)")
                                     .arg(unitsOf(voucherWorth(salesBook()))),
                                 {dateKey(from), dateKey(to)});
    while (days.next()) {
        const qint64 key = days.value(QStringLiteral("datkey")).toLongLong();
        const QDate day(int(key / 10000), int(key / 100 % 100), int(key % 100));
        if (day.isValid())
            addTo(chart, from, day, days.value(QStringLiteral("kind")).toString(),
                  fromUnitsSum(days.value(QStringLiteral("units"))));
    }
}

// Invoices whose date text had no key when written are read back from their text.
void keylessDays(const Store& store, const DateFormat& dates, SalesChart& chart, QDate from, QDate to)
{
    QSqlQuery rows = store.query(QStringLiteral("select dat, trans, %1 as worth from salesmain where datkey is null")
                                     .arg(voucherWorth(salesBook())));
    while (rows.next()) {
        const std::optional<QDate> day = dates.read(rows.value(QStringLiteral("dat")).toString());
        const std::optional<Decimal> worth = storedDecimal(rows.value(QStringLiteral("worth")));
        if (day && *day >= from && *day <= to && worth)
            addTo(chart, from, *day, rows.value(QStringLiteral("trans")).toString(), *worth);
    }
}

// Every product's sum, the ten largest picked here: the engine would sort all of them to give ten.
QVector<ProductSales> topProducts(const Store& store, QDate from, QDate to)
{
    QSqlQuery products = store.query(
        QStringLiteral("select l.prodname as product, %1 as units from salesmain h join sales l on l.invoice = %2 "
                       "and l.trans = h.trans where h.datkey between ? and ? group by l.prodname")
            .arg(unitsOf(QStringLiteral("l.amount")), store.asLineNumber(QStringLiteral("h.invoice"))),
        {dateKey(from), dateKey(to)});
    QVector<ProductSales> all;
    while (products.next())
        all.append({products.value(0).toString(), fromUnitsSum(products.value(1))});
    const auto most = [](const ProductSales& a, const ProductSales& b) {
        return a.amount != b.amount ? a.amount > b.amount : a.product < b.product;
    };
    const qsizetype shown = std::min<qsizetype>(kTopProducts, all.size());
    std::partial_sort(all.begin(), all.begin() + shown, all.end(), most);
    all.resize(shown);
    return all;
}

} // namespace

SalesChart salesChart(const Store& store, const DateFormat& dates, QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    return inTransaction(store, [&] {
        SalesChart chart;
        for (QDate day = from; day <= to; day = day.addDays(1))
            chart.days.append({day, {}, {}});
        keyedDays(store, chart, from, to);
        keylessDays(store, dates, chart, from, to);
        chart.topProducts = topProducts(store, from, to);
        return chart;
    });
}

} // namespace zelvor
