// What a window's grids show against what is stored: after a save, every grid of the saving window that
// reads from the database is read again through its own definition on a connection of its own, and each
// column it shows is compared with what that fresh read gives for the same row (the row found by the
// grid's key columns, else by its place when the grid holds just what its last retrieve gave).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {
class Window;
}
namespace rt::dw {
class DataWindow;
}

namespace scn {

// The text a grid shows in a cell; `typed`: the cell's editor is open and shows the text as typed ("90"
// for a stored 90.00), which is then compared as a value.
struct Shown {
    std::string text;
    bool typed = false;
};
// What a grid shows in a cell (column name, row); the runner reads it from the screen in the Qt mode.
using ShownCell = std::function<Shown(rt::dw::DataWindow&, const std::string& column, long row)>;

// The text the grid's column object shows for a value: its code table, format or edit mask, as the
// grid paints it (the model mode's "shown").
std::string cellText(rt::dw::DataWindow& grid, int column, long row);

// One line per difference ("dw_1 row 1 进货金额 shows \"999.00\", stored \"380.00\""), none when every
// grid of `w` shows what is stored.
std::vector<std::string> gridsUnlikeStored(rt::Window& w, const ShownCell& shown);

}  // namespace scn
