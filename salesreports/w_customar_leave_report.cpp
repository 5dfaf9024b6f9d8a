/*
 * Sets up a pick report window; checkoutPickSettings registers the report definitions before the
 * base window's constructor starts.
 */
#include "salesreports/w_customar_leave_report.h"

#include "salesreports/w_customar_payee_report.h"

namespace salesreports {

w_customar_leave_report::w_customar_leave_report()
    : w_pick_report(checkoutPickSettings("d_pick_checkout_kind_leave", "d_customar_leave_report", "结账方式", "离店宾客消费明细", "请选择结账方式")) {
    declareClass("w_customar_leave_report");
    setTitle("离店宾客消费明细");
}

}  // namespace salesreports
