#pragma once

#include "shop/values/decimal.h"
#include "core/outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zelvor {

class Store;
class VoucherKey;

struct DiscountResult {
    QString discountAmount;
    QString grandTotal;
    Outcome outcome;
};

// Works out the discount amount and grand total from the total shown, and stores the percentage
// as typed with both figures in the invoice's header when one is stored.
DiscountResult applyDiscount(const Store& store, const VoucherKey& key, const QString& percent, const QString& total);

// After a line changed the total of a stored invoice that carries a discount: its discount
// amount and grand total worked out again from its stored percentage (as the header held it
// before the line) and written back, and returned for the screen; none when the invoice has no
// discount. Figures that would overflow throw tooLarge(field) before anything is written.
std::optional<DiscountResult> refreshStoredDiscount(const Store& store, const VoucherKey& key, Decimal total,
                                                    const std::optional<QString>& percent, const QString& field);

} // namespace zelvor
