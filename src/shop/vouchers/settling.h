#pragma once

#include "core/outcome.h"
#include "shop/vouchers/voucherrows.h"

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
    // On a server, when the party's open vouchers are all open at other counters: what the clerk is told.
    QString notice;
};

// The party's first unsettled voucher of the type shown that no other counter has open, with its
// unsettled lines and total; it becomes this counter's (showVoucher).
PartyVoucher partyVoucher(const Store& store, const QString& party, const VoucherKey& shown, PickedLines shownAs);

// Marks every line of the voucher settled, and confirms it; the voucher is then no longer this
// counter's. A number that no line carries is refused (VoucherKey::refuseMissing); one open at
// another counter or changed since it was shown is refused too (requireAsShown).
Outcome settleVoucher(const Store& store, const VoucherKey& key);

// All lines of the voucher in the six-column layout; none when it has no line.
std::optional<TextRows> detailedLines(const Store& store, const VoucherKey& key);

} // namespace zelvor
