/*
 * Finds a party's unsettled voucher and marks vouchers settled. partyVoucher looks for lines with
 * status 'u' and brings up the first such voucher, or a new number when there is none;
 * settleVoucher sets the status of all the voucher's lines to 'p', after which partyVoucher no
 * longer finds it. The line table decides what is open, while the total comes from the header.
 */
#include "shop/settling.h"

#include "shop/journalfigures.h"
#include "shop/posting.h"
#include "shop/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

// Turns an empty list into none, so that callers have one test for a voucher without lines.
std::optional<TextRows> someRows(TextRows rows)
{
    if (rows.rows.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace

PartyVoucher partyVoucher(const Store& store, const QString& party, const VoucherKey& shown, PickedLines shownAs)
{
    // Only the book and the type of the voucher shown are used; its number plays no part in the
    // search.
    const VoucherBook& book = shown.book();
    PartyVoucher found;
    // The voucher posted first comes up first.
    QSqlQuery open = store.query(QStringLiteral("select %1 from %2 where party=? and trans=? and status='u' "
                                                "group by %1 order by min(rowid)")
                                     .arg(book.numberColumn, book.lineTable),
                                 {party, shown.trans()});
    if (!open.next()) {
        // Nothing of the voucher shown before may stay cancellable under this party: the screen
        // goes on with a new voucher's number instead.
        found.number = nextVoucherNumber(store, book, shown.trans());
        return found;
    }
    found.number = open.value(book.numberColumn).toString();
    found.open = true;
    const VoucherKey key(book, found.number, shown.trans());
    const QStringList columns = shownAs == PickedLines::BookColumns ? book.pickColumns : plainLineColumns();
    // Only the unsettled lines come up, but the total below is the header's netamt, whatever the
    // lines listed add up to.
    found.lines = someRows(voucherLines(store, key, columns, LineFilter::Unsettled));
    const auto header = voucherHeader(store, key, {QStringLiteral("netamt")});
    found.total = header ? header->value(QStringLiteral("netamt")) : QString();
    return found;
}

Outcome settleVoucher(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    Transaction transaction(store);
    const QVariant lines = store.scalar(
        QStringLiteral("select count(*) from %1 where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
        {key.lineNumber(), key.trans()});
    // An update that matches no line succeeds without a word, so the lines are counted first to
    // refuse a number that has none.
    if (lines.toInt() == 0)
        key.refuseMissing();
    // The figures have to be read before the update, because the journal entry sets them against
    // the voucher as settled.
    const QJsonObject before = voucherFigures(store, key);
    // The status is not part of the condition: lines already settled are matched too, so settling
    // a voucher again is not refused.
    store.exec(QStringLiteral("update %1 set status='p' where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
               {key.lineNumber(), key.trans()});
    journalVoucher(store, QStringLiteral("settle"), key, before);
    transaction.commit();
    return Outcome(book.settledMessage);
}

std::optional<TextRows> detailedLines(const Store& store, const VoucherKey& key)
{
    return someRows(voucherLines(store, key, detailedLineColumns()));
}

} // namespace zelvor
