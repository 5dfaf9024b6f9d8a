// The check-outs of a period paid jointly over several ways: a period report window over the payment
// records the check-out keeps beside the bill (as is the card payments' w_customar_member_pay_report).
#pragma once

#include "inventory/w_period_report.h"

namespace salesreports {

// The payment reports' grids registered (once); returns the object named.
const char* paymentReportObject(const char* object);

class w_customar_union_pay_report : public inventory::w_period_report {
public:
    w_customar_union_pay_report();
};

}  // namespace salesreports
