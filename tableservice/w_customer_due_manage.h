// Booking management: every booking in one read-only list, narrowed to a table or a guest as the filter box
// is typed; new booking, amend and delete of the chosen booking, reload, save as a file and a print layout.
// A deletion removes the booking chosen by its key and frees the tables left without bookings, in one unit
// of work.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "tableservice/w_parent_xf.h"

namespace tableservice {

class w_customer_due_manage : public w_parent_xf {
public:
    w_customer_due_manage();

    rt::CommandButton* cb_1;  // new booking
    rt::CommandButton* cb_2;  // amend
    rt::CommandButton* cb_3;  // delete
    rt::CommandButton* cb_4;
    rt::SingleLineEdit* sle_1;  // filter: a table number or a guest's name
    rt::CommandButton* cb_6;  // reload
    rt::CommandButton* cb_7;  // save as
    rt::CommandButton* cb_8;  // print layout
    rt::CommandButton* cb_9;
    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_5;  // close
    rt::GroupBox* gb_1;

    void applyFilter();
    void amend();
    // The chosen booking shown as the selected row (none when the list does not show it).
    void showChosenBooking();
    void deleteChosen();

    std::string is_selected_booking;  // the key of the booking last clicked
    long il_selected_row = 0;         // its row in the list as it showed then
};

inline constexpr const char* kDeleteBookingQuestion = "您确认要删除此项预定记录吗?";
inline constexpr const char* kDeleteBookingSaveFailed = "删除预定记录更新失败!";
inline constexpr const char* kBookingGone = "此预定记录已不存在.";
inline constexpr const char* kDeleteBookingUpdateFailed = "更新失败!";

}  // namespace tableservice
