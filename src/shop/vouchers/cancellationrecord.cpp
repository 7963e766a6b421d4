/*
 * Writes one row to the cancelled table for a voucher about to be deleted, and supplies the SQL
 * expression for a voucher's worth.
 */
#include "shop/vouchers/cancellationrecord.h"

#include "shop/values/dates.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "shop/vouchers/voucherstate.h"
#include "store/store.h"

namespace zelvor {

QString voucherWorth(const VoucherBook& book)
{
    // A null dis means no discount was stored: netamt 200 with dis null gives 200, with dis 10 and
    // gd 180 it gives 180.
    return book.hasDiscount ? QStringLiteral("(case when dis is null then netamt else gd end)")
                            : QStringLiteral("netamt");
}

void recordCancellation(const Store& store, const VoucherKey& key, const DateFormat& dates, const VoucherState& state)
{
    const VoucherBook& book = key.book();
    const QString today = dates.today();
    // Without a header the row is still written, with no voucher date and an amount of 0.
    store.queue(QStringLiteral("insert into cancelled (dat, datkey, book, trans, number, voucherdat, amount) "
                              "values (?, ?, ?, ?, ?, ?, ?)"),
               {today, dates.key(today), book.headerTable, key.trans().toUpper(), key.lineNumber(),
                state.headerStored ? state.date.toString() : QString(), state.headerStored ? state.worth.toDouble() : 0.0});
}

} // namespace zelvor
