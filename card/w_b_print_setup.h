// Receipt print settings: the print settings row edited in place (the receipt header lines, whether
// receipts print and on which receipt printer); the save writes it, commits and closes, or keeps the
// window open after a failure.
#pragma once

#include "card/w_autosize_other.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/wfc_u_dw.h"

namespace card {

class w_b_print_setup : public w_autosize_other {
public:
    w_b_print_setup();

    rt::CommandButton* cb_close;
    rt::CommandButton* cb_save;
    widgets::wfc_u_dw* dw_1;
    rt::GroupBox *gb_1, *gb_op;

    void save();
};

}  // namespace card
