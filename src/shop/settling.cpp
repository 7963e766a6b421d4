#include "shop/settling.h"

#include "shop/posting.h"
#include "shop/voucherbook.h"
#include "store/errors.h"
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
    // The voucher posted first comes up first.
    QSqlQuery open = store.query(QStringLiteral("select %1 from %2 where party=? and trans=? and status='u' "
                                                "group by %1 order by min(rowid)")
                                     .arg(book.numberColumn, book.lineTable),
                                 {party, shown.trans});
    if (!open.next()) {
        // Nothing of the voucher shown before may stay cancellable under this party: the screen
        // goes on with a new voucher's number instead.
        found.number = nextVoucherNumber(store, book, shown.trans);
        return found;
    }
    found.number = open.value(book.numberColumn).toString();
    found.open = true;
    const VoucherKey key{found.number, shown.trans};
    const QStringList columns = kind == PickKind::Click ? book.clickPickColumns : plainLineColumns();
    found.lines = someRows(voucherLines(store, book, key, columns, LineFilter::Unsettled));
    const auto header = voucherHeader(store, book, key, {QStringLiteral("netamt")});
    found.total = header ? header->value(QStringLiteral("netamt")) : QString();
    found.enableCancel = kind == PickKind::Click || book.enterPickEnablesCancel;
    return found;
}

Outcome settleVoucher(const Store& store, const VoucherBook& book, const VoucherKey& key)
{
    Transaction transaction(store);
    const QVariant lines = store.scalar(
        QStringLiteral("select count(*) from %1 where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
        {lineNumber(key.number), key.trans});
    if (lines.toInt() == 0)
        throw UserError(noVoucher(book, key.number));
    store.exec(QStringLiteral("update %1 set status='p' where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
               {lineNumber(key.number), key.trans});
    transaction.commit();
    return Outcome(book.settledMessage);
}

std::optional<TextRows> detailedLines(const Store& store, const VoucherBook& book, const VoucherKey& key)
{
    return someRows(voucherLines(store, book, key, detailedLineColumns()));
}

} // namespace zelvor
