/*
 * Builds the journal entries for actions on vouchers: a key naming the voucher, its figures
 * before, and its figures after with the action's extra values merged in. journalVoucher reads the
 * figures after itself unless the voucher was removed, so it must run once the action has written;
 * journalVoucherAfter takes them from its caller.
 */
#include "shop/vouchers/journalfigures.h"

#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "shop/vouchers/voucherstate.h"
#include "store/journal.h"

namespace zelvor {

QString voucherJournalKey(const VoucherBook& book, const QString& trans, const QString& number)
{
    // Upper-casing the type gives "d" and "D" the same key.
    return QStringLiteral("%1 %2 %3").arg(book.lineTable, trans.toUpper(), number);
}

QString voucherJournalKey(const VoucherKey& key)
{
    return voucherJournalKey(key.book(), key.trans(), key.lineNumber());
}

QJsonObject voucherFigures(const Store& store, const VoucherKey& key)
{
    return readVoucherState(store, key).figures;
}

void journalVoucher(const Store& store, const QString& action, const VoucherKey& key, const QJsonObject& before,
                    const QJsonObject& extra, AfterAction stored)
{
    // A voucher removed in this transaction has no figures left to read.
    journalVoucherAfter(store, action, key, before,
                        stored == AfterAction::Removed ? QJsonObject() : voucherFigures(store, key), extra);
}

void journalVoucherAfter(const Store& store, const QString& action, const VoucherKey& key, const QJsonObject& before,
                         QJsonObject after, const QJsonObject& extra)
{
    // An extra value replaces a figure of the same name.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        after.insert(it.key(), it.value());
    appendJournal(store, {action, voucherJournalKey(key), before, after});
}

} // namespace zelvor
