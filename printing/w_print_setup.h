// The print range and copies dialog of the previews. Cancel answers the number -1; OK answers the text
// "<mode>&<range>&<copies>": 1&0&n all pages, 2&<range as typed>&n, 3&&n the current page.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace printing {

inline constexpr const char* kBadCopies = "打印份数应该是大于或等于1的数值!!!";

class w_print_setup : public rt::Window {
public:
    w_print_setup();

    rt::GroupBox* gb_2;
    rt::RadioButton* rb_all;
    rt::RadioButton* rb_range;
    rt::SingleLineEdit* sle_page_range;
    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::StaticText* st_3;
    rt::EditMask* em_copy;
    rt::RadioButton* rb_curr;
    rt::CommandButton* cb_1;
    rt::CommandButton* cb_2;
    rt::GroupBox* gb_1;

    short ii_range = 1;
    std::string is_range;
    short ii_copies = 1;

    // 0 when every character of the range text is a digit, blank, dash or comma; otherwise the byte position
    // (code page 936) of the first that is not, after telling the user.
    long wf_check_range();
};

}  // namespace printing
