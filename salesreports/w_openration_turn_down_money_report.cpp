/*
 * Shows the cash hand-in and hand-out grid as a period report; cashDeskReportObject registers it
 * before the base constructor runs.
 */
#include "salesreports/w_openration_turn_down_money_report.h"

#include "salesreports/w_user_turn_report.h"

namespace salesreports {

w_openration_turn_down_money_report::w_openration_turn_down_money_report()
    : w_period_report(cashDeskReportObject("d_openration_turn_down_money_report"), "营业款查询") {
    declareClass("w_openration_turn_down_money_report");
    setTitle("营业款查询");
}

}  // namespace salesreports
