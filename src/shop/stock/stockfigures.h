#pragma once

#include "shop/values/decimal.h"

#include <QString>
#include <optional>

namespace zelvor {

class Store;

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

// The figures of the product's stock row, when it has one. A bought or in-hand quantity that is
// not a number refuses the action (InputError) before it writes anything more.
std::optional<StockFigures> stockOf(const Store& store, const QString& prodname);

// Writes the figures into every stock row of the product name.
void writeSoldStock(const Store& store, const QString& prodname, const StockFigures& figures);   // usedqty, stk
void writeBoughtStock(const Store& store, const QString& prodname, const StockFigures& figures); // totqty, stk
void writeAllStock(const Store& store, const QString& prodname, const StockFigures& figures);    // all three

} // namespace zelvor
