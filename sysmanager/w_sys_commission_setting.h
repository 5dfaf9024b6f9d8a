// The commission rates of the timed services (`commission_rate`): per consumption item's name and waiter
// grade, the whole currency units a waiter earns per unit served. A code-table window whose item and grade
// together are the key; the timed services read the rate when they credit an attendant.
#pragma once

#include "widgets/w_code_table.h"

namespace sysmanager {

class w_sys_commission_setting : public widgets::w_code_table {
public:
    w_sys_commission_setting();
};

}  // namespace sysmanager
