/*
 * Defines the grids of two payment reports and the period window that shows the joint payments.
 * The window's constructor gets its object name through paymentReportObject, and that call
 * registers both grids before the base class is constructed. The selects take their bounds from
 * :adt_start and :adt_end.
 */
#include "salesreports/w_customar_union_pay_report.h"

#include "widgets/grid_definition.h"

namespace salesreports {

namespace {

using inventory::kPeriodArguments;
using widgets::GridColumn;
using widgets::moneyColumn;

}  // namespace

// The argument comes back unchanged, whether or not it names a grid registered here; passing it
// through lets a constructor make the call inside its base initialiser.
const char* paymentReportObject(const char* object) {
    // A function-local static runs its initialiser once, on the first call, even when several
    // threads arrive together; later calls go straight to the return.
    static const bool done = [] {
        // Way one is cash and way two a cheque, as the joint payment window names them.
        widgets::ensureDefinition(
            "d_customar_union_pay_report",
            widgets::reportDefinition(
                {GridColumn("单号", "char(20)", "单号", "单号", 400),
                 GridColumn("付款时间", "datetime", "付款时间", "付款时间", 500, false, false, "yyyy-mm-dd hh:mm:ss"),
                 moneyColumn("应收金额", "应收金额"), moneyColumn("方式一金额", "现金"), moneyColumn("方式二金额", "支票"),
                 moneyColumn("信用卡金额", "信用卡"), GridColumn("信用卡号", "char(40)", "信用卡号", "信用卡号", 400),
                 moneyColumn("储蓄卡金额", "储蓄卡"), GridColumn("储蓄卡号", "char(40)", "储蓄卡号", "储蓄卡号", 400),
                 moneyColumn("找零", "找零"), GridColumn("操作员", "char(20)", "操作员", "操作员", 260)},
                "select \"单号\", \"付款时间\", \"应收金额\", \"方式一金额\", \"方式二金额\", \"信用卡金额\", \"信用卡号\", "
                "\"储蓄卡金额\", \"储蓄卡号\", \"找零\", \"操作员\" from joint_payment "
                "where \"付款时间\" between :adt_start and :adt_end order by \"付款时间\", \"单号\"",
                kPeriodArguments, {"应收金额", "方式一金额", "方式二金额", "信用卡金额", "储蓄卡金额", "找零"}));
        // The discount rate is kept out of the totals, as a sum of rates would mean nothing; the
        // amounts before and after discount are summed.
        widgets::ensureDefinition(
            "d_customar_member_pay_report",
            widgets::reportDefinition(
                {GridColumn("单号", "char(20)", "单号", "单号", 400),
                 GridColumn("付款时间", "datetime", "付款时间", "付款时间", 500, false, false, "yyyy-mm-dd hh:mm:ss"),
                 GridColumn("会员卡号", "char(30)", "会员卡号", "会员卡号", 360),
                 GridColumn("会员姓名", "char(40)", "会员姓名", "会员姓名", 300).fittingTexts(), moneyColumn("折前金额", "折前金额"),
                 GridColumn("折扣率", "decimal(4)", "折扣率", "折扣率", 240, false, false, "0.00##"),
                 moneyColumn("折后金额", "折后金额"), GridColumn("操作员", "char(20)", "操作员", "操作员", 260)},
                "select \"单号\", \"付款时间\", \"会员卡号\", \"会员姓名\", \"折前金额\", \"折扣率\", \"折后金额\", \"操作员\" "
                "from member_payment where \"付款时间\" between :adt_start and :adt_end order by \"付款时间\", \"单号\"",
                kPeriodArguments, {"折前金额", "折后金额"}));
        return true;
    }();
    (void)done;
    return object;
}

w_customar_union_pay_report::w_customar_union_pay_report()
    : w_period_report(paymentReportObject("d_customar_union_pay_report"), "联合结账明细报表") {
    declareClass("w_customar_union_pay_report");
    setTitle("联合结账明细报表");
}

}  // namespace salesreports
