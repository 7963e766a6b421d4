#pragma once

#include <QStringList>

namespace zelvor {
class Store;
}

namespace zelvor::test {

// How strictly the stored data is held to what was done.
enum class StockRule {
    // Every product's stock row holds its purchase and sales lines added up (a product sold before
    // it was ever bought included), and every discount follows its invoice's total.
    MatchesLines,
    // Anything may have been typed: the stock rows still hold the lines added up, but a discount
    // may have been worked out from a total typed over the one shown.
    AnythingTyped,
};

// Everything that is not whole in the stored data, one text per fault; empty when all is well:
// the file's integrity, every voucher line with its header and every header's total equal to its
// lines', every discount's amount and grand total following the invoice's total (for
// MatchesLines), one stock row
// per product agreeing with the stock rule, and the ledger's totals and stored balance agreeing
// with its rows.
QStringList storedProblems(const Store& store, StockRule rule);

} // namespace zelvor::test
