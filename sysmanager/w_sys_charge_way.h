// The table-opening way: one of the desk's option windows (with the board's refresh w_sys_refresh_setting
// and the time limit for cancelling a bill w_sys_deskclose_setting). Each save is one unit.
#pragma once

#include "runtime/core/controls.h"
#include "sysmanager/w_option_window.h"

namespace sysmanager {

class w_sys_charge_way : public w_option_window {
public:
    w_sys_charge_way();
    rt::RadioButton* rb_1;  // "t"
    rt::RadioButton* rb_2;  // "f"

protected:
    bool save() override;
};

}  // namespace sysmanager
