#include "shop/stock/stockfigures.h"

#include "core/errors.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

const QString kQtyField = QStringLiteral("Qty");

Decimal figure(const QSqlQuery& query, const char* column, const QString& prodname)
{
    const std::optional<Decimal> number = storedDecimal(query.value(QLatin1String(column)));
    if (!number)
        throw InputError(QStringLiteral("The stock of %1 is not a number (%2); nothing was changed")
                             .arg(prodname, QLatin1String(column)));
    return *number;
}

double stored(Decimal figure)
{
    return storedValue(figure, kQtyField);
}

QString stockLock(const QString& prodname)
{
    return QStringLiteral("stock ") + prodname;
}

} // namespace

bool stockOrder(const QString& a, const QString& b)
{
    // The store compares lock names without regard to case.
    return stockLock(a).toLower() < stockLock(b).toLower();
}

std::optional<StockFigures> stockOf(const Store& store, const QString& prodname)
{
    // The figures are written back changed: another counter's move of the same product waits.
    store.lock(stockLock(prodname));
    QSqlQuery query =
        store.query(QStringLiteral("select totqty, usedqty, stk from stock where prodname=? order by %1 limit 1")
                        .arg(store.rowKey(QStringLiteral("stock"))),
                    {prodname});
    if (!query.next())
        return std::nullopt;
    StockFigures figures;
    figures.totqty = figure(query, "totqty", prodname);
    figures.stk = figure(query, "stk", prodname);
    const QVariant used = query.value(QStringLiteral("usedqty"));
    figures.usedqty = used.isNull() ? Decimal() : figure(query, "usedqty", prodname);
    return figures;
}

void writeSoldStock(const Store& store, const QString& prodname, const StockFigures& figures)
{
    store.exec(QStringLiteral("update stock set usedqty=?, stk=? where prodname=?"),
               {stored(figures.usedqty), stored(figures.stk), prodname});
}

void writeBoughtStock(const Store& store, const QString& prodname, const StockFigures& figures)
{
    store.exec(QStringLiteral("update stock set totqty=?, stk=? where prodname=?"),
               {stored(figures.totqty), stored(figures.stk), prodname});
}

void writeAllStock(const Store& store, const QString& prodname, const StockFigures& figures)
{
    store.exec(QStringLiteral("update stock set totqty=?, usedqty=?, stk=? where prodname=?"),
               {stored(figures.totqty), stored(figures.usedqty), stored(figures.stk), prodname});
}

} // namespace zelvor
