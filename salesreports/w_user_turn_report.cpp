/*
 * Registers the two cash desk grids and builds the shift hand-over window over one of them.
 * cashDeskReportObject is shared with w_openration_turn_down_money_report: whichever window is
 * constructed first registers both grids, and the other finds them done. Both selects sort by time
 * and then by id, so rows with equal times keep a steady order.
 */
#include "salesreports/w_user_turn_report.h"

#include <string>

#include "corefun/cash_handover_kinds.h"
#include "widgets/grid_definition.h"

namespace salesreports {

namespace {

using inventory::kPeriodArguments;
using widgets::GridColumn;
using widgets::moneyColumn;

}  // namespace

// In the second grid a row of kind kHandIn with amount 500 puts 500 into hand_in, while the
// hand_out case, having no else, passes null to money(); each column's total thus covers its own
// kind.
const char* cashDeskReportObject(const char* object) {
    static const bool done = [] {
        // Of the money columns only handover_amount is totalled: cash_on_hand and cash_after are
        // standings at one moment, and adding them over shifts would count the same money
        // repeatedly.
        widgets::ensureDefinition(
            "d_user_turn_report",
            widgets::reportDefinition(
                {GridColumn("handover_time", "datetime", "handover_time", "交班时间", 500, false, false,
                            "yyyy-mm-dd hh:mm:ss"),
                 GridColumn("operator_id", "char(20)", "operator_id", "交班人", 300),
                 GridColumn("successor_id", "char(20)", "successor_id", "接班人", 300),
                 moneyColumn("cash_on_hand", "在手款"),
                 moneyColumn("deposit", "押金"),
                 moneyColumn("handover_amount", "交班金额"),
                 moneyColumn("cash_after", "交班后在手款", 360)},
                "select handover_time, operator_id, successor_id, cash_on_hand, deposit, handover_amount, cash_after "
                "from shift where handover_time between :adt_start and :adt_end order by handover_time, id",
                kPeriodArguments, {"handover_amount"}));
        // Handed in and handed out in columns of their own, so that each has its total (a computed column
        // is read as money through money()).
        widgets::ensureDefinition(
            "d_openration_turn_down_money_report",
            widgets::reportDefinition(
                {GridColumn("handover_time", "datetime", "handover_time", "时间", 500, false, false,
                            "yyyy-mm-dd hh:mm:ss"),
                 GridColumn("operator_id", "char(20)", "operator_id", "当班操作员", 340),
                 GridColumn("account_id", "char(20)", "account_id", "对方账号", 300),
                 moneyColumn("hand_in", "上缴金额", 340),
                 moneyColumn("hand_out", "下放金额", 340),
                 GridColumn("remark", "char(200)", "remark", "备注", 600)},
                std::string("select handover_time, operator_id, account_id, money(case when kind = '") +
                    corefun::kHandIn + "' then amount end) as hand_in, money(case when kind = '" +
                    corefun::kHandOut + "' then amount end) as hand_out, remark from cash_handover "
                    // a data clearing's carried-forward rows are no hand-in or hand-out
                    "where handover_time between :adt_start and :adt_end and kind in ('" + corefun::kHandIn +
                    "', '" + corefun::kHandOut + "') order by handover_time, id",
                kPeriodArguments, {"hand_in", "hand_out"}));
        return true;
    }();
    (void)done;
    return object;
}

// The call sits in the base initialiser so that the grid is registered before w_period_report is
// constructed with its name.
w_user_turn_report::w_user_turn_report() : w_period_report(cashDeskReportObject("d_user_turn_report"), "营业员交班报表") {
    declareClass("w_user_turn_report");
    setTitle("营业员交班报表");
}

}  // namespace salesreports
