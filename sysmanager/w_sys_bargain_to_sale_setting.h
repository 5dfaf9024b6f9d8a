// The item and sale lists window: three lists, two labels and three buttons; it opens centred on the screen
// and closes on its close button. Its lists have no data source and its other two buttons no action.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace sysmanager {

class w_sys_bargain_to_sale_setting : public rt::Window {
public:
    w_sys_bargain_to_sale_setting();

    rt::dw::DataWindow* dw_1;
    rt::dw::DataWindow* dw_2;
    rt::dw::DataWindow* dw_3;
    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::CommandButton* cb_3;
    rt::CommandButton* cb_4;
    rt::CommandButton* cb_5;  // close
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_3;
};

}  // namespace sysmanager
