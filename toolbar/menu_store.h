// The menu tree store: writes the first three levels of a menu into `menu_item` (path of texts, tag and
// position code), on the shared transaction without a commit.
#pragma once

#include <string>

namespace rt {
class Menu;
}

namespace toolbar {

// A menu item's data as a record (declared for scripts; the store itself writes menu_item rows).
struct menuitem {
    std::string text;
    std::string tag;
    std::string code;
};

// Empties `menu_item` and stores one row for every item of the first three levels of `menu` that is not
// a separator. The statements' answers are not examined; the caller commits or rolls back.
void f_get_menu(rt::Menu& menu);

}  // namespace toolbar
