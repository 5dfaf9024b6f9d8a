// The on-account units (`credit_unit`: unit 挂帐单位 as the code, person responsible 责任人 as the name)
// as a code-table window.
#pragma once

#include "widgets/w_code_table.h"

namespace sysmanager {

class w_sys_debt_dep_setting : public widgets::w_code_table {
public:
    w_sys_debt_dep_setting();
};

}  // namespace sysmanager
