// Waiter grades (`waiter_grade`): a code item dialog opened with the grade's code; waiters follow a
// renamed grade.
#pragma once

#include "sysmanager/w_code_item_dialog.h"

namespace sysmanager {

class w_sys_employee_type_setting : public w_code_item_dialog {
public:
    w_sys_employee_type_setting();

protected:
    int carryRename(rt::sql::Transaction& tx, const std::string& was, const std::string& now) override;
};

}  // namespace sysmanager
