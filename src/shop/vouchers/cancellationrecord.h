#pragma once

#include <QString>

namespace zelvor {

class DateFormat;
class Store;
class VoucherKey;
struct VoucherBook;
struct VoucherState;

// What a voucher is worth in its header: a sale's grand total once a discount was stored, else
// its net amount. A statement's expression over the header's columns.
QString voucherWorth(const VoucherBook& book);

// Keeps, before the voucher is deleted, that it was cancelled today and what it was worth, so that
// the day's close can account for it.
// The voucher's header as the cancellation read it.
void recordCancellation(const Store& store, const VoucherKey& key, const DateFormat& dates, const VoucherState& state);

} // namespace zelvor
