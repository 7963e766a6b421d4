/*
 * Compares the vouchers in the database with what the journal last recorded for them, and stops at
 * the first mismatch. The journal is read once into a state of last figures by voucher key; each
 * book's stored vouchers are then checked against it and struck off as they match. That makes the
 * order matter: only after both books have run does the rest of the state stand for vouchers the
 * database no longer has.
 */
#include "shop/upkeep/journalcheck.h"

#include "shop/vouchers/journalfigures.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/journal.h"
#include "store/store.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace zelvor {

namespace {

const QStringList kVoucherFigures = {QStringLiteral("total"), QStringLiteral("discount"), QStringLiteral("grand"),
                                     QStringLiteral("lines"), QStringLiteral("amounts")};

struct JournalState {
    QHash<QString, QJsonObject> lastFigures; // each voucher's figures after its last journalled action
    // The highest voucher numbers when the journal began; none before its first row.
    std::optional<QJsonObject> opening;
};

JournalState readJournal(const Store& store)
{
    JournalState state;
    // Each insert replaces the earlier figures under the same key, so the last row read for a
    // voucher is the one that counts. Rows with other keys are passed over.
    for (const JournalRow& row : journalRows(store)) {
        if (row.entry.action == kJournalOpening)
            state.opening = row.entry.after;
        else if (row.entry.key.startsWith(QLatin1String("sales ")) || row.entry.key.startsWith(QLatin1String("purchase ")))
            state.lastFigures.insert(row.entry.key, row.entry.after);
    }
    return state;
}

// Every voucher the book holds, by type and number as the line rows write it.
QList<QPair<QString, QString>> storedVouchers(const Store& store, const VoucherBook& book)
{
    // Taking both tables also finds a voucher that has only a header or only lines, and union
    // drops the doubles. The cast makes a header's 12 equal to a line's '12', which would
    // otherwise be listed as two vouchers.
    QSqlQuery q = store.query(QStringLiteral("select distinct upper(trans) as trans, cast(%1 as text) as number from %2 "
                                             "union select distinct upper(trans) as trans, %1 as number from %3")
                                  .arg(book.numberColumn, book.headerTable, book.lineTable));
    QList<QPair<QString, QString>> found;
    while (q.next())
        found.append({q.value(QStringLiteral("trans")).toString(), q.value(QStringLiteral("number")).toString()});
    return found;
}

std::optional<QString> figureFault(const QString& key, const QJsonObject& journalled, const QJsonObject& stored)
{
    // Figures with neither a total nor a line count mark a cancelled voucher, which should have no
    // rows left.
    if (journalled.value(QStringLiteral("total")).isUndefined() && journalled.value(QStringLiteral("lines")).isUndefined())
        return QStringLiteral("%1 is stored, but the journal's last row for it left it cancelled").arg(key);
    for (const QString& figure : kVoucherFigures) {
        // The figures are compared as text, and one absent on both sides reads as empty twice and
        // so agrees.
        const QString was = journalled.value(figure).toString();
        const QString is = stored.value(figure).toString();
        if (was != is)
            return QStringLiteral("%1: its %2 is %3 in the database and %4 in the journal")
                .arg(key, figure, is.isEmpty() ? QStringLiteral("missing") : is,
                     was.isEmpty() ? QStringLiteral("missing") : was);
    }
    return std::nullopt;
}

std::optional<QString> bookFault(const Store& store, const VoucherBook& book, JournalState& state)
{
    for (const auto& [trans, number] : storedVouchers(store, book)) {
        const VoucherKey voucher(book, number, trans);
        const QString key = voucherJournalKey(voucher);
        const QJsonObject stored = voucherFigures(store, voucher);
        const auto journalled = state.lastFigures.constFind(key);
        if (journalled == state.lastFigures.constEnd()) {
            // Without a journal yet, every voucher is from before it.
            if (!state.opening)
                continue;
            // The opening row keeps the highest number by line table and type. With a high of 40,
            // voucher 40 is older than the journal and passes, while 41 should have been
            // journalled; a type without a high had no vouchers then.
            const QJsonValue high = state.opening->value(QStringLiteral("%1 %2").arg(book.lineTable, trans));
            if (high.isUndefined() || number.toLongLong() > high.toString().toLongLong())
                return QStringLiteral("%1 is stored, but no journal row names it").arg(key);
            continue;
        }
        if (const auto fault = figureFault(key, *journalled, stored))
            return fault;
        // Struck off only once it matches, so that the closing pass in journalFault doesn't report
        // it as gone.
        state.lastFigures.remove(key);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> journalFault(const Store& store)
{
    // The chain comes first, since the figures below are only worth comparing when the journal's
    // own rows hold together.
    if (const auto fault = journalChainFault(store))
        return fault;
    JournalState state = readJournal(store);
    for (const VoucherBook* book : {&salesBook(), &purchaseBook()}) {
        if (const auto fault = bookFault(store, *book, state))
            return fault;
    }
    // What is left the journal holds as stored, and the database no longer has.
    for (auto it = state.lastFigures.constBegin(); it != state.lastFigures.constEnd(); ++it) {
        // A cancelled voucher is rightly absent from the database; only one with a total or a line
        // count left is a fault.
        if (!it.value().value(QStringLiteral("total")).isUndefined() || !it.value().value(QStringLiteral("lines")).isUndefined())
            return QStringLiteral("%1 is in the journal, but not in the database").arg(it.key());
    }
    return std::nullopt;
}

} // namespace zelvor
