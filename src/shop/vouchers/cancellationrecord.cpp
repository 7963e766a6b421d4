#include "shop/vouchers/cancellationrecord.h"

#include "shop/values/dates.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

QString voucherWorth(const VoucherBook& book)
{
    return book.hasDiscount ? QStringLiteral("(case when dis is null then netamt else gd end)")
                            : QStringLiteral("netamt");
}

void recordCancellation(const Store& store, const VoucherKey& key, const DateFormat& dates)
{
    const VoucherBook& book = key.book();
    QSqlQuery header = store.query(QStringLiteral("select dat, %1 as worth from %2 where %3=? and trans=?")
                                       .arg(voucherWorth(book), book.headerTable, book.numberColumn),
                                   {key.headerNumber(), key.trans()});
    const bool stored = header.next();
    const QString today = dates.today();
    store.exec(QStringLiteral("insert into cancelled (dat, datkey, book, trans, number, voucherdat, amount) "
                              "values (?, ?, ?, ?, ?, ?, ?)"),
               {today, dates.key(today), book.headerTable, key.trans().toUpper(), key.lineNumber(),
                stored ? header.value(QStringLiteral("dat")).toString() : QString(),
                stored ? header.value(QStringLiteral("worth")).toDouble() : 0.0});
}

} // namespace zelvor
