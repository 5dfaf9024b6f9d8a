// The about box: the system's wording, the number of dining tables the restaurant keeps, a close button;
// Esc and Enter on the button close it.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysadmin {

class w_about : public rt::Window {
public:
    w_about();

    rt::StaticText* st_10;
    rt::StaticText* st_8;  // the number read on opening
    rt::StaticText* shl_1;
    rt::StaticText* st_9;
    rt::StaticText* st_6;
    rt::StaticText* st_5;
    rt::StaticText* st_4;
    rt::StaticText* st_3;
    rt::StaticText* st_2;
    rt::StaticText* st_1;
    rt::Picture* phl_1;
    rt::GroupBox* gb_2;
    rt::CommandButton* cb_1;
    rt::Picture* p_2;
    rt::StaticText* st_7;
    rt::GroupBox* gb_1;
    rt::Rectangle* r_1;
};

}  // namespace sysadmin
