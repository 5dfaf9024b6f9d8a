// The logged-in operator's rights: the one answer to whether he may use a function of the program, asked by
// every way to it (the main menu and its toolbar, the table board's double-click and right-click menu, and
// the keys that reach those). A right belongs to the function, named by the text of its main-menu item as
// the rights rows name it (user_right.item_text), whatever window a way to it happens to open.
#pragma once

#include <string>
#include <unordered_map>

namespace rt::dw {
class Engine;
}

namespace toolbar {

// Rights rows by item text: the first row of a text decides, granted when its abled is "1". No row, no right.
class RightsRows {
public:
    RightsRows() = default;
    // The rows of a grid of the "dw_right" columns (item_text, abled).
    explicit RightsRows(rt::dw::Engine& rights);
    bool grants(const std::string& itemText) const;

private:
    std::unordered_map<std::string, bool> first_;
};

// Who asks: the board exempts the operators whose code is the installation's `board_exempt_code`; the menu
// exempts nobody but "sys".
enum class RightsWay { Menu, Board };

// Reads the rights rows of the session's operator (g_operator) and keeps them for the answers below: the
// rows read (below 1: none). Done at each change of operator (login, change of user, shift hand-over); an
// answer asked for another operator than the one read reads his rows first.
long loadOperatorRights();
// The kept rows of the session's operator.
const RightsRows& operatorRightsRows();

// Whether the session's operator has the installation's `board_exempt_code` as his code.
bool operatorExemptOnBoard();

// Whether the logged-in operator may use the function of the main-menu item `itemText`: "sys" (and nobody
// logged in) may use everything, the board's exempted operators everything on the board; anyone else needs
// a granting row for the item and for the drop-down that holds it, as the menu lets him reach it.
bool operatorMayUse(const std::string& itemText, RightsWay way = RightsWay::Menu);

}  // namespace toolbar
