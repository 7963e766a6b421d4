#pragma once

#include "journal.h"

#include <QRandomGenerator>

namespace zelvor {
class DateFormat;
class Store;
}

namespace zelvor::crash {

// The company and parties a new database starts with, as actions, so that they are journalled
// like the rest.
QVector<CrashAction> seedActions();
// Puts the products that every posting picks from into a new database.
void seedProducts(const Store& store);

// Picks the next action from what the database holds: a sale only of a product in stock, a line
// for a new voucher or one already stored, a cancellation, settlement or discount of a stored
// voucher, a receipt, a company or party added, a party changed or deleted.
CrashAction nextAction(const Store& store, const DateFormat& dates, QRandomGenerator& random);

// Runs the action through the very function its screen calls.
void perform(const Store& store, const DateFormat& dates, const CrashAction& action);

} // namespace zelvor::crash
