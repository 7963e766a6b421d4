#pragma once

#include <QStringList>

namespace zelvor {
class Store;
}

namespace zelvor::test {

// How strictly stock rows are held to the vouchers.
enum class StockRule {
    // Every product was bought before it was sold: a stock row's bought and sold quantities are
    // its product's purchase and sales lines, added up.
    MatchesLines,
    // Anything may have been typed: a stock row's figures at least agree with each other
    // (in hand = bought - sold).
    AgreesWithItself,
};

// Everything that is not whole in the stored data, one text per fault; empty when all is well:
// the file's integrity, every voucher line with its header and every header's total equal to its
// lines', every discount's amount and grand total following the invoice's total, one stock row per product agreeing with the stock rule, and the ledger's totals and
// stored balance agreeing with its rows.
QStringList storedProblems(const Store& store, StockRule rule);

} // namespace zelvor::test
