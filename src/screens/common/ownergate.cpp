/*
 * Puts a deed to the context's gate, if it has one.
 */
#include "screens/common/ownergate.h"

#include "screens/common/context.h"

namespace zelvor {

bool ownerAllows(const AppContext& context, OwnerDeed deed)
{
    return !context.gate || context.gate->allows(deed);
}

} // namespace zelvor
