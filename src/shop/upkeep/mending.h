#pragma once

#include <QStringList>

namespace zelvor {

class Store;

// What bringing a shop's stored figures to exact decimals changed: one text per row mended
// ("sales row 12: amount 0.30000000000000004 -> 0.3").
struct MendedFigures {
    QStringList rows;
};

// Once in a shop's life, in one transaction: every stored figure rounded to four decimals (the
// binary tails of sums kept as doubles dropped), each voucher's total counted again from its lines
// (with an invoice's discount and grand total), and the ledger's running balances counted again
// from its rows. Nothing is done, and nothing returned, when it was done before.
MendedFigures mendStoredFigures(const Store& store);

// What the shop is told once about it.
QString mendedFiguresMessage(const MendedFigures& mended);

} // namespace zelvor
