/*
 * Sets up the cash hand-over window for handing out, with its own account label.
 */
#include "sysmanager/w_sys_user_down_money.h"

#include "sysmanager/cash_records.h"

namespace sysmanager {

w_sys_user_down_money::w_sys_user_down_money() : w_cash_handover("下放营业款", kHandOut, true) {
    declareClass("w_sys_user_down_money");
    st_3->setText("下放账号：");
}

}  // namespace sysmanager
