#pragma once

#include "shop/outcome.h"
#include "shop/voucherrows.h"

#include <QStringList>
#include <optional>

namespace zelvor {

class Store;

// The columns a party pick brings the voucher's lines up in: the book's own (VoucherBook::pickColumns),
// or the plain name, qty, rate and amount.
enum class PickedLines { BookColumns, PlainColumns };

// What a party pick brings up.
struct PartyVoucher {
    // The party's first unsettled voucher; without one, the next new voucher number of the type.
    QString number;
    bool open = false;         // whether the party has an unsettled voucher
    std::optional<TextRows> lines; // its unsettled lines; none when it has none
    QString total;            // the header's total; empty without a header
};

// The party's first unsettled voucher of the type shown, with its unsettled lines and total.
PartyVoucher partyVoucher(const Store& store, const QString& party, const VoucherKey& shown, PickedLines shownAs);

// Marks every line of the voucher settled, and confirms it. A number that no
// line carries is refused (VoucherKey::refuseMissing).
Outcome settleVoucher(const Store& store, const VoucherKey& key);

// All lines of the voucher in the six-column layout; none when it has no line.
std::optional<TextRows> detailedLines(const Store& store, const VoucherKey& key);

} // namespace zelvor
