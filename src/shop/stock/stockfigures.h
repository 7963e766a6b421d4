#pragma once

#include "shop/values/decimal.h"
#include "store/store.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zelvor {

// The stock figures of a product name, read from the first of its stock rows.
struct StockFigures {
    Decimal totqty;
    Decimal usedqty; // nothing sold yet counts as 0
    Decimal stk;
};

// Whether the stock of product a is taken before b's: an action that moves the stock of several
// products takes them in this one order (the order of their lock names), so that two counters
// never each hold a product the other waits for.
bool stockOrder(const QString& a, const QString& b);
// What the product's stock is locked by while an action changes it (Store::lock).
QString stockLock(const QString& prodname);

// The statement that reads the figures of the product's stock row, run once its stock is locked
// (stockLock) and the figures written back changed, and the figures from its rows, when it has
// one. A bought or in-hand quantity that is not a number refuses the action (InputError) before
// it writes anything more.
Store::Statement stockStatement(const Store& store, const QString& prodname);
std::optional<StockFigures> stockFrom(QSqlQuery& query, const QString& prodname);
struct ProductStock {
    QString prodname; // as the action named it
    StockFigures figures;
};
// The same for several products at once, by the store's caseKey of their names (names the engine
// compares as equal name one product), those without a stock row left out; their stock taken in
// stockOrder.
QHash<QString, ProductStock> stockOfEach(const Store& store, const QStringList& prodnames);

// The figures a stock move writes: a sale's, a purchase's, or all three.
enum class StockColumns { Sold /* usedqty, stk */, Bought /* totqty, stk */, All };

// Writes the figures into every stock row of each product name, in one statement.
void writeStock(const Store& store, const QVector<ProductStock>& products, StockColumns columns);

} // namespace zelvor
