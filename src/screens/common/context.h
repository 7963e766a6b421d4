#pragma once

#include "screens/common/messages.h"
#include "screens/common/printdesk.h"
#include "shop/dates.h"
#include "store/store.h"

namespace zelvor {

class ScreenHost;

// What every screen is given: the shop's store, the message seam, the date pattern,
// where printouts go, and the main window that shows screens (none in some tests).
struct AppContext {
    const Store& store;
    Messages& messages;
    const DateFormat& dates;
    PrintDesk& printer;
    ScreenHost* host = nullptr;
};

} // namespace zelvor
