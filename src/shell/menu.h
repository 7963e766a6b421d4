#pragma once

#include <vector>

namespace zelvor {

struct MenuCommand {
    const char* name;
    const char* caption;
    const char* formName;
};

struct Menu {
    const char* name;
    const char* caption;
    std::vector<MenuCommand> commands;
};

// The main window's menus and their commands, in the order they appear; "&" marks the access letter.
const std::vector<Menu>& mainMenu();

} // namespace zelvor
