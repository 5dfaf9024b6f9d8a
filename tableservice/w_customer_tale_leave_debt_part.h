// The charge-account unit picker of an on-account check-out: lists the units; a double-click on one (or
// Enter on the current one) closes the window with its name as the answer. Any other close (Esc too)
// answers the empty text.
#pragma once

#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace tableservice {

class w_customer_tale_leave_debt_part : public rt::Window {
public:
    w_customer_tale_leave_debt_part();

    rt::dw::DataWindow* dw_1;

private:
    void pick(long row);
    bool answered_ = false;
};

}  // namespace tableservice
