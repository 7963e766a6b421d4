#pragma once

#include "shop/outcome.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace zelvor {

class Store;
struct VoucherBook;

// The discount boxes of an invoice and the voucher they belong to.
struct DiscountFields {
    QString number;  // txtpono
    QString trans;   // Text23
    QString percent; // Text5, as typed
    QString total;   // Text6
};

struct DiscountResult {
    QString discountAmount; // Text8
    QString grandTotal;     // Text7
    Outcome outcome;
};

// Works out the discount amount and grand total from the total shown, and stores the typed
// percentage with both figures in the invoice's header when one is stored.
DiscountResult applyDiscount(const Store& store, const VoucherBook& book, const DiscountFields& fields);

// After a line changed the total of a stored invoice that carries a discount: its discount
// amount and grand total worked out again from its stored percentage and written back, and
// returned for the screen; none when the invoice has no discount. Figures that would overflow
// throw tooLarge(field) before anything is written.
std::optional<DiscountResult> refreshStoredDiscount(const Store& store, const VoucherBook& book,
                                                    const QVariant& number, const QString& trans, double total,
                                                    const QString& field);

} // namespace zelvor
