#pragma once

#include "screens/common/messages.h"
#include "screens/common/printdesk.h"
#include "shop/values/dates.h"

namespace zelvor {

class OwnerGate;
class ScreenHost;
class Store;

// What every screen is given: the shop's store, the message seam, the date pattern,
// where printouts go, the main window that shows screens (none in some tests), and what asks
// before an owner's deed (none: everything is allowed).
struct AppContext {
    const Store& store;
    Messages& messages;
    const DateFormat& dates;
    PrintDesk& printer;
    ScreenHost* host = nullptr;
    OwnerGate* gate = nullptr;
};

} // namespace zelvor
