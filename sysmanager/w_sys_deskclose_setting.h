// The time limit for cancelling a bill: a desk option window; its save is one unit.
#pragma once

#include "sysmanager/w_option_window.h"

namespace sysmanager {

class w_sys_deskclose_setting : public w_option_window {
public:
    w_sys_deskclose_setting();
    rt::StaticText* st_2;
    rt::EditMask* em_1;  // minutes
    rt::StaticText* st_1;

protected:
    bool save() override;
};

}  // namespace sysmanager
