#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zelvor::bench {

// How big a generated shop is. Every voucher has linesPerVoucher lines; of every ten vouchers
// one is a purchase, three are "D" sales and six are "C" sales, and every tenth voucher also
// books a receipt, so the ledger holds about one row per voucher.
struct ShopSize {
    QString name;
    int companies = 0;
    int products = 0;
    int parties = 0;
    int vouchers = 0;
    int linesPerVoucher = 3;
    // The shop's age: vouchers are spread evenly over this many days ending today.
    int days = 3653;

    int ledgerRows() const;
};

// tiny (for the test run), small, medium and large.
const std::vector<ShopSize>& shopSizes();
std::optional<ShopSize> findShopSize(const QString& name);

} // namespace zelvor::bench
