// The consumption of the guests in the house: every line of the bills still open, with the totals. A grid
// list: narrowed through the filter window, exported to an Excel file with its headings, laid out for
// printing in the report layout tool.
#pragma once

#include "widgets/w_grid_list.h"

namespace salesreports {

class w_customar_saleing_report : public widgets::w_grid_list {
public:
    w_customar_saleing_report();
};

}  // namespace salesreports
