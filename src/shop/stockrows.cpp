/*
 * Reads a product's stock figures for a change and writes them back. stockOf comes first: it takes
 * the lock on the product name, then reads the row with the lowest rowid. The caller changes the
 * figures and hands them to the writer that covers the columns it changed. A writer updates all
 * rows of the name, so afterwards they agree on those columns; with no such row it changes
 * nothing.
 */
#include "shop/stockrows.h"

#include "shop/numbers.h"
#include "store/errors.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

double figure(const QSqlQuery& query, const char* column, const QString& prodname)
{
    const QVariant value = query.value(QLatin1String(column));
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (value.isNull() || !ok)
        throw InputError(QStringLiteral("The stock of %1 is not a number (%2); nothing was changed")
                             .arg(prodname, QLatin1String(column)));
    return number;
}

// A figure as its shortest text gives it back: sums of fractions keep no binary tails.
double shortest(double value)
{
    return numberText(value).toDouble();
}

} // namespace

std::optional<StockFigures> stockOf(const Store& store, const QString& prodname)
{
    // The figures are written back changed: another counter's move of the same product waits.
    store.lock(QStringLiteral("stock ") + prodname);
    QSqlQuery query =
        store.query(QStringLiteral("select totqty, usedqty, stk from stock where prodname=? order by rowid limit 1"),
                    {prodname});
    // A product without a stock row is no error here; the lock has been asked for by then all the
    // same.
    if (!query.next())
        return std::nullopt;
    StockFigures figures;
    figures.totqty = figure(query, "totqty", prodname);
    figures.stk = figure(query, "stk", prodname);
    const QVariant used = query.value(QStringLiteral("usedqty"));
    // Only a null counts as 0; a usedqty that holds text which is no number still throws.
    figures.usedqty = used.isNull() ? 0 : figure(query, "usedqty", prodname);
    return figures;
}

void writeSoldStock(const Store& store, const QString& prodname, const StockFigures& figures)
{
    // The figures must already hold the new values, as nothing is added here: to sell 2 with 4
    // used and 6 in hand, pass usedqty 6 and stk 4.
    store.exec(QStringLiteral("update stock set usedqty=?, stk=? where prodname=?"),
               {shortest(figures.usedqty), shortest(figures.stk), prodname});
}

void writeBoughtStock(const Store& store, const QString& prodname, const StockFigures& figures)
{
    // A change made to usedqty in the figures is not stored by this writer.
    store.exec(QStringLiteral("update stock set totqty=?, stk=? where prodname=?"),
               {shortest(figures.totqty), shortest(figures.stk), prodname});
}

void writeAllStock(const Store& store, const QString& prodname, const StockFigures& figures)
{
    // A null usedqty that stockOf read as 0 becomes a stored 0 here.
    store.exec(QStringLiteral("update stock set totqty=?, usedqty=?, stk=? where prodname=?"),
               {shortest(figures.totqty), shortest(figures.usedqty), shortest(figures.stk), prodname});
}

} // namespace zelvor
