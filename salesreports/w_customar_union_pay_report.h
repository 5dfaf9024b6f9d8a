// The check-outs of a period by how they were paid: jointly over several ways (w_customar_union_pay_report)
// and by member card (w_customar_member_pay_report). Period report windows over the payment records the
// check-out keeps beside the bill.
#pragma once

#include "inventory/w_period_report.h"

namespace salesreports {

class w_customar_union_pay_report : public inventory::w_period_report {
public:
    w_customar_union_pay_report();
};

class w_customar_member_pay_report : public inventory::w_period_report {
public:
    w_customar_member_pay_report();
};

}  // namespace salesreports
