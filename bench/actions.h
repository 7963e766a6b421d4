#pragma once

#include "trial.h"

#include <QString>

namespace zelvor::bench {

// The measured actions, each run through the same functions its screen calls.

// One keystroke in a search box: the suggestion list's typing step, from the query to the rows
// in the grid's model. Fails when the list receives no row.
Trial typeAhead(Shop& shop, const QString& statement, const QString& prefix);
// The running balance a "D" sale and a receipt store.
Trial runningBalance(Shop& shop);
// The program started on the shop's folder until the Sales screen is shown.
Trial startUp(Shop& shop);

// The product list's typing-step query and the party list's.
QString productTypeAheadStatement();
QString partyTypeAheadStatement();
// A prefix of `length` characters of a product's or a party's name beginning with "S", the busiest letter.
QString productPrefix(Shop& shop, int length);
QString partyPrefix(Shop& shop, int length);

} // namespace zelvor::bench
