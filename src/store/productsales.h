#pragma once

#include "store/engine.h"

#include <QStringList>

namespace zelvor {

// Each product's sales of each day, kept beside the sales books: productsales(year, prodname,
// datkey, units, lines) holds, for every dated invoice's day and every product name on its lines,
// the lines' amount in whole units and how many lines there are. Its key is ordered by product
// within a year, so that a year's products are summed in one walk of it without sorting.
//
// Triggers on both sales tables keep it in step with whatever writes them, in the same transaction.

// The statements that create the table and its triggers and fill it from the stored invoices.
QStringList productSalesTable(Engine engine);

// Around rows stored in bulk into the sales books: the triggers rest, and the table is filled
// once at the end.
QStringList pauseProductSales(Engine engine);
QStringList resumeProductSales(Engine engine);

} // namespace zelvor
