/*
 * Sets up a period report window on the object name that paymentReportObject returns, evaluated
 * before the base constructor runs.
 */
#include "salesreports/w_customar_member_pay_report.h"

#include "salesreports/w_customar_union_pay_report.h"

namespace salesreports {

w_customar_member_pay_report::w_customar_member_pay_report()
    : w_period_report(paymentReportObject("d_customar_member_pay_report"), "会员结账明细报表") {
    declareClass("w_customar_member_pay_report");
    setTitle("会员结账明细报表");
}

}  // namespace salesreports
