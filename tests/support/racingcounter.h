#pragma once

#include "store/store.h"

#include <QStringList>

namespace zelvor::test {

// What one counter of a many-counter test did: its actions, the voucher or receipt numbers another
// counter took first (so that the action moved on to the next free one), and what it was refused.
struct Tally {
    int actions = 0;
    int renumbered = 0;
    QStringList failures;
};

// One counter keying as fast as it can on store, as a clerk would: sales and purchases of one to
// three lines, a cancellation of one of its own vouchers now and then, and receipts. Its parties
// are its own (COUNTER<number>), so that a line written into another counter's voucher shows. The
// same seed keys the same actions.
Tally runCounter(const Store& store, int number, quint32 seed, int actions);

} // namespace zelvor::test
