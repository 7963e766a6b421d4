#include "shop/vouchers/journalfigures.h"

#include "shop/values/decimal.h"
#include "shop/values/textrows.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/journal.h"
#include "store/store.h"
#include "store/units.h"

#include <QSqlQuery>

namespace zelvor {

QString voucherJournalKey(const VoucherBook& book, const QString& trans, const QString& number)
{
    return QStringLiteral("%1 %2 %3").arg(book.lineTable, trans.toUpper(), number);
}

QString voucherJournalKey(const VoucherKey& key)
{
    return voucherJournalKey(key.book(), key.trans(), key.lineNumber());
}

QJsonObject voucherFigures(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    QJsonObject figures;
    const QString discount = book.hasDiscount ? QStringLiteral(", dis, gd") : QString();
    QSqlQuery header = store.query(QStringLiteral("select netamt%1 from %2 where %3=? and trans=?")
                                       .arg(discount, book.headerTable, book.numberColumn),
                                   {key.headerNumber(), key.trans()});
    if (header.next()) {
        figures.insert(QStringLiteral("total"), cellText(header.value(QStringLiteral("netamt"))));
        if (book.hasDiscount && !header.isNull(QStringLiteral("dis"))) {
            figures.insert(QStringLiteral("discount"), header.value(QStringLiteral("dis")).toString());
            figures.insert(QStringLiteral("grand"), cellText(header.value(QStringLiteral("gd"))));
        }
    }
    QSqlQuery lines = store.query(QStringLiteral("select count(*) as n, %1 as amounts from %2 where %3=? and trans=?")
                                      .arg(unitsSum(QStringLiteral("amount")), book.lineTable, book.numberColumn),
                                  {key.lineNumber(), key.trans()});
    if (lines.next() && lines.value(QStringLiteral("n")).toLongLong() > 0) {
        figures.insert(QStringLiteral("lines"), lines.value(QStringLiteral("n")).toString());
        figures.insert(QStringLiteral("amounts"), fromUnitsSum(lines.value(QStringLiteral("amounts"))).text());
    }
    return figures;
}

void journalVoucher(const Store& store, const QString& action, const VoucherKey& key, const QJsonObject& before,
                    const QJsonObject& extra)
{
    QJsonObject after = voucherFigures(store, key);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        after.insert(it.key(), it.value());
    appendJournal(store, {action, voucherJournalKey(key), before, after});
}

} // namespace zelvor
