#include "shop/settling.h"

#include "shop/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

std::optional<TextRows> someRows(TextRows rows)
{
    if (rows.rows.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace

PartyVoucher partyVoucher(const Store& store, const VoucherBook& book, const QString& party,
                          const VoucherKey& shown, PickKind kind)
{
    PartyVoucher found;
    found.number = shown.number;
    // The voucher posted first comes up first.
    QSqlQuery open = store.query(QStringLiteral("select %1 from %2 where party=? and trans=? and status='u' "
                                                "group by %1 order by min(rowid)")
                                     .arg(book.numberColumn, book.lineTable),
                                 {party, shown.trans});
    if (open.next())
        found.number = open.value(book.numberColumn).toString();
    const VoucherKey key{found.number, shown.trans};
    const QStringList columns = kind == PickKind::Click ? book.clickPickColumns : plainLineColumns();
    found.lines = someRows(voucherLines(store, book, key, columns, LineFilter::Unsettled));
    const auto header = voucherHeader(store, book, key, {QStringLiteral("netamt")});
    found.total = header ? header->value(QStringLiteral("netamt")) : QString();
    found.enableCancel = kind == PickKind::Click || book.enterPickEnablesCancel;
    return found;
}

QStringList settleVoucher(const Store& store, const VoucherBook& book, const VoucherKey& key)
{
    Transaction transaction(store);
    store.exec(QStringLiteral("update %1 set status='p' where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
               {lineNumber(key.number), key.trans});
    transaction.commit();
    return {book.settledMessage};
}

std::optional<TextRows> detailedLines(const Store& store, const VoucherBook& book, const VoucherKey& key)
{
    return someRows(voucherLines(store, book, key, detailedLineColumns()));
}

} // namespace zelvor
