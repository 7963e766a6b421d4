#pragma once

#include "store/store.h"

namespace zelvor {

// Shows what the store waits for on a server ("Reconnecting to the server…", "Another counter is
// saving invoice 11…") in a small window with a Cancel button for as long as the wait lasts.
Store::WaitWatcher serverWaitWindow();

} // namespace zelvor
