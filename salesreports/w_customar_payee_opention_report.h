// The check-outs of a period by one operator: a check-out report narrowed to one picked value.
#pragma once

#include "inventory/w_pick_report.h"

namespace salesreports {

class w_customar_payee_opention_report : public inventory::w_pick_report {
public:
    w_customar_payee_opention_report();
};

}  // namespace salesreports
