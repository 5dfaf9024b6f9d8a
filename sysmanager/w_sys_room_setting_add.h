// The restaurant types (`room_type`): a code item dialog; the tables follow a renamed type.
#pragma once

#include "sysmanager/w_code_item_dialog.h"

namespace sysmanager {

class w_sys_room_setting_add : public w_code_item_dialog {
public:
    w_sys_room_setting_add();

protected:
    int carryRename(rt::sql::Transaction& tx, const std::string& was, const std::string& now) override;
};

}  // namespace sysmanager
