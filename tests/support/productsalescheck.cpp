/*
 * Builds the same map twice, from the invoice lines and from productsales, keyed by day and
 * lower-case product name, and compares the two as sets of texts. Units and line count are part of
 * each text, so a row whose totals differ is reported twice, once from each side. Reading the
 * summary also reports rows filed under the wrong year.
 */
#include "support/productsalescheck.h"

#include "store/store.h"

#include <QSet>
#include <QSqlQuery>

#include <cmath>
#include <map>

namespace zelvor::test {

namespace {

struct DaySum {
    qint64 units = 0;
    qint64 lines = 0;
};

using Sums = std::map<QPair<qint64, QString>, DaySum>;

QSet<QString> texts(const Sums& sums)
{
    QSet<QString> rows;
    for (const auto& [key, sum] : sums)
        rows.insert(QStringLiteral("%1|%2|%3|%4").arg(key.first).arg(key.second).arg(sum.units).arg(sum.lines));
    return rows;
}

// Every line of a dated invoice, added up here rather than by the engine.
Sums linesSummed(const Store& store)
{
    QSqlQuery lines = store.query(QStringLiteral("select h.datkey as datkey, l.prodname as prodname, l.amount as amount "
                                                 "from salesmain h join sales l on l.invoice = %1 and l.trans = h.trans "
                                                 "where h.datkey is not null")
                                      .arg(store.asLineNumber(QStringLiteral("h.invoice"))));
    Sums sums;
    while (lines.next()) {
        DaySum& sum = sums[{lines.value(0).toLongLong(), lines.value(1).toString().toLower()}];
        // An amount beyond any figure of the shop counts as none.
        const double amount = lines.value(2).toDouble();
        // Units are ten-thousandths, rounded line by line so that the sums are exact integers:
        // 12.5 gives 125000. The limit keeps the product below 1e18, which fits a qint64; a line
        // over it still counts as a line.
        sum.units += std::abs(amount) < 1e14 ? std::llround(amount * 10000) : 0;
        ++sum.lines;
    }
    return sums;
}

Sums summary(const Store& store, QStringList& problems)
{
    QSqlQuery rows = store.query(QStringLiteral("select year, datkey, prodname, units, lines from productsales"));
    Sums sums;
    while (rows.next()) {
        const qint64 datkey = rows.value(1).toLongLong();
        // The year is the day key without its last four digits: 20240315 gives 2024.
        if (rows.value(0).toLongLong() != datkey / 10000)
            problems << QStringLiteral("summary row of %1 filed under the year %2").arg(datkey).arg(rows.value(0).toString());
        // Adds rather than assigns, since rows whose names differ only in case share a key.
        DaySum& sum = sums[{datkey, rows.value(2).toString().toLower()}];
        sum.units += rows.value(3).toLongLong();
        sum.lines += rows.value(4).toLongLong();
    }
    return sums;
}

} // namespace

QStringList productSalesMismatches(const Store& store)
{
    QStringList problems;
    const QSet<QString> kept = texts(summary(store, problems));
    const QSet<QString> fresh = texts(linesSummed(store));
    for (const QString& row : kept - fresh)
        problems << QStringLiteral("summary has ") + row;
    for (const QString& row : fresh - kept)
        problems << QStringLiteral("lines give ") + row;
    // A QSet has no fixed order, so sorting keeps the report the same from run to run.
    problems.sort();
    return problems;
}

} // namespace zelvor::test
