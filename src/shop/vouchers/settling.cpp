/*
 * Brings up a party's unsettled voucher and marks a voucher as settled. A pick walks the party's
 * open vouchers, first posted first, and stops at the first one this counter can claim, or else
 * proposes a new number. Settling checks the claim and the change count, sets the status of the
 * lines to 'p' and lets the claim go after the transaction.
 */
#include "shop/vouchers/settling.h"

#include "shop/vouchers/journalfigures.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"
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

PartyVoucher partyVoucher(const Store& store, const QString& party, const VoucherKey& shown, PickedLines shownAs)
{
    const VoucherBook& book = shown.book();
    PartyVoucher found;
    // The voucher posted first comes up first; one open at another counter is left to it.
    QSqlQuery open = store.query(QStringLiteral("select %1 from %2 where party=? and trans=? and status='u' "
                                                "group by %1 order by min(%3)")
                                     .arg(book.numberColumn, book.lineTable, store.rowKey(book.lineTable)),
                                 {party, shown.trans()});
    QStringList elsewhere;
    while (open.next()) {
        const VoucherKey key(book, open.value(book.numberColumn).toString(), shown.trans());
        // The call claims the voucher as well as testing it, so the loop returns at the first
        // success and does not go on to claim others.
        if (!showVoucher(store, key)) {
            elsewhere << openElsewhereText(key);
            continue;
        }
        found.number = key.number();
        found.open = true;
        const QStringList columns = shownAs == PickedLines::BookColumns ? book.pickColumns : plainLineColumns();
        found.lines = someRows(voucherLines(store, key, columns, LineFilter::Unsettled));
        const auto header = voucherHeader(store, key, {QStringLiteral("netamt")});
        // The total is the header's stored figure, not a sum of the unsettled lines fetched above.
        found.total = header ? header->value(QStringLiteral("netamt")) : QString();
        return found;
    }
    // Nothing of the voucher shown before may stay cancellable under this party: the screen
    // goes on with a new voucher's number instead.
    moveOn(store, book);
    found.number = nextVoucherNumber(store, book, shown.trans());
    // With invoices 11 and 12 open elsewhere and 13 next, the notice names both and ends "this is
    // a new invoice, number 13."
    if (!elsewhere.isEmpty())
        found.notice = QStringLiteral("%1; this is a new %2, number %3.")
                           .arg(elsewhere.join(QStringLiteral("; ")), book.voucherName, found.number);
    return found;
}

Outcome settleVoucher(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    const QString unsettled = QStringLiteral("select count(*) from %1 where %2=? and trans=? and status<>'p'")
                                  .arg(book.lineTable, book.numberColumn);
    // A commit cut off by a lost connection settled the voucher when no line of it is left unsettled.
    const auto settled = [&] { return store.scalar(unsettled, {key.lineNumber(), key.trans()}).toInt() == 0; };
    inTransaction(store, [&] {
        const QVariant lines = store.scalar(
            QStringLiteral("select count(*) from %1 where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
            {key.lineNumber(), key.trans()});
        // An update that matches no line would otherwise pass as a settlement.
        if (lines.toInt() == 0)
            key.refuseMissing();
        // Checked before the first write, and kept because the journal needs the figures from
        // before the update.
        const QJsonObject before = requireAsShown(store, key).figures;
        store.exec(QStringLiteral("update %1 set status='p' where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
                   {key.lineNumber(), key.trans()});
        // Raises the header's count, so a screen that still shows the older count is refused its
        // next change.
        countChange(store, key);
        journalVoucher(store, QStringLiteral("settle"), key, before);
    }, settled);
    // Reached only when the transaction did not throw; a refusal skips this step.
    moveOn(store, book);
    return Outcome(book.settledMessage);
}

std::optional<TextRows> detailedLines(const Store& store, const VoucherKey& key)
{
    return someRows(voucherLines(store, key, detailedLineColumns()));
}

} // namespace zelvor
