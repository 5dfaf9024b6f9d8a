// Handing business cash in: a cash hand-over window (the amount leaves the cash on hand).
#pragma once

#include "sysmanager/w_cash_handover.h"

namespace sysmanager {

class w_sys_user_up_money : public w_cash_handover {
public:
    w_sys_user_up_money();
};

}  // namespace sysmanager
