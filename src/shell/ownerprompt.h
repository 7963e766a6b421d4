#pragma once

#include "shell/terminal.h"

#include <QString>

namespace zelvor {

class Store;

// Once the shop has an owner, a command that only the owner may run asks for the owner's name
// and password first; the store then names that owner in the journal. Refuses (UserError, naming
// what the command does) a wrong name or password, or a clerk's.
void requireOwnerAtPrompt(Store& store, const Prompter& prompter, const QString& what);

} // namespace zelvor
