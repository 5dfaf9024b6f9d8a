// The waiter dialog: adds waiters one after another, or changes one (opened with his number). A new row is
// refused when its name or number is taken (whatever the mode); the pinyin initials follow the typed name.
// Each save is one unit; the waiters' list of the set-up window is read again after every write tried.
#pragma once

#include <string>

#include "runtime/dw/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace sysmanager {

class w_sys_employee_setting_add : public sysadmin::w_setup_frame {
public:
    w_sys_employee_setting_add();

    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_5;  // save; its caption shows the mode
    rt::CommandButton* cb_6;  // close

    void save();

private:
    void newRow();
    std::string parm_;
};

inline constexpr const char* kWaiterAddCaption = "服务员资料添加";
inline constexpr const char* kWaiterChangeCaption = "服务员资料修改";

}  // namespace sysmanager
