#pragma once

#include "shop/values/decimal.h"

#include <QString>

namespace zelvor {

// The names a line's figures are refused or overflow under.
inline const QString kQtyField = QStringLiteral("Qty");
inline const QString kRateField = QStringLiteral("Rate");
inline const QString kAmountField = QStringLiteral("Amount");

// A voucher line's figures, as the shop keeps them.
struct LineFigures {
    Decimal qty;
    Decimal rate;
    Decimal amount;
};

// The figures of a line read from the texts typed in "Qty", "Rate" and "Amount": each whole text
// one figure, or InputError naming its field ("Qty must be a number", "Rate has too many
// decimals"). An amount left empty because quantity times rate is too large names the one of the
// two that made it so.
LineFigures readLineFigures(const QString& qty, const QString& rate, const QString& amount);

} // namespace zelvor
