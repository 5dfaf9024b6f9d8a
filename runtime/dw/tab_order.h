// Tab and Shift+Tab inside a grid: the columns the user may type in, in their tab order. The grid on screen
// and the library's grids walk them alike.
#pragma once

#include <string>

namespace rt::dw {

class DataWindow;

// Whether a column's tab sequence (its TabSequence attribute) makes it a stop of the Tab key that takes
// typing: a number above 0. 32766 is the definitions' mark of a column outside the tab order (a figure the
// grid works out, a name a look-up fills), as 0 is.
bool isTabStop(const std::string& tabSequence);

// Takes the pending edit (an invalid one keeps the cell), then moves to the next column in tab order (tab
// sequence above 0, visible), or to the first such column of the next row after the last one; in the last
// column of the last row nothing moves. Backwards the other way round. False when no column takes typing
// (a list: Tab goes on to the window's next control), the pending edit untouched.
bool tabToColumn(DataWindow& dw, bool backwards);

}  // namespace rt::dw
