#pragma once

namespace zelvor {

class Store;
class VoucherKey;

// Counts a print of the voucher; the count with this one, so 1 for its first print. A cancelled
// voucher's count goes with it (forgetPrints), so that its number starts again from its first print.
int countPrint(const Store& store, const VoucherKey& key);
void forgetPrints(const Store& store, const VoucherKey& key);

} // namespace zelvor
