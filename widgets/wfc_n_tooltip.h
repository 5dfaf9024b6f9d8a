// The second name of the grid-drawn button's tooltip object: the same window, tools, flags and cuts, for the
// lists that name it so.
#pragma once

#include "widgets/pfc_tooltip.h"

namespace widgets {

class wfc_n_tooltip : public pfc_tooltip {
public:
    wfc_n_tooltip() { declareClass("wfc_n_tooltip"); }
};

}  // namespace widgets
