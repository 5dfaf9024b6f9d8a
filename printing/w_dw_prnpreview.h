// The print preview of a report with a scale box (10 to 400 percent) and its spin arrows, a page label,
// paging, rulers, printing and the printer set-up. It works on its own copy of the report: a list handed
// in is copied with its rows, a report named is retrieved anew.
#pragma once

#include <string>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"

namespace printing {

class w_dw_prnpreview : public rt::Window {
public:
    w_dw_prnpreview();

    rt::StaticText* st_page = nullptr;
    rt::StaticText* st_msg = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::VScrollBar* vsb_scale = nullptr;
    rt::CommandButton* cb_print = nullptr;
    rt::CommandButton* cb_option = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::CommandButton* cb_rule = nullptr;
    rt::CommandButton* cb_close = nullptr;
    rt::CommandButton* cb_next = nullptr;
    rt::CommandButton* cb_prior = nullptr;
    rt::SingleLineEdit* sle_scale = nullptr;
    rt::StaticText* st_edge = nullptr;
    rt::dw::DataWindow* dw_print = nullptr;

    std::string is_scale;
    int ii_page = 0;

private:
    void setButtons(bool on);
    void layoutReport();
};

}  // namespace printing
