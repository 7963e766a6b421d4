#pragma once

#include "core/outcome.h"
#include "shop/vouchers/voucherrows.h"

#include <QStringList>
#include <optional>

namespace zelvor {

class DateFormat;
class Store;

// What the screen shows before it asks whether to cancel.
struct CancelView {
    std::optional<TextRows> lines;   // all lines, six columns; none when it has none
    std::optional<QString> total; // the header's total; none without a header
};

// A number that names no stored voucher is refused (VoucherKey::refuseMissing).
CancelView voucherToCancel(const Store& store, const VoucherKey& key);

// Gives the stock of every line back exactly, on a "D" sale books one payment that reverses its
// amounts (dated today), then deletes
// the lines and the header, all or nothing, and tells so. A number
// that names no stored voucher is refused (VoucherKey::refuseMissing) and changes nothing.
Outcome cancelVoucher(const Store& store, const VoucherKey& key, const DateFormat& dates);

} // namespace zelvor
