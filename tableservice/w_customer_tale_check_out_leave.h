// Settlement of bills kept on account: lists the on-account check-outs by number, shows the lines, total
// and charge-account unit of the one picked, and turns it into a cash bill of the settling operator.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/decimal.h"

namespace tableservice {

class w_customer_tale_check_out_leave : public rt::Window {
public:
    w_customer_tale_check_out_leave();

    rt::CommandButton* cb_7;  // charge-account unit of the selected bill
    rt::CommandButton* cb_6;
    rt::SingleLineEdit* sle_1;
    rt::EditMask* em_6;       // guest payment
    rt::CommandButton *cb_1, *cb_2, *cb_3, *cb_4, *cb_5;
    rt::dw::DataWindow* dw_1;  // lines of the selected bill
    rt::CommandButton* cb_12;
    rt::EditMask* em_2;       // amount received
    rt::CommandButton* cb_15;
    rt::EditMask* em_4;       // amount due
    rt::CommandButton *cb_16, *cb_17;
    rt::CommandButton* cb_20;  // settle
    rt::CommandButton* cb_21;  // close
    rt::CommandButton *cb_22, *cb_25;
    rt::TreeView* tv_1;        // on-account bills
    rt::GroupBox *gb_1, *gb_3, *gb_5;
    rt::dw::DataWindow* dw_2;  // list of on-account bills
    rt::dw::DataWindow* dw_3;
    rt::CommandButton* cb_23;
    rt::TreeView* tv_2;
    rt::dw::DataWindow *dw_4, *dw_5, *dw_6;
    rt::EditMask* em_7;        // change
    rt::CommandButton* cb_14;
    rt::SingleLineEdit* sle_3;
    rt::GroupBox *gb_4, *gb_6;

    std::string is_table_no;
    std::string is_master_table;
    std::string is_checkout_table;
    std::string is_checkout_type = "现金";
    std::string is_credit_unit;
    rt::Decimal id_total;
    rt::Decimal id_discount;
    long il_handle = 0;
    std::string is_bill_no;

private:
    void fillList();
    void selectBill(long handle);
    void settle();
    void fillAfterSettlement();  // the list and the number anew after a settlement
    void paymentChanged();

    std::string selected_;  // the number of the bill on display; empty when none
};

inline constexpr const char* kNoOnAccountBill = "无挂帐帐单";
// The chosen bill was settled elsewhere since the list was read.
inline constexpr const char* kNoLongerOnAccount = "该帐单已不是挂帐帐单,没有结帐.";

}  // namespace tableservice
