// The consumption item categories (`item_category`): a code item dialog.
#pragma once

#include "sysmanager/w_code_item_dialog.h"

namespace sysmanager {

class w_sys_bargain_setting_add : public w_code_item_dialog {
public:
    w_sys_bargain_setting_add();
};

}  // namespace sysmanager
