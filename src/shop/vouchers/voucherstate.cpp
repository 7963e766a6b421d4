/*
 * Reads a voucher's line totals and its header as one row and turns that row into a VoucherState.
 * readVoucherState runs the statement and reads its row at once; the two halves also work apart,
 * as long as voucherStateFrom gets the rows of voucherStateStatement, whose columns it finds by
 * name. A null in found is the sign, throughout, that no header is stored.
 */
#include "shop/vouchers/voucherstate.h"

#include "shop/values/decimal.h"
#include "shop/values/textrows.h"
#include "shop/vouchers/cancellationrecord.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/store.h"
#include "store/units.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

// The lines' count, sum and first party beside the header's columns: a voucher without a header
// still gives one row, its header's columns null.
QString stateStatement(const Store& store, const VoucherBook& book)
{
    // A book without discounts supplies nulls under the same names, so the outer select can name
    // both columns for either kind of book.
    const QString discount = book.hasDiscount ? QStringLiteral(", dis, gd") : QStringLiteral(", null as dis, null as gd");
    return QStringLiteral("select l.n, l.amounts, l.lineparty, h.found, h.changes, h.party, h.dat, h.worth, h.netamt, "
                          "h.dis, h.gd from "
                          "(select count(*) as n, %1 as amounts, (select party from %2 where %3=? and trans=? "
                          "order by %4 limit 1) as lineparty from %2 where %3=? and trans=?) l left join "
                          "(select 1 as found, coalesce(changes, 0) as changes, party, dat, %5 as worth, netamt%6 "
                          "from %7 where %3=? and trans=?) h on 1 = 1")
        .arg(unitsSum(QStringLiteral("amount")), book.lineTable, book.numberColumn, store.rowKey(book.lineTable),
             voucherWorth(book), discount, book.headerTable);
}

// Leaves out what is not stored instead of writing zeros: three lines without a header give only
// "lines" as the text "3" and "amounts", and a voucher with neither gives an empty object.
QJsonObject figuresOf(const QSqlQuery& row, const VoucherBook& book)
{
    QJsonObject figures;
    if (!row.isNull(QStringLiteral("found"))) {
        figures.insert(QStringLiteral("total"), cellText(row.value(QStringLiteral("netamt"))));
        if (book.hasDiscount && !row.isNull(QStringLiteral("dis"))) {
            figures.insert(QStringLiteral("discount"), row.value(QStringLiteral("dis")).toString());
            figures.insert(QStringLiteral("grand"), cellText(row.value(QStringLiteral("gd"))));
        }
    }
    if (row.value(QStringLiteral("n")).toLongLong() > 0) {
        figures.insert(QStringLiteral("lines"), row.value(QStringLiteral("n")).toString());
        figures.insert(QStringLiteral("amounts"), fromUnitsSum(row.value(QStringLiteral("amounts"))).text());
    }
    return figures;
}

} // namespace

Store::Statement voucherStateStatement(const Store& store, const VoucherKey& key)
{
    // The values follow the question marks as they stand in the text: the first line's party, then
    // the line totals, then the header, which alone takes headerNumber.
    return {stateStatement(store, key.book()), {key.lineNumber(), key.trans(), key.lineNumber(), key.trans(),
                                                key.headerNumber(), key.trans()}};
}

VoucherState readVoucherState(const Store& store, const VoucherKey& key)
{
    const Store::Statement read = voucherStateStatement(store, key);
    QSqlQuery row = store.query(read.sql, read.values);
    return voucherStateFrom(row, key.book());
}

// Steps onto the first row itself, so the query must be handed over before any next().
VoucherState voucherStateFrom(QSqlQuery& row, const VoucherBook& book)
{
    VoucherState state;
    if (!row.next())
        return state;
    state.headerStored = !row.isNull(QStringLiteral("found"));
    state.lines = row.value(QStringLiteral("n")).toLongLong();
    // The statement's coalesce covers only a header that exists; without one the join gives null,
    // which toLongLong turns into 0.
    state.changes = row.value(QStringLiteral("changes")).toLongLong();
    // A stored header whose party is null also falls back to the first line's party, while an
    // empty text in the header is kept.
    state.party = row.value(row.isNull(QStringLiteral("party")) ? QStringLiteral("lineparty") : QStringLiteral("party"))
                      .toString();
    state.date = row.value(QStringLiteral("dat"));
    state.worth = row.value(QStringLiteral("worth"));
    // Only null leaves the percentage unset; an empty text is still a stored value.
    if (book.hasDiscount && !row.isNull(QStringLiteral("dis")))
        state.discountPercent = row.value(QStringLiteral("dis")).toString();
    state.figures = figuresOf(row, book);
    return state;
}

} // namespace zelvor
