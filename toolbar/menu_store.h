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

inline constexpr const char* kMenuStoreFailed = "菜单保存失败,错误原因:";

// Empties `menu_item` and stores one row for every item of the first three levels of `menu` that is not
// a separator. Inside a pending unit it writes there and leaves the commit to that unit's owner; on its own
// the store is a unit of its own. A failure (the database busy past its timeout included) is shown with
// the database's text after the rollback.
void f_get_menu(rt::Menu& menu);

}  // namespace toolbar
