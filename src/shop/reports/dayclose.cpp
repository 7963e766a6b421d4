/*
 * Works out what a day took in and paid out, and stores the cash counted against the cash
 * expected. The figures are derived from the stored vouchers, receipts and cancellations each time
 * they are asked for, while a close keeps the expected cash as it was when the day was closed.
 * closeDay calls dayFigures inside its own transaction, so the stored figure and the journal entry
 * belong to the same state of the store. dayCloses reads the stored closes back without working
 * anything out again.
 */
#include "shop/reports/dayclose.h"

#include "shop/vouchers/cancellationrecord.h"
#include "shop/values/dates.h"
#include "shop/lists/period.h"
#include "shop/vouchers/voucherbook.h"
#include "store/journal.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

const QString kCountedField = QStringLiteral("Cash counted");

// A column that holds no readable figure counts as a default Decimal, so one such row does not
// stop the day's figures.
Decimal figureOf(const QSqlQuery& row, const QString& column)
{
    return storedDecimal(row.value(column)).value_or(Decimal());
}

// The rows of table dated on the day that meet condition, counted and their worth added up, each
// row's figure rounded as the shop rounds a stored figure.
Tally tally(const Store& store, const DateFormat& dates, const QString& table, const QString& worth,
            const QString& condition, const QVariantList& values, QDate day)
{
    // The day is both the first and the last day of the period, which narrows the period statement
    // to that single date.
    const PeriodStatement dated =
        periodStatement(store, dates, {store.rowKey(table), table, condition, values, day, day});
    QSqlQuery rows = store.query(QStringLiteral("select %1 as worth %2").arg(worth, dated.source()),
                                 dated.rows.rows.values);
    Tally result;
    while (rows.next()) {
        // The row is counted whatever its figure, so the count can rise while the amount stays the
        // same.
        ++result.count;
        result.amount = sum(result.amount, figureOf(rows, QStringLiteral("worth")), QStringLiteral("Amount"));
    }
    return result;
}

// Tallies the cancellations made on the day and adds to *refunds those that took cash back out of
// the drawer. It only adds, so the caller has to pass a refunds figure that already holds its
// starting value.
Tally cancelledOn(const Store& store, const DateFormat& dates, QDate day, Decimal* refunds)
{
    QSqlQuery rows = store.query(
        QStringLiteral("select book, trans, voucherdat, amount from cancelled where datkey = ? order by %1")
            .arg(store.rowKey(QStringLiteral("cancelled"))),
        {dateKey(day)});
    Tally result;
    while (rows.next()) {
        const Decimal amount = figureOf(rows, QStringLiteral("amount"));
        ++result.count;
        result.amount = sum(result.amount, amount, QStringLiteral("Amount"));
        // A purchase can also be of type "C", so the book is checked as well as the type.
        const bool cashSale = rows.value(QStringLiteral("book")).toString() == salesBook().headerTable
                              && rows.value(QStringLiteral("trans")).toString() == QLatin1String("C");
        const std::optional<QDate> sold = dates.read(rows.value(QStringLiteral("voucherdat")).toString());
        // A cash sale made on the 3rd and cancelled on the 5th is a refund of the 5th; one made
        // and cancelled on the 5th is only tallied. A sale whose date cannot be read is not taken
        // as a refund.
        if (cashSale && sold && *sold < day)
            *refunds = sum(*refunds, amount, QStringLiteral("Amount"));
    }
    return result;
}

} // namespace

DayFigures dayFigures(const Store& store, const DateFormat& dates, QDate day)
{
    const QString sales = salesBook().headerTable;
    const QString purchases = purchaseBook().headerTable;
    const QString saleWorth = voucherWorth(salesBook());
    const QString byType = QStringLiteral("upper(trans) = ?");
    const QString amount = QStringLiteral("Amount");
    // One transaction around all the reads keeps a voucher saved in between from entering one
    // tally and missing from another.
    return inTransaction(store, [&] {
        DayFigures figures;
        figures.day = day;
        figures.cashSales = tally(store, dates, sales, saleWorth, byType, {QStringLiteral("C")}, day);
        figures.creditSales = tally(store, dates, sales, saleWorth, byType, {QStringLiteral("D")}, day);
        figures.receipts = tally(store, dates, QStringLiteral("ledger"), QStringLiteral("credit"),
                                 QStringLiteral("type = 'receipt'"), {}, day);
        figures.purchases = tally(store, dates, purchases, QStringLiteral("netamt"), {}, {}, day);
        // These vouchers are already part of the purchases tally, so the two amounts must not be
        // added together.
        figures.cashPurchases =
            tally(store, dates, purchases, QStringLiteral("netamt"), byType, {QStringLiteral("C")}, day).amount;
        // Fills figures.refunds as well, so it has to run before the cash paid out is summed.
        figures.cancellations = cancelledOn(store, dates, day, &figures.refunds);
        const Decimal in = sum(figures.cashSales.amount, figures.receipts.amount, amount);
        const Decimal out = sum(figures.cashPurchases, figures.refunds, amount);
        // With cash sales 500, receipts 200, cash purchases 150 and refunds 50, the cash expected
        // is 700 - 200 = 500. Credit sales and the tally of all purchases do not enter it.
        figures.expected = difference(in, out, amount);
        return figures;
    });
}

Decimal DayClose::difference() const
{
    // The qualified name is needed: inside this method a plain difference would find the method
    // itself, which takes no arguments.
    return zelvor::difference(counted, expected, kCountedField);
}

DayClose closeDay(const Store& store, const DateFormat& dates, QDate day, const QString& counted,
                  const QString& closedBy, const QString& closedAt)
{
    // Read before the transaction begins, so a figure that is refused never opens one.
    const Decimal cash = requireDecimal(counted, kCountedField);
    return inTransaction(store, [&] {
        // dayFigures opens inTransaction again within this one, so inTransaction has to allow
        // nesting.
        const DayClose close{closedBy, closedAt, dayFigures(store, dates, day).expected, cash};
        close.difference(); // a difference too large to show is refused before anything is stored
        // The date is stored twice, as the shop's date text and as the key that dayCloses searches
        // by.
        store.exec(QStringLiteral("insert into dayclose (dat, datkey, closedby, closedat, expected, counted) "
                                  "values (?, ?, ?, ?, ?, ?)"),
                   {dates.text(day), dateKey(day), closedBy, closedAt, storedValue(close.expected, kCountedField),
                    storedValue(cash, kCountedField)});
        // The key holds only the day, so repeated closes of one day are journalled under the same
        // key.
        appendJournal(store, {QStringLiteral("day close"), QStringLiteral("dayclose %1").arg(dateKey(day)), {},
                              {{QStringLiteral("expected"), close.expected.text()},
                               {QStringLiteral("counted"), cash.text()}}});
        return close;
    });
}

QVector<DayClose> dayCloses(const Store& store, QDate day)
{
    // Newest first comes from the descending row key, not from the closedat text. dayClosePrintout
    // relies on this order when it takes the first close as the one that stands.
    QSqlQuery rows = store.query(QStringLiteral("select closedby, closedat, expected, counted from dayclose "
                                                "where datkey = ? order by %1 desc")
                                     .arg(store.rowKey(QStringLiteral("dayclose"))),
                                 {dateKey(day)});
    QVector<DayClose> closes;
    while (rows.next())
        closes.append({rows.value(QStringLiteral("closedby")).toString(),
                       rows.value(QStringLiteral("closedat")).toString(), figureOf(rows, QStringLiteral("expected")),
                       figureOf(rows, QStringLiteral("counted"))});
    return closes;
}

} // namespace zelvor
