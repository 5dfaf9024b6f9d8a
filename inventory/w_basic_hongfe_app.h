// The supplier entry form: adds or amends one supplier of the suppliers' list (w_basic_hongfe_brow).
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace inventory {

class w_basic_hongfe_app : public rt::Window {
public:
    w_basic_hongfe_app();

    rt::dw::DataWindow* dw_1;
    rt::dw::DataWindow* dw_print;
    rt::CommandButton* cb_3;  // save (F5)
    rt::CommandButton* cb_2;  // close, asking first
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_1;
    rt::Rectangle* r_1;

    std::string is_bm;

private:
    // Writes the entry in one unit of work: true when written.
    bool write();
    void reloadList();
};

}  // namespace inventory
