/*
 * Keeps one print count per voucher, in a row keyed by the book's header table, the upper-cased
 * type and the number. Counting a print reads, raises and stores that count in one transaction and
 * journals it. Forgetting a voucher deletes the row under the same key, so both must build the key
 * alike.
 */
#include "shop/vouchers/printcount.h"

#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/journal.h"
#include "store/store.h"

namespace zelvor {

int countPrint(const Store& store, const VoucherKey& key)
{
    const QVariantList voucher{key.book().headerTable, key.trans().toUpper(), key.lineNumber()};
    return inTransaction(store, [&] {
        // Taken before the read: two counters that both read 4 would otherwise both store 5 and
        // lose a print.
        store.lock(QStringLiteral("printcount %1 %2 %3").arg(voucher[0].toString(), voucher[1].toString(),
                                                            voucher[2].toString()));
        const QVariant before = store.scalar(
            QStringLiteral("select prints from printcount where book=? and trans=? and number=?"), voucher);
        // Without a row the value is null and reads as 0, so the first print gives 1 and is
        // inserted.
        const int prints = before.toInt() + 1;
        if (before.isNull())
            store.exec(QStringLiteral("insert into printcount (book, trans, number, prints) values (?, ?, ?, ?)"),
                       voucher + QVariantList{prints});
        else
            store.exec(QStringLiteral("update printcount set prints=? where book=? and trans=? and number=?"),
                       QVariantList{prints} + voucher);
        appendJournal(store, {QStringLiteral("print"),
                              QStringLiteral("printcount %1 %2 %3")
                                  .arg(key.book().lineTable, voucher[1].toString(), voucher[2].toString()),
                              {},
                              {{QStringLiteral("prints"), prints}}});
        return prints;
    });
}

void forgetPrints(const Store& store, const VoucherKey& key)
{
    store.queue(QStringLiteral("delete from printcount where book=? and trans=? and number=?"),
               {key.book().headerTable, key.trans().toUpper(), key.lineNumber()});
}

} // namespace zelvor
