/*
 * Keeps the parties of suppliermaster: finds, adds, changes and deletes them by Party ID. Each
 * writing function first turns the ID's text into a whole number, then checks, writes and journals
 * inside one transaction, so a refusal at any step leaves the table and the journal as they were.
 * A change or a deletion reads the party's figures before it writes, and journalParty reads them
 * again afterwards, which gives the entry both states.
 */
#include "shop/masters/partymaster.h"

#include "shop/values/numbers.h"
#include "shop/values/textrows.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

// Reads the row as it stands at the moment of the call, so the same call gives the old figures
// before a write and the new ones after it.
QJsonObject partyFigures(const Store& store, qint64 id)
{
    return rowFigures(store, QStringLiteral("suppliermaster"), QStringLiteral("ID=?"), {id});
}

// Call this after the write and inside its transaction: the figures after are read here, while
// those before must be handed in.
void journalParty(const Store& store, const QString& action, qint64 id, const QJsonObject& before)
{
    appendJournal(store, {action, QStringLiteral("party %1").arg(id), before, partyFigures(store, id)});
}

} // namespace

// The writing functions call this before they open a transaction, so a bad ID is refused before
// the table is touched.
qint64 requirePartyId(const QString& id)
{
    return requireWholeNumber(id, QStringLiteral("Party ID"));
}

qint64 nextPartyId(const Store& store)
{
    // On an empty table max gives null, hence the 1. IDs 1, 2 and 5 give 6: gaps are not filled.
    // Nothing is reserved, so addParty still checks the ID it is given.
    const QVariant highest = store.scalar(QStringLiteral("select max(ID) as ID from suppliermaster"));
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

std::optional<PartyFields> findParty(const Store& store, double id)
{
    QSqlQuery q = store.query(
        QStringLiteral("select shortname, address, city, phone, mobile, pin from suppliermaster where ID=?"), {id});
    if (!q.next())
        return std::nullopt;
    // Holds the query by reference and reads its current row, so it may be used only after next()
    // has succeeded.
    auto column = [&q](const char* name) { return fieldText(q.value(QLatin1String(name))); };
    PartyFields party;
    party.shortName = column("shortname");
    party.address = column("address");
    party.city = column("city");
    party.phone = column("phone");
    party.mobile = column("mobile");
    party.pin = column("pin");
    return party;
}

PartySaved addParty(const Store& store, const PartyFields& fields)
{
    const qint64 id = requirePartyId(fields.id);
    return inTransaction(store, [&] {
        // The ID is the party's key: a second party under it would make it ambiguous.
        if (store.scalar(QStringLiteral("select count(*) as used from suppliermaster where ID=?"), {id}).toInt() > 0)
            throw UserError(QStringLiteral("Party ID %1 is already used by another party").arg(id));
        store.exec(QStringLiteral("insert into suppliermaster (ID, suppname, shortname, address, city, phone, mobile, "
                                  "pin, cbso, acctype) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, fields.name, fields.shortName, fields.address,
                    fields.city, fields.phone, fields.mobile, fields.pin,
                    fields.cbso, fields.accType});
        journalParty(store, QStringLiteral("party add"), id, {});
        // The next ID is read after the insert and so counts the new party: adding 42 as the
        // highest gives 43, while adding 7 below a highest of 42 also gives 43.
        return PartySaved{Outcome(QStringLiteral("party added successfully")), nextPartyId(store)};
    });
}

namespace {

// An update or delete that matches no row is no error to the database, so without this check it
// would be journaled and reported as done.
void requireStoredParty(const Store& store, qint64 id)
{
    if (store.scalar(QStringLiteral("select count(*) from suppliermaster where ID=?"), {id}).toInt() == 0)
        throw UserError(QStringLiteral("No party with Party ID %1; nothing was changed").arg(id));
}

} // namespace

Outcome updateParty(const Store& store, const PartyFields& fields)
{
    const qint64 id = requirePartyId(fields.id);
    inTransaction(store, [&] {
        requireStoredParty(store, id);
        const QJsonObject before = partyFigures(store, id);
        // All nine columns are overwritten, so an empty field replaces what was stored. The ID
        // only finds the row and is not changed itself.
        store.exec(QStringLiteral("update suppliermaster set suppname=?, shortname=?, address=?, city=?, phone=?, "
                                  "mobile=?, pin=?, cbso=?, acctype=? where ID=?"),
                   {fields.name, fields.shortName, fields.address,
                    fields.city, fields.phone, fields.mobile, fields.pin,
                    fields.cbso, fields.accType, id});
        journalParty(store, QStringLiteral("party change"), id, before);
    });
    return Outcome(QStringLiteral("party updated successfully"));
}

Outcome deleteParty(const Store& store, const QString& id)
{
    const qint64 number = requirePartyId(id);
    inTransaction(store, [&] {
        requireStoredParty(store, number);
        // Must come before the delete: afterwards there is no row left to read the figures from.
        const QJsonObject before = partyFigures(store, number);
        store.exec(QStringLiteral("delete from suppliermaster where ID=?"), {number});
        journalParty(store, QStringLiteral("party delete"), number, before);
    });
    return Outcome(QStringLiteral("Supplier deleted"));
}

} // namespace zelvor
