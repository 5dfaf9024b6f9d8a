// The bookings of a reserved table when the desk opens a bill on it: executing one (the guests arrived)
// opens the open-bill-from-booking window for the table and that booking, which goes only with the bill
// (a cancelled bill keeps it), then reloads the board; with no booking listed, the table is freed first. The second button opens a plain bill
// and leaves the bookings alone. Opened with the table number.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace tableservice {

class w_customer_due_remind : public rt::Window {
public:
    w_customer_due_remind();

    rt::CommandButton* cb_1;       // close
    rt::dw::DataWindow* dw_1;      // the table's bookings
    rt::dw::DataWindow* dw_print;  // unused
    rt::CommandButton* cb_3;       // execute the current booking
    rt::CommandButton* cb_2;       // open a bill without a booking
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox *gb_2, *gb_1, *gb_4;
    rt::Rectangle* r_1;

    void execute();

    std::string is_table_no;
};

inline constexpr const char* kExecuteQuestion = "确认要执行预定开台吗？";

}  // namespace tableservice
