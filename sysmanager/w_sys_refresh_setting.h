// The board's refresh: automatic every so many seconds, or by hand. A desk option window; its save is one
// unit.
#pragma once

#include "sysmanager/w_option_window.h"

namespace sysmanager {

class w_sys_refresh_setting : public w_option_window {
public:
    w_sys_refresh_setting();
    rt::StaticText* st_4;
    rt::RadioButton* rb_2;  // automatic
    rt::RadioButton* rb_1;  // by hand
    rt::StaticText* st_2;
    rt::EditMask* em_1;     // seconds
    rt::StaticText* st_1;

protected:
    bool save() override;
};

}  // namespace sysmanager
