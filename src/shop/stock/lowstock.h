#pragma once

#include "print/escpos.h"
#include "print/printout.h"
#include "shop/values/textrows.h"

#include <QString>

namespace zelvor {

class DateFormat;
class Store;

// Sets the stock level at or below which the product named (as the Product Master has it) is
// ordered again; an empty level takes the product's level away. The level is read strictly
// ("Reorder level must be a number"); a name no product has is refused ("No product X").
void setReorderLevel(const Store& store, const QString& product, const QString& level);

// The products whose stock is at or below their reorder level, a product never bought in having
// none: Product, Item Code, Company, Stock, Reorder Level, in the order of their names.
TextRows lowStock(const Store& store);

// The list on paper, laid out to width characters: each product's name, then its stock and level.
ReceiptDocument lowStockPrintout(const TextRows& products, const ShopHeader& shop, const DateFormat& dates,
                                 int width);

} // namespace zelvor
