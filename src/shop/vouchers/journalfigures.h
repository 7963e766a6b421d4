#pragma once

#include <QJsonObject>
#include <QString>

namespace zelvor {

class Store;
class VoucherKey;
struct VoucherBook;

// How the journal names a voucher: its book's line table, its type and its number ("sales C 12").
QString voucherJournalKey(const VoucherBook& book, const QString& trans, const QString& number);
QString voucherJournalKey(const VoucherKey& key);

// A voucher's figures as the journal keeps them: its stored total (and discount), and the sum
// and count of its lines; empty for a voucher not stored.
QJsonObject voucherFigures(const Store& store, const VoucherKey& key);

enum class AfterAction { Stored, Removed };

// Journals an action on a voucher, inside its transaction: its figures before (read by the action
// before it wrote) and after (none once the action removed it), with what else the action names.
void journalVoucher(const Store& store, const QString& action, const VoucherKey& key, const QJsonObject& before,
                    const QJsonObject& extra = {}, AfterAction stored = AfterAction::Stored);
// The same with the figures after, read by the action with its last statement.
void journalVoucherAfter(const Store& store, const QString& action, const VoucherKey& key, const QJsonObject& before,
                         QJsonObject after, const QJsonObject& extra);

} // namespace zelvor
