// The check-out reports of a period narrowed to one picked value: by check-out type
// (w_customar_payee_report), by operator (w_customar_payee_opention_report) and the departures by
// check-out type (w_customar_leave_report). Pick-list report windows; each has its own two lists.
#pragma once

#include "inventory/w_pick_report.h"

namespace salesreports {

class w_customar_payee_report : public inventory::w_pick_report {
public:
    w_customar_payee_report();
};

class w_customar_payee_opention_report : public inventory::w_pick_report {
public:
    w_customar_payee_opention_report();
};

class w_customar_leave_report : public inventory::w_pick_report {
public:
    w_customar_leave_report();
};

void registerDefinitions();
void registerClasses();

}  // namespace salesreports
