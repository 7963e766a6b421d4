#pragma once

#include "core/outcome.h"

#include <optional>

namespace zelvor {

class Store;

// A party as the Suppliermaster shows it; id is the Party ID's text.
struct PartyFields {
    QString id;
    QString name;
    QString shortName;
    QString address;
    QString city;
    QString phone;
    QString mobile;
    QString pin;
    QString cbso;
    QString accType;
};

// After Save: what it tells, and the ID the next new party gets.
struct PartySaved {
    Outcome outcome;
    qint64 nextId = 1;
};

// One more than the highest stored party ID, 1 for the first party.
qint64 nextPartyId(const Store& store);

// The contact details of the party with this ID (null columns as empty texts); none when no party has it.
// Only shortName, address, city, phone, mobile and pin are filled.
std::optional<PartyFields> findParty(const Store& store, double id);

// Inserts the party and gives the next new ID; an ID that is no whole number or is already stored
// is refused without writing.
PartySaved addParty(const Store& store, const PartyFields& fields);

// Changes the party with the fields' ID; refused without writing when no party has it.
Outcome updateParty(const Store& store, const PartyFields& fields);

// Deletes the party with this ID; refused without writing when no party has it.
Outcome deleteParty(const Store& store, const QString& id);

// The Party ID's whole number; throws InputError otherwise.
qint64 requirePartyId(const QString& id);

} // namespace zelvor
