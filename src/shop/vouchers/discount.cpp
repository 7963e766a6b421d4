/*
 * Works out a discount amount and grand total from a total and a percentage, and writes them to
 * the voucher's header. applyDiscount is a complete action with its own transaction, change count
 * and journal entry; refreshStoredDiscount only computes and writes, so its caller's transaction
 * and change count must cover it. Both go through discountOn and storeDiscount, which keeps their
 * figures alike.
 */
#include "shop/vouchers/discount.h"

#include "shop/values/decimal.h"
#include "shop/vouchers/journalfigures.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"
#include "shop/vouchers/voucherkey.h"
#include "store/store.h"


namespace zelvor {

namespace {

const QString kDiscountField = QStringLiteral("Discount");

// The discount amount and grand total of percent on total, both as written.
struct DiscountFigures {
    Decimal discountAmount;
    Decimal grandTotal;
};

DiscountFigures discountOn(Decimal total, const QString& percent, const QString& field)
{
    // 10 percent on a total of 200 gives an amount of 20 and a grand total of 180.
    const Decimal amount = percentOf(total, requireLeadingDecimal(percent, kDiscountField), field);
    return {amount, difference(total, amount, field)};
}

DiscountResult shown(const DiscountFigures& figures)
{
    DiscountResult result;
    result.discountAmount = figures.discountAmount.text();
    result.grandTotal = figures.grandTotal.text();
    return result;
}

void storeDiscount(const Store& store, const VoucherKey& key, const QString& percent, const DiscountFigures& figures,
                   const QString& field)
{
    // The percentage is kept as given, not as the number read from it, so a later refresh reads
    // the same text again.
    store.queue(QStringLiteral("update %1 set dis=?, disamt=?, gd=? where %2=? and trans=?")
                   .arg(key.book().headerTable, key.book().numberColumn),
               {percent, storedValue(figures.discountAmount, field), storedValue(figures.grandTotal, field),
                key.headerNumber(), key.trans()});
}

} // namespace

DiscountResult applyDiscount(const Store& store, const VoucherKey& key, const QString& percent, const QString& total)
{
    const DiscountFigures figures = discountOn(requireLeadingDecimal(total, QStringLiteral("Total Amount")), percent,
                                               kDiscountField);
    DiscountResult result = shown(figures);
    // Stays -1 unless a header was found and changed, which decides below whether a change is
    // noted and reported.
    qint64 changes = -1;
    // A commit cut off by a lost connection stored the discount when the header counts this change.
    const auto stored = [&] { return storedChanges(store, key) == changes; };
    inTransaction(store, [&] {
        const QVariant header = store.scalar(QStringLiteral("select count(*) from %1 where %2=? and trans=?")
                                                 .arg(key.book().headerTable, key.book().numberColumn),
                                             {key.headerNumber(), key.trans()});
        // Without a stored header the figures are still returned for the screen, but nothing is
        // written or journalled.
        if (header.toInt() == 0)
            return;
        // Read before storeDiscount writes, or the journal's figures before would already hold the
        // new discount.
        const QJsonObject before = requireAsShown(store, key).figures;
        storeDiscount(store, key, percent, figures, kDiscountField);
        changes = countChange(store, key);
        journalVoucher(store, QStringLiteral("discount"), key, before);
    }, stored);
    if (changes < 0)
        return result;
    // Done after the transaction, so a change that failed with an error is not noted.
    noteChange(store, key, changes);
    result.outcome << QStringLiteral("Discount Calculated on invoice");
    return result;
}

std::optional<DiscountResult> refreshStoredDiscount(const Store& store, const VoucherKey& key, Decimal total,
                                                    const std::optional<QString>& percent, const QString& field)
{
    // A percentage once stored, even an empty one, stored a grand total that this total makes stale.
    if (!key.book().hasDiscount || !percent)
        return std::nullopt;
    const DiscountFigures figures = discountOn(total, *percent, field);
    storeDiscount(store, key, *percent, figures, field);
    return shown(figures);
}

} // namespace zelvor
