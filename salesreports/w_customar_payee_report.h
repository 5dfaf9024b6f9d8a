// The check-outs of a period of one check-out type. The check-out reports narrowed to one picked value
// (this one, by operator w_customar_payee_opention_report, the departures by check-out type
// w_customar_leave_report) are pick-list report windows; each has its own two lists.
#pragma once

#include "inventory/w_pick_report.h"

namespace salesreports {

class w_customar_payee_report : public inventory::w_pick_report {
public:
    w_customar_payee_report();
};

// The settings of a check-out report narrowed to one picked value: its definitions registered, its print
// title the menu text, and the message that asks for the value.
inventory::PickReportSettings checkoutPickSettings(const char* pickObject, const char* reportObject, const char* pickColumn,
                                                   const char* title, const char* noValueMessage);

void registerDefinitions();
void registerClasses();

}  // namespace salesreports
