#pragma once

#include "access/permissions.h"

namespace zelvor {

struct AppContext;

// Asked before an owner's deed on a screen: whether it may go on. The program's gate lets the
// owner through, asks a clerk for the owner's password on the spot, and says what is needed
// when it is not given.
class OwnerGate {
public:
    virtual ~OwnerGate() = default;
    virtual bool allows(OwnerDeed deed) = 0;
};

// Whether the deed may go on: always without a gate (a shop without users, and the tests).
bool ownerAllows(const AppContext& context, OwnerDeed deed);

} // namespace zelvor
