// The log list window: one list read when the window opens, narrowed by a condition from the filter
// window; it never writes. Three members differ only in their list.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace card {

class w_log_list : public rt::Window {
public:
    rt::CommandButton* cb_1;  // find
    rt::CommandButton* cb_关闭;
    rt::StaticText* st_1;
    rt::CommandButton* cb_取销;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::Rectangle* r_1;
    rt::CommandButton* cb_查找;
    rt::dw::DataWindow* dw_上级部门;
    rt::dw::DataWindow* dw_1;

protected:
    w_log_list(const char* cls, const char* caption, const char* dataObject);
};

}  // namespace card
