// The operation log: the lines of who did what and when, newest first, and the clearing of the whole log,
// which leaves one line naming the operator who cleared it (one unit; a failure is told after the rollback).
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace sysadmin {

class w_see_howdo : public rt::Window {
public:
    w_see_howdo();

    rt::CommandButton* cb_1;      // clear the log
    rt::CommandButton* cb_close;  // close
    rt::StaticText* st_1;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::Rectangle* r_1;
    rt::dw::DataWindow* dw_1;

    void clearLog();
};

}  // namespace sysadmin
