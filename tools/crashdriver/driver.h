#pragma once

#include "journal.h"

#include <QRandomGenerator>

namespace zelvor {
class DateFormat;
class Store;
}

namespace zelvor::crash {

// Puts the companies, products and parties that every action picks from into a new database.
void seedMasters(const Store& store);

// Picks the next action from what the database holds: a sale only of a product in stock, a line
// for a new voucher or one already stored, a cancellation or settlement of a stored voucher, a receipt.
CrashAction nextAction(const Store& store, const DateFormat& dates, QRandomGenerator& random);

// Runs the action through the very function its screen calls.
void perform(const Store& store, const DateFormat& dates, const CrashAction& action);

} // namespace zelvor::crash
