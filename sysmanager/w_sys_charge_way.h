// The desk's option windows: the board's refresh (automatic every so many seconds, or by hand), the time
// limit for cancelling a bill, and the table-opening way. Each save is one unit.
#pragma once

#include "runtime/core/controls.h"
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

class w_sys_deskclose_setting : public w_option_window {
public:
    w_sys_deskclose_setting();
    rt::StaticText* st_2;
    rt::EditMask* em_1;  // minutes
    rt::StaticText* st_1;

protected:
    bool save() override;
};

class w_sys_charge_way : public w_option_window {
public:
    w_sys_charge_way();
    rt::RadioButton* rb_1;  // "t"
    rt::RadioButton* rb_2;  // "f"

protected:
    bool save() override;
};

}  // namespace sysmanager
