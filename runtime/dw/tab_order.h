// Tab and Shift+Tab inside a grid: the columns the user may type in, in their tab order. The grid on screen
// and the library's grids walk them alike.
#pragma once

namespace rt::dw {

class DataWindow;

// Takes the pending edit (an invalid one keeps the cell), then moves to the next column in tab order (tab
// sequence above 0, visible), or to the first such column of the next row after the last one; in the last
// column of the last row nothing moves. Backwards the other way round. False when no column takes typing
// (a list: Tab goes on to the window's next control), the pending edit untouched.
bool tabToColumn(DataWindow& dw, bool backwards);

}  // namespace rt::dw
