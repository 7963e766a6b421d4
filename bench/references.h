#pragma once

#include "trial.h"

#include "shop/lists/pagedquery.h"

#include <QString>

namespace zelvor::bench {

// The yardsticks each measured action is divided by, run in the same run on the same shop.

// A bare transaction with only the writes of one Add of a "D" sale: the line, the stock row,
// the payment row and its balance, the voucher's header (inserted on its first line, its total
// rewritten on the others). Vouchers of three lines, removed once complete.
Trial bareSaleLine(Shop& shop);
// A bare transaction with only the writes of cancelling a three-line voucher: three stock rows
// given back, the lines and the header deleted.
Trial bareCancellation(Shop& shop);
// A bare transaction storing the rows of the import alone, one statement prepared once.
Trial bareProductRows(Shop& shop);
// A bare query of the rows that match `sql` with `values`, every column of every row read.
Trial bareQuery(Shop& shop, const QString& sql, const QVariantList& values);
// The bare statement of a list's first page: the same query an action reads its first page with.
Trial barePage(Shop& shop, const PagedQuery& query);

} // namespace zelvor::bench
