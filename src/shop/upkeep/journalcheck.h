#pragma once

#include <QString>
#include <optional>

namespace zelvor {

class Store;

// Checks the journal: its chain of hashes row by row, then every voucher against the journal's
// last figures for it (its total, discount, and its lines' count and sum), also vouchers the
// journal never names and vouchers it names that are gone. The first mismatch, said for the
// user; nothing when all holds.
std::optional<QString> journalFault(const Store& store);

} // namespace zelvor
