/*
 * Claims a voucher, then reads its lines and header totals for the screen, and drops the claim
 * again when neither exists.
 */
#include "shop/vouchers/recall.h"

#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"

namespace zelvor {

RecalledVoucher recallVoucher(const Store& store, const VoucherKey& key)
{
    RecalledVoucher recalled;
    recalled.openElsewhere = !showVoucher(store, key);
    TextRows lines = voucherLines(store, key, plainLineColumns());
    if (!lines.rows.isEmpty())
        recalled.lines = std::move(lines);
    QStringList columns{QStringLiteral("netamt")};
    if (key.book().hasDiscount)
        columns << QStringLiteral("dis") << QStringLiteral("disamt") << QStringLiteral("gd");
    recalled.totals = voucherHeader(store, key, columns);
    // Lines or a header alone keep the voucher on the screen; with neither, the claim just taken
    // is let go.
    if (!recalled.lines && !recalled.totals) {
        moveOn(store, key.book());
        recalled.openElsewhere = false;
    }
    return recalled;
}

} // namespace zelvor
