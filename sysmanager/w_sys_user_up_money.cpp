/*
 * Sets up the cash hand-over window for handing business cash in.
 */
#include "sysmanager/w_sys_user_up_money.h"

#include "sysmanager/cash_records.h"

namespace sysmanager {

w_sys_user_up_money::w_sys_user_up_money() : w_cash_handover("上缴营业款", kHandIn, false) {
    declareClass("w_sys_user_up_money");
}

}  // namespace sysmanager
