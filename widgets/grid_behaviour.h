// The grid's own handling of keys and the pointer queries, which the library's grid controls build on:
// what a Tab or an Enter does in a grid when no script takes the key, and the band and object under the
// mouse pointer.
#pragma once

#include <string>

#include "runtime/dw/controls.h"

namespace widgets {

// Tab in a grid: takes the pending edit (an invalid one keeps the focus where it is), then moves to the
// next column in tab order (columns with a tab sequence above 0, visible), or to the first such column of
// the next row after the last one; in the last column of the last row nothing moves. Shift+Tab goes back.
// Always true: the grid keeps the key.
bool gridTab(rt::dw::DataWindow& dw, bool backwards = false);

// Enter in a grid: takes the pending edit, then moves to the next row in the same column (none after the
// last row). Always true.
bool gridEnter(rt::dw::DataWindow& dw);

// A key on one of the library's grids: Enter first raises the grid's ue_enter_pressed (1 keeps the key
// from the grid), then moves as gridEnter; Tab and Shift+Tab move as gridTab. True when the grid took the
// key.
bool gridKey(rt::dw::DataWindow& dw, int key, int flags);

// GetBandAtPointer / GetObjectAtPointer for a pointer at (x, y), pixels of the grid's client area:
// "band<TAB>row" and "name<TAB>row", "" outside any.
std::string bandAtPointer(rt::dw::DataWindow& dw, int x, int y);
std::string objectAtPointer(rt::dw::DataWindow& dw, int x, int y);

// The lists' answer to a typed value that does not fit its column: "数据类型不匹配" naming the column by
// its number and its heading (columnFormatRefusal), and the value refused without the grid's own message.
// A value of the column's kind that the column's validation rule refuses gets the rule's message from the
// grid.
void tellColumnFormatOnItemError(rt::dw::DataWindow& dw);
std::string columnFormatRefusal(rt::dw::DataWindow& dw, const std::string& column);

}  // namespace widgets
