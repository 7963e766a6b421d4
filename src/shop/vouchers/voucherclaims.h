#pragma once

#include "shop/vouchers/voucherkey.h"
#include "shop/vouchers/voucherstate.h"
#include "core/errors.h"

namespace zelvor {

class Store;
struct VoucherBook;

// On a server each voucher a screen shows for change is that counter's until it moves on: a party
// pick, a recall or the first Add claims it, and the claim ends with the counter's connection. Each
// change also checks the header's change count against the one the screen showed. On the file, with
// one counter, neither ever refuses.

// A change refused because the voucher is open at another counter; nothing was changed.
class VoucherInUse : public UserError {
public:
    using UserError::UserError;
};

// A change refused because another counter changed the voucher since the screen showed it; nothing
// was stored. The screen shows the voucher as stored, or none when it was cancelled there.
class StaleVoucher : public UserError {
public:
    StaleVoucher(const QString& text, bool gone) : UserError(text), m_gone(gone) {}
    bool gone() const { return m_gone; }

private:
    bool m_gone;
};

// "Invoice 11 is open at another counter"
QString openElsewhereText(const VoucherKey& key);

// The screen shows this stored voucher (a party pick, a recall): it becomes this counter's unless
// another counter has it. Returns whether it is this counter's.
bool showVoucher(const Store& store, const VoucherKey& key);
// A number for a new voucher, nothing stored under it: this counter's unless another counter claimed
// it for a first line it has not stored yet. Returns whether it is this counter's.
bool claimNewVoucher(const Store& store, const VoucherKey& key);
// The screen moved on to a voucher not stored yet, or ended one: none of the book stays this counter's.
void moveOn(const Store& store, const VoucherBook& book);

// Inside a change's transaction, before anything is written: the voucher must be this counter's (a
// number the screen did not show is claimed now) and as the screen showed it. Throws VoucherInUse
// or StaleVoucher. Returns the voucher as it is stored, read for the check.
VoucherState requireAsShown(const Store& store, const VoucherKey& key);
// The same check on the voucher's state the action read already.
void requireAsShown(const Store& store, const VoucherKey& key, const VoucherState& state);
// Counts a change on the header (once the header is written); returns the new count.
qint64 countChange(const Store& store, const VoucherKey& key);
// The assignment that counts a change, for a statement that writes the header anyway.
QString countedChange();
// After the commit: the screen shows the voucher as changed to this count.
void noteChange(const Store& store, const VoucherKey& key, qint64 changes);
// The voucher's change count as stored: its header's, 0 without one.
qint64 storedChanges(const Store& store, const VoucherKey& key);

} // namespace zelvor
