// The check-outs of a period paid by member card: a period report window over the payment records the
// check-out keeps beside the bill.
#pragma once

#include "inventory/w_period_report.h"

namespace salesreports {

class w_customar_member_pay_report : public inventory::w_period_report {
public:
    w_customar_member_pay_report();
};

}  // namespace salesreports
