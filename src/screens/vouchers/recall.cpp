/*
 * Reads a stored voucher back by its key, the lines first and then the header totals.
 */
#include "screens/vouchers/recall.h"

#include "screens/vouchers/variant.h"

namespace zelvor {

RecalledVoucher recallVoucher(const Store& store, const VoucherVariant& variant, const VoucherKey& key)
{
    RecalledVoucher recalled;
    Rows lines = voucherLines(store, variant, key, plainLineColumns());
    // Without stored lines, recalled.lines keeps its initial state, so an empty result isn't taken
    // for a recalled voucher.
    if (!lines.rows.isEmpty())
        recalled.lines = std::move(lines);
    QStringList columns{QStringLiteral("netamt")};
    if (variant.hasDiscount)
        columns << QStringLiteral("dis") << QStringLiteral("disamt") << QStringLiteral("gd");
    recalled.totals = voucherHeader(store, variant, key, columns);
    return recalled;
}

} // namespace zelvor
