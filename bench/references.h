#pragma once

#include "trial.h"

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
// The bare indexed prefix query over one name column, every row read.
Trial barePrefixQuery(Shop& shop, const QString& table, const QString& column, const QString& prefix);
// A bare query of the rows that match `sql` with `values`, every column of every row read.
Trial bareQuery(Shop& shop, const QString& sql, const QVariantList& values);

} // namespace zelvor::bench
