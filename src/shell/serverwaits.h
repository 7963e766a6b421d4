#pragma once

#include "store/store.h"

namespace zelvor {

// Shows what the store waits for, on a server ("Reconnecting to the server…", "Another counter is
// saving invoice 11…") or on the shop's file ("Another counter is saving to the shop's file…"), in
// a small window with a Cancel button for as long as the wait lasts.
Store::WaitWatcher waitWindow();

} // namespace zelvor
