// The cash desk's own records over a period: the operators' shift hand-overs (w_user_turn_report) and the
// business cash handed in and handed out (w_openration_turn_down_money_report). Period report windows.
#pragma once

#include "inventory/w_period_report.h"

namespace salesreports {

class w_user_turn_report : public inventory::w_period_report {
public:
    w_user_turn_report();
};

class w_openration_turn_down_money_report : public inventory::w_period_report {
public:
    w_openration_turn_down_money_report();
};

}  // namespace salesreports
