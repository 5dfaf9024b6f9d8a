// Receipt reprint: the day's stored member consumptions; the receipt of the current one is shown (filled
// from the stored purchase, the header lines read again each time) and printed on request.
#pragma once

#include <string>
#include <vector>

#include "card/w_autosize_other.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/wfc_u_dw.h"

namespace card {

class w_print_brow : public w_autosize_other {
public:
    w_print_brow();

    rt::CommandButton* cb_close;
    rt::CommandButton* cb_save;  // print
    widgets::wfc_u_dw* dw_1;         // the day's consumptions
    rt::dw::DataWindow* dw_2;    // the receipt shown
    rt::GroupBox *gb_1, *gb_op;

    void fill(long row);
    void print();
    const std::vector<std::string>& receipt() const { return receipt_; }

private:
    std::vector<std::string> receipt_;
};

}  // namespace card
