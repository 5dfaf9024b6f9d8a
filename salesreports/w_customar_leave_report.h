// The departures of a period of one check-out type: a check-out report narrowed to one picked value.
#pragma once

#include "inventory/w_pick_report.h"

namespace salesreports {

class w_customar_leave_report : public inventory::w_pick_report {
public:
    w_customar_leave_report();
};

}  // namespace salesreports
