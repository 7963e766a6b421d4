#pragma once

#include "access/users.h"

#include <QString>
#include <optional>

namespace zelvor {

class Store;

// What only the owner may do on a screen. A clerk keys sales and purchases, recalls and prints,
// settles, books receipts and looks up stock and the reports. (Copying the shop to the server is a
// command, which asks for the owner itself: shell/ownerprompt.h.)
enum class OwnerDeed {
    CancelVoucher,
    ChangeMaster,
    ChangeDiscount,
    Import,
    ManageUsers,
    ReadJournal,
};

// The deed as a message names it: "cancelling a voucher".
QString deedText(OwnerDeed deed);

// What the one signed in at a counter may do.
class Permissions {
public:
    explicit Permissions(const Store& store) : m_store(store) {}

    // Who is signed in now; none in a shop without users.
    void setSignedIn(const std::optional<User>& user) { m_user = user; }
    const std::optional<User>& signedIn() const { return m_user; }

    // Whether the deed needs nothing more: a shop without users, or its owner signed in.
    bool allows(OwnerDeed deed) const;
    // An owner's approval of the deed for the clerk signed in, given by the owner's name and
    // password on the spot. A good one is journalled; a wrong one is refused (and journalled too).
    bool approve(OwnerDeed deed, const QString& owner, const QString& password) const;
    // What the clerk is told when the deed is refused.
    static QString refusal(OwnerDeed deed);

private:
    const Store& m_store;
    std::optional<User> m_user;
};

} // namespace zelvor
