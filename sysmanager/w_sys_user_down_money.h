// Handing business cash out: a cash hand-over window (the amount joins the cash on hand).
#pragma once

#include "sysmanager/w_cash_handover.h"

namespace sysmanager {

class w_sys_user_down_money : public w_cash_handover {
public:
    w_sys_user_down_money();
};

}  // namespace sysmanager
