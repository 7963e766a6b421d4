/*
 * Lets one counter at a time change a voucher, and only as its screen last showed it. Each book
 * has one slot, which holds the claimed voucher's name and the change count seen. Showing a
 * voucher fills the slot, a change is checked against it and then raises the header's count, and
 * moving on empties it. While the voucher stays on the screen, the new count must be noted after
 * the commit, or this counter's own change would look like another's.
 */
#include "shop/vouchers/voucherclaims.h"

#include "shop/vouchers/voucherbook.h"
#include "store/store.h"

namespace zelvor {

namespace {

QString slotOf(const VoucherBook& book)
{
    return QStringLiteral("voucher ") + book.headerTable;
}

// The type is upper-cased so that "d" and "D" name the same claim, as in "voucher salesmain D 11".
QString claimName(const VoucherKey& key)
{
    return QStringLiteral("voucher %1 %2 %3").arg(key.book().headerTable, key.trans().toUpper(), key.lineNumber());
}

// "Invoice 11", as a sentence begins.
QString named(const VoucherKey& key)
{
    QString name = key.book().voucherName;
    // Taking the first character needs a name that is not empty, which both books give.
    name[0] = name.at(0).toUpper();
    return QStringLiteral("%1 %2").arg(name, key.lineNumber());
}

} // namespace

QString openElsewhereText(const VoucherKey& key)
{
    return QStringLiteral("%1 is open at another counter").arg(named(key));
}

qint64 storedChanges(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    // Without a header the query gives null, which also reads as 0.
    return store
        .scalar(QStringLiteral("select coalesce(changes, 0) from %1 where %2=? and trans=?")
                    .arg(book.headerTable, book.numberColumn),
                {key.headerNumber(), key.trans()})
        .toLongLong();
}

bool showVoucher(const Store& store, const VoucherKey& key)
{
    // Claimed first, so that what is read next is what no other counter changes meanwhile.
    const QString slot = slotOf(key.book());
    const bool mine = store.claim(slot, claimName(key), 0);
    store.noteSeen(slot, storedChanges(store, key));
    return mine;
}

bool claimNewVoucher(const Store& store, const VoucherKey& key)
{
    return store.claim(slotOf(key.book()), claimName(key), 0);
}

void moveOn(const Store& store, const VoucherBook& book)
{
    store.letGo(slotOf(book));
}

void requireAsShown(const Store& store, const VoucherKey& key, const VoucherState& state)
{
    const QString slot = slotOf(key.book());
    // Read before the claim below, which may replace the name and count in the slot.
    const std::optional<Claim> shown = store.claimOf(slot);
    const bool wasShown = shown && shown->name == claimName(key);
    const qint64 stored = state.changes;
    // A number typed and added to without a recall: the Add claims it as it is now.
    if (!store.claim(slot, claimName(key), wasShown ? shown->seen : stored))
        throw VoucherInUse(openElsewhereText(key) + QStringLiteral(": nothing was changed."));
    // Shown at count 3 and stored at 4 means another change came between; a number not shown has
    // no earlier count to compare.
    if (!wasShown || stored == shown->seen)
        return;
    if (!state.stored())
        throw StaleVoucher(QStringLiteral("%1 was cancelled at another counter: nothing was stored.").arg(named(key)), true);
    throw StaleVoucher(QStringLiteral("%1 was changed at another counter since this screen showed it: nothing was "
                                      "stored. The screen now shows it as it is stored.")
                           .arg(named(key)),
                       false);
}

VoucherState requireAsShown(const Store& store, const VoucherKey& key)
{
    VoucherState state = readVoucherState(store, key);
    requireAsShown(store, key, state);
    return state;
}

QString countedChange()
{
    return QStringLiteral("changes=coalesce(changes, 0) + 1");
}

qint64 countChange(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    // The count as stored comes back with the change: one statement, not two.
    return store
        .scalar(QStringLiteral("update %1 set %2 where %3=? and trans=? returning changes")
                    .arg(book.headerTable, countedChange(), book.numberColumn),
                {key.headerNumber(), key.trans()})
        .toLongLong();
}

void noteChange(const Store& store, const VoucherKey& key, qint64 changes)
{
    const QString slot = slotOf(key.book());
    const std::optional<Claim> shown = store.claimOf(slot);
    // The slot may hold another voucher by now, and its count must not be overwritten with this
    // one's.
    if (shown && shown->name == claimName(key))
        store.noteSeen(slot, changes);
}

} // namespace zelvor
