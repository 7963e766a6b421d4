/*
 * Takes the dated tables in turn, reads the rows without a key, then writes the keys keyOf gives;
 * the single commit at the end covers them all.
 */
#include "store/datekeys.h"

#include "store/store.h"

#include <QSqlQuery>
#include <QVector>

namespace zelvor {

const QStringList& datedTables()
{
    static const QStringList tables = {QStringLiteral("salesmain"), QStringLiteral("purchasemain"),
                                       QStringLiteral("ledger")};
    return tables;
}

void fillDateKeys(const Store& store, const std::function<QVariant(const QString& text)>& keyOf)
{
    Transaction transaction(store);
    for (const QString& table : datedTables()) {
        QVector<QPair<qint64, QVariant>> keys;
        QSqlQuery rows = store.query(
            QStringLiteral("select rowid as id, dat from %1 where datkey is null and dat is not null").arg(table));
        while (rows.next()) {
            const QVariant key = keyOf(rows.value(QStringLiteral("dat")).toString());
            // A text that yields no key keeps its null datkey, so the next run reads it again.
            if (!key.isNull())
                keys.append({rows.value(QStringLiteral("id")).toLongLong(), key});
        }
        // Updates wait until the read has ended, because they change datkey, the column the query
        // filters on.
        for (const auto& [id, key] : keys)
            store.exec(QStringLiteral("update %1 set datkey = ? where rowid = ?").arg(table), {key, id});
    }
    transaction.commit();
}

} // namespace zelvor
