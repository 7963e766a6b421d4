#pragma once

#include "shop/vouchers/voucherrows.h"

#include <QHash>
#include <optional>

namespace zelvor {

class Store;

struct RecalledVoucher {
    // The voucher's lines, any status; none when no line carries the number.
    std::optional<TextRows> lines;
    // The header's totals as stored (netamt, and on an invoice dis, disamt, gd); none without a header.
    std::optional<QHash<QString, QString>> totals;
    // On a server, another counter has it open: it is shown, and nothing may change it here.
    bool openElsewhere = false;
};

// Reads a stored voucher back by its number and type; writes nothing. The voucher becomes this
// counter's unless another counter has it open (showVoucher); a number with nothing stored leaves
// no voucher of the book this counter's.
RecalledVoucher recallVoucher(const Store& store, const VoucherKey& key);

} // namespace zelvor
