#pragma once

#include "screens/common/messages.h"
#include "core/errors.h"

namespace zelvor {

// Runs a screen's action; a refused input or database error is shown and the action goes no further.
// A read refused while the server stays away was told once already, and is not shown again.
// Returns whether the action ran to its end.
template <class Action>
bool guarded(Messages& messages, Action&& action)
{
    try {
        action();
        return true;
    } catch (const QuietError&) {
        return false;
    } catch (const UserError& error) {
        messages.show(error.text());
        return false;
    }
}

} // namespace zelvor
