/*
 * Works out an invoice's discount and grand total and writes them to its header. applyDiscount
 * takes a percentage handed in and, in one transaction, looks for the header, checks it against
 * what was shown, stores the figures, counts the change and journals it. refreshStoredDiscount
 * reuses the stored percentage for a new total, and opens no transaction and writes no journal
 * entry itself. Both use discountOn and storeDiscount, so the figures are made and stored the same
 * way.
 */
#include "shop/discount.h"

#include "shop/journalfigures.h"
#include "shop/numbers.h"
#include "shop/voucherbook.h"
#include "shop/voucherclaims.h"
#include "shop/voucherkey.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

// The discount amount of percent on total, and the grand total computed from that amount as written.
DiscountResult discountOn(double total, const QString& percent, const QString& field)
{
    DiscountResult result;
    // A total of 200 at 10 percent gives 20, and then 180. Reading the written amount back for the
    // subtraction keeps the two shown figures in step.
    result.discountAmount = numberText(requireFinite(total * leadingNumber(percent) / 100, field));
    result.grandTotal = numberText(requireFinite(total - leadingNumber(result.discountAmount), field));
    return result;
}

void storeDiscount(const Store& store, const VoucherKey& key, const QString& percent, const DiscountResult& figures)
{
    // The percentage is stored as the text given, the two figures as numbers read back from their
    // texts.
    store.exec(QStringLiteral("update %1 set dis=?, disamt=?, gd=? where %2=? and trans=?")
                   .arg(key.book().headerTable, key.book().numberColumn),
               {percent, leadingNumber(figures.discountAmount), leadingNumber(figures.grandTotal), key.headerNumber(),
                key.trans()});
}

} // namespace

DiscountResult applyDiscount(const Store& store, const VoucherKey& key, const QString& percent, const QString& total)
{
    DiscountResult result = discountOn(leadingNumber(total), percent, QStringLiteral("Discount"));
    // Stays -1 when there is no header to update, which is how the code after the transaction
    // knows that nothing was stored.
    qint64 changes = -1;
    // A commit cut off by a lost connection stored the discount when the header counts this change.
    const auto stored = [&] { return storedChanges(store, key) == changes; };
    inTransaction(store, [&] {
        const QVariant header = store.scalar(QStringLiteral("select count(*) from %1 where %2=? and trans=?")
                                                 .arg(key.book().headerTable, key.book().numberColumn),
                                             {key.headerNumber(), key.trans()});
        if (header.toInt() == 0)
            return;
        requireAsShown(store, key);
        // Has to be read before storeDiscount overwrites the header, since the journal entry is
        // given the figures from before the change.
        const QJsonObject before = voucherFigures(store, key);
        storeDiscount(store, key, percent, result);
        changes = countChange(store, key);
        journalVoucher(store, QStringLiteral("discount"), key, before);
    }, stored);
    // The figures still go back to the screen, but without the message and without noting a
    // change.
    if (changes < 0)
        return result;
    noteChange(store, key, changes);
    result.outcome << QStringLiteral("Discount Calculated on invoice");
    return result;
}

std::optional<DiscountResult> refreshStoredDiscount(const Store& store, const VoucherKey& key, double total,
                                                    const QString& field)
{
    const VoucherBook& book = key.book();
    if (!book.hasDiscount)
        return std::nullopt;
    // A percentage once stored, even an empty one, stored a grand total that this total makes stale.
    QSqlQuery header = store.query(
        QStringLiteral("select dis from %1 where %2=? and trans=?").arg(book.headerTable, book.numberColumn),
        {key.headerNumber(), key.trans()});
    if (!header.next() || header.value(QStringLiteral("dis")).isNull())
        return std::nullopt;
    const QString percent = header.value(QStringLiteral("dis")).toString();
    // Worked out before the write, so a figure out of range throws while the header is still
    // untouched.
    const DiscountResult figures = discountOn(total, percent, field);
    storeDiscount(store, key, percent, figures);
    return figures;
}

} // namespace zelvor
