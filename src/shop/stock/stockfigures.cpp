/*
 * Reads the stock figures of products under locks and writes them back. stockOfEach takes the
 * locks in one fixed order and reads a row per product in a single statement; writeStock takes the
 * same ProductStock entries with their new figures and queues one update for them all.
 * stockStatement and stockFrom do the reading for a single product in two halves, the caller
 * running the statement in between. Both readings go through firstStockRow and figuresOf, so they
 * pick the same row and treat its figures alike.
 */
#include "shop/stock/stockfigures.h"

#include "core/errors.h"
#include "store/store.h"

#include <QSqlQuery>
#include <algorithm>

namespace zelvor {

namespace {

const QString kQtyField = QStringLiteral("Qty");

// Throws when the stored value is no number, naming product and column, so that nothing is
// calculated from a figure that could not be read.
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

} // namespace

QString stockLock(const QString& prodname)
{
    return QStringLiteral("stock ") + prodname;
}

bool stockOrder(const QString& a, const QString& b)
{
    // The store compares lock names without regard to case.
    return stockLock(a).toLower() < stockLock(b).toLower();
}

namespace {

// The first stock row of the product name bound, with the columns of first before its figures.
QString firstStockRow(const Store& store, const QString& first = {})
{
    // The text in first goes straight before totqty, so it must end with its own comma, as "0 as
    // k, " does. The order by the row key settles which row is taken when a name has several.
    return QStringLiteral("select %1totqty, usedqty, stk from stock where prodname=? order by %2 limit 1")
        .arg(first, store.rowKey(QStringLiteral("stock")));
}

StockFigures figuresOf(const QSqlQuery& query, const QString& prodname)
{
    StockFigures figures;
    figures.totqty = figure(query, "totqty", prodname);
    figures.stk = figure(query, "stk", prodname);
    const QVariant used = query.value(QStringLiteral("usedqty"));
    // A usedqty never filled in counts as nothing used; totqty and stk get no such allowance here.
    figures.usedqty = used.isNull() ? Decimal() : figure(query, "usedqty", prodname);
    return figures;
}

} // namespace

Store::Statement stockStatement(const Store& store, const QString& prodname)
{
    return {firstStockRow(store), {prodname}};
}

// Moves the query on by one row, so it must not have been advanced before; none means the product
// has no stock row.
std::optional<StockFigures> stockFrom(QSqlQuery& query, const QString& prodname)
{
    if (!query.next())
        return std::nullopt;
    return figuresOf(query, prodname);
}

QHash<QString, ProductStock> stockOfEach(const Store& store, const QStringList& prodnames)
{
    QStringList names = prodnames;
    // Two counters with the same products must lock them in the same order: lists A, B and B, A
    // both become A, B, so neither can hold one lock while waiting for the other's.
    std::sort(names.begin(), names.end(), stockOrder);
    QHash<QString, ProductStock> found;
    QStringList keys;
    QVector<Store::LockName> locks;
    QStringList rows;
    QVariantList values;
    for (const QString& name : names) {
        // Names the engine takes for one are one product's rows: read and changed once.
        const QString key = store.caseKey(name);
        if (keys.contains(key))
            continue;
        // keys, rows and values grow by one entry each per product, so one place serves as index
        // into all three.
        keys << key;
        locks.push_back({stockLock(name), {}});
        // Each product's row as stockStatement finds it, all in one statement.
        const QString place = QString::number(rows.size());
        // The inner select is wrapped because its order by and limit must apply to this product
        // alone, not to the whole union.
        rows << QStringLiteral("select * from (%1) s%2").arg(firstStockRow(store, place + QStringLiteral(" as k, ")), place);
        values << name;
    }
    // Without names there would be no statement to run, as the union would be empty.
    if (keys.isEmpty())
        return found;
    // The rows are read with the locks' own statement when no other counter holds any of them.
    QSqlQuery query = std::move(store.lockInOrderAndRead(locks, {{rows.join(QStringLiteral(" union all ")), values}}).front());
    while (query.next()) {
        // A union all promises no order and a product without a stock row gives none, so rows are
        // matched to names by k and not by counting. Such a product is simply absent from the
        // result.
        const int place = query.value(QStringLiteral("k")).toInt();
        const QString name = values.at(place).toString();
        // The result is keyed by the store's caseKey, so look products up by that; the entry holds
        // the name as it was asked for.
        found.insert(keys.at(place), {name, figuresOf(query, name)});
    }
    return found;
}

namespace {

// A sale leaves totqty alone and a purchase leaves usedqty alone; the pointers to members let
// writeStock treat each choice in one loop.
QVector<std::pair<QString, Decimal StockFigures::*>> columnsOf(StockColumns columns)
{
    switch (columns) {
    case StockColumns::Sold:
        return {{QStringLiteral("usedqty"), &StockFigures::usedqty}, {QStringLiteral("stk"), &StockFigures::stk}};
    case StockColumns::Bought:
        return {{QStringLiteral("totqty"), &StockFigures::totqty}, {QStringLiteral("stk"), &StockFigures::stk}};
    case StockColumns::All:
        break;
    }
    return {{QStringLiteral("totqty"), &StockFigures::totqty},
            {QStringLiteral("usedqty"), &StockFigures::usedqty},
            {QStringLiteral("stk"), &StockFigures::stk}};
}

} // namespace

void writeStock(const Store& store, const QVector<ProductStock>& products, StockColumns columns)
{
    // An empty list would make a case without branches and an empty "in ()".
    if (products.isEmpty())
        return;
    QStringList assignments;
    QVariantList values;
    for (const auto& [column, figure] : columnsOf(columns)) {
        if (products.size() == 1) {
            assignments << column + QStringLiteral("=?");
            values << stored(products.first().figures.*figure);
            continue;
        }
        // Each product's figure picked by its name, compared as the engine compares names.
        QString cases;
        for (const ProductStock& product : products) {
            // The cast gives the placeholder a type, which a bare one inside a case may lack.
            cases += QStringLiteral("when ? then cast(? as double precision) ");
            // The values are bound by position, so they are added just as the placeholders appear.
            // Two products sold make two columns of two name and figure pairs, 8 values, followed
            // by the 2 names of the condition.
            values << product.prodname << stored(product.figures.*figure);
        }
        // The case has no else, so a row of any other product would get null; the condition below
        // must name the same products as the branches.
        assignments << QStringLiteral("%1=case prodname %2end").arg(column, cases);
    }
    QStringList places;
    for (const ProductStock& product : products) {
        places << QStringLiteral("?");
        values << product.prodname;
    }
    const QString which = products.size() == 1 ? QStringLiteral("prodname=?")
                                               : QStringLiteral("prodname in (%1)").arg(places.join(QLatin1Char(',')));
    store.queue(QStringLiteral("update stock set %1 where %2").arg(assignments.join(QStringLiteral(", ")), which), values);
}

} // namespace zelvor
