#include "shopsize.h"

namespace zelvor::bench {

int ShopSize::ledgerRows() const
{
    // Each line of a "D" sale writes a payment row; every tenth voucher books a receipt.
    const int dSales = (vouchers + 6) / 10 + (vouchers + 7) / 10 + (vouchers + 8) / 10;
    return dSales * linesPerVoucher + (vouchers + 4) / 10;
}

const std::vector<ShopSize>& shopSizes()
{
    static const std::vector<ShopSize> sizes = {
        {QStringLiteral("tiny"), 4, 300, 40, 300, 3, 60},
        {QStringLiteral("small"), 10, 1'000, 100, 1'000, 3, 3653},
        {QStringLiteral("medium"), 100, 100'000, 10'000, 100'000, 3, 3653},
        {QStringLiteral("large"), 1'000, 1'000'000, 100'000, 1'000'000, 3, 3653},
    };
    return sizes;
}

std::optional<ShopSize> findShopSize(const QString& name)
{
    for (const ShopSize& size : shopSizes()) {
        if (size.name == name)
            return size;
    }
    return std::nullopt;
}

} // namespace zelvor::bench
