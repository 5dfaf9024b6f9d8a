// The operators' shift hand-overs over a period: a period report window of the cash desk's own records
// (with the business cash handed in and out, w_openration_turn_down_money_report).
#pragma once

#include "inventory/w_period_report.h"

namespace salesreports {

// The cash desk reports' grids registered (once); returns the object named.
const char* cashDeskReportObject(const char* object);

class w_user_turn_report : public inventory::w_period_report {
public:
    w_user_turn_report();
};

}  // namespace salesreports
