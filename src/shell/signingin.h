#pragma once

#include "access/permissions.h"
#include "access/signin.h"
#include "screens/common/ownergate.h"

class QWidget;

namespace zelvor {

class Messages;

// Asks for a user and password until one signs in (true) or the user gives up (false). After
// three wrong tries the window pauses before the next.
bool signInAtCounter(SignIn& signIn, QWidget* parent);

// The program's gate before an owner's deed: the owner goes on; a clerk is asked for the owner's
// name and password on the spot, and is told what is needed when none is given or it is wrong.
class CounterGate final : public OwnerGate {
public:
    CounterGate(const Permissions& permissions, Messages& messages, QWidget* parent)
        : m_permissions(permissions), m_messages(messages), m_parent(parent)
    {
    }
    bool allows(OwnerDeed deed) override;

private:
    const Permissions& m_permissions;
    Messages& m_messages;
    QWidget* m_parent;
};

// The title bar's text: who is signed in, or the program's name while no one is.
QString signedInTitle(const std::optional<User>& user);

} // namespace zelvor
