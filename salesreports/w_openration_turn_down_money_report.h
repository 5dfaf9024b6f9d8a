// The business cash handed in and handed out over a period: a period report window of the cash desk's
// own records.
#pragma once

#include "inventory/w_period_report.h"

namespace salesreports {

class w_openration_turn_down_money_report : public inventory::w_period_report {
public:
    w_openration_turn_down_money_report();
};

}  // namespace salesreports
