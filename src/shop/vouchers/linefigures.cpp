/*
 * Turns the typed quantity, rate and amount into decimals, refusing a text that does not read as
 * one.
 */
#include "shop/vouchers/linefigures.h"

namespace zelvor {

namespace {

// The typed field whose size made quantity times rate overflow.
QString overflowingField(Decimal qty, Decimal rate)
{
    return absolute(rate) > absolute(qty) ? kRateField : kQtyField;
}

} // namespace

LineFigures readLineFigures(const QString& qty, const QString& rate, const QString& amount)
{
    LineFigures figures;
    figures.qty = requireDecimal(qty, kQtyField);
    figures.rate = requireDecimal(rate, kRateField);
    // The result is dropped; the call matters for its overflow error, which blames the larger
    // factor before the amount itself is refused.
    if (readDecimal(QStringView(amount).trimmed()).problem == DecimalProblem::NotANumber)
        product(figures.qty, figures.rate, overflowingField(figures.qty, figures.rate));
    figures.amount = requireDecimal(amount, kAmountField);
    return figures;
}

} // namespace zelvor
