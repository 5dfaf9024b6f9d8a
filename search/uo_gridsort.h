// A list whose column headings sort like buttons: press and release on a heading sorts by its column
// (ascending first, then alternating), with a blue triangle marker at the heading's left end; a release
// elsewhere cancels. After each completed sort the list raises its own "rowfocuschanged" with its current
// row, so the placing window's handler runs once. The pressing and marking are the library grid's
// (widgets::uo_dw_gridsort).
#pragma once

#include "widgets/uo_dw_gridsort.h"

namespace search {

class uo_gridsort : public widgets::uo_dw_gridsort {
public:
    uo_gridsort();
};

}  // namespace search
