// The logged-in operator's rights: the one answer to whether he may use a function of the program, asked by
// every way to it (the main menu and its toolbar, the table board's double-click and right-click menu, and
// the keys that reach those). A right belongs to the function, named by the text of its main-menu item as
// the rights rows name it (user_right.item_text), whatever window a way to it happens to open.
#pragma once

#include <string>
#include <string_view>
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

// The function whose right governs the windows of class `cls`: the text of the main-menu item that opens
// it, or of the one whose board entry opens it; "" for a window no right governs. A window belongs to its
// function whoever opens it (a menu item, a board way, a button or a double-click in another window).
std::string functionOfWindow(std::string_view cls);

// Whether the logged-in operator may open a window of class `cls` now (the right of its function, asked
// as the board asks while a board way runs; before the frame opens, every window); if not and `tell`, he
// is told which right he lacks. The application asks it at every opening, so no opener gets past it.
bool operatorMayOpen(std::string_view cls, bool tell = true);
// What the refusal says for `function` (a main-menu item's text).
std::string refusalOf(const std::string& function);
inline constexpr const char* kRefusalTitle = "提示";

// While one lives, windows are opened on a way of the board (its double-click, its right-click entries):
// the board's exempted operators may open them.
class BoardWay {
public:
    BoardWay();
    ~BoardWay();
    BoardWay(const BoardWay&) = delete;
    BoardWay& operator=(const BoardWay&) = delete;
};

}  // namespace toolbar
