#pragma once

#include "print/lineprinter.h"
#include "screens/common/messages.h"
#include "shop/dates.h"
#include "store/store.h"

namespace zelvor {

class ScreenHost;

// What every screen is given: the shop's store, the message seam, the date pattern,
// the line printer, and the main window that shows screens (none in some tests).
struct AppContext {
    const Store& store;
    Messages& messages;
    const DateFormat& dates;
    const LinePrinter& printer;
    ScreenHost* host = nullptr;
};

} // namespace zelvor
