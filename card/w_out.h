// Member consumption: the card number (Enter or the read button) is checked and starts a purchase; goods
// lines are entered by goods code, price, quantity and discount percentage; the check-out button hands
// the purchase to the check-out dialog, which stores it. Nothing reaches the database before that. Any
// change of the purchase (a card read, a line added, edited or deleted, the window cleared or closed)
// closes a check-out dialog still open for it.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"
#include "widgets/wfc_u_dw.h"

namespace card {

class w_out : public rt::Window {
public:
    w_out();

    rt::dw::DataWindow* dw_3;  // the purchase header (one row)
    rt::CommandButton* cb_3;   // this month's records of the card
    rt::CommandButton* cb_2;   // check-out
    rt::CommandButton* cb_1;   // check the card
    rt::SingleLineEdit* sle_1; // card number
    rt::dw::DataWindow* dw_2;  // the accepted card
    widgets::wfc_u_dw* dw_1;       // the goods lines
    rt::CommandButton* cb_export;
    rt::CommandButton* cb_print;
    rt::CommandButton* cb_delete;
    rt::CommandButton* cb_del;  // clear
    rt::StaticText* st_title;
    rt::GroupBox* gb_1;
    rt::Line* ln_1;

    void checkCard();
    void wf_new_consumption();
    void wf_add_line();
    void wf_compute_line();
    void goodsEntered();
    void lineEdited();
    void checkOut();
    void clear();
    // Closes the check-out dialog this window opened, when one is open.
    void endCheckOut();
    // The purchase total: the sum of the lines' amounts.
    rt::Decimal total() const;

private:
    // Lays the goods lines and the button row out for the window's size.
    void layout();
    int rightMargin_ = 0, buttonsMargin_ = 0, listGap_ = 0;
};

}  // namespace card
