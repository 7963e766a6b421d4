#pragma once

#include "shop/voucherrows.h"

#include <QStringList>
#include <optional>

namespace zelvor {

class Store;
struct VoucherBook;

// What the screen shows before it asks whether to cancel.
struct CancelView {
    std::optional<TextRows> lines;   // all lines, six columns; none when it has none
    std::optional<QString> total; // the header's total; none without a header
};

CancelView voucherToCancel(const Store& store, const VoucherBook& book, const VoucherKey& key);

// Gives the stock of every line back exactly, then deletes the lines and the header, all or
// nothing; returns the messages to show, in order.
QStringList cancelVoucher(const Store& store, const VoucherBook& book, const VoucherKey& key);

} // namespace zelvor
