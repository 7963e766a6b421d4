#include "shop/discount.h"

#include "shop/numbers.h"
#include "shop/voucherbook.h"
#include "shop/voucherrows.h"
#include "store/store.h"

namespace zelvor {

DiscountResult applyDiscount(const Store& store, const VoucherBook& book, const DiscountFields& fields)
{
    const double percent = leadingNumber(fields.percent);
    const double total = leadingNumber(fields.total);
    DiscountResult result;
    result.discountAmount = numberText(total * percent / 100);
    const double discount = leadingNumber(result.discountAmount);
    result.grandTotal = numberText(total - discount);

    const QVariant number = headerNumber(fields.number);
    Transaction transaction(store);
    const QVariant stored = store.scalar(
        QStringLiteral("select count(*) from %1 where %2=? and trans=?").arg(book.headerTable, book.numberColumn),
        {number, fields.trans});
    if (stored.toInt() == 0)
        return result;
    store.exec(QStringLiteral("update %1 set dis=?, disamt=?, gd=? where %2=? and trans=?")
                   .arg(book.headerTable, book.numberColumn),
               {fields.percent, discount, leadingNumber(result.grandTotal), number, fields.trans});
    transaction.commit();
    result.messages << QStringLiteral("Discount Calculated on invoice");
    return result;
}

} // namespace zelvor
