#include "database/takings.h"

namespace db {

namespace {

// The payment record of a joint or card check-out, filed under the check-out's own number; check-outs of
// earlier versions filed it under the number just before, a number no check-out holds.
std::string paymentOf(const char* table, const std::string& value) {
    const std::string previous = "substr(c.单号, 1, 6) || printf('%05d', cast(substr(c.单号, 7) as integer) - 1)";
    const std::string from = std::string(" from ") + table + " p where p.单号 = ";
    return "coalesce((select " + value + from + "c.单号), (select " + value + from + previous +
           " and not exists (select 1 from checkout x where x.单号 = p.单号)))";
}

// What the desk kept of the check-out `c` in cash: the guest's payment less the change, or a joint payment's
// way one less its change.
std::string checkoutCash() {
    const std::string kept = "(coalesce(c.宾客支付, c.实收金额, 0) - coalesce(c.找零, 0))";
    const std::string jointCash = paymentOf("joint_payment", "coalesce(p.方式一金额, 0) - coalesce(p.找零, 0)");
    return "case c.结账方式 when '现金' then " + kept + " when '联合结帐' then coalesce(" + jointCash +
           ", 0) else 0 end";
}

}  // namespace

std::string checkoutTakingsSelect() {
    const std::string kept = "(coalesce(c.宾客支付, c.实收金额, 0) - coalesce(c.找零, 0))";
    const std::string jointAll =
        paymentOf("joint_payment", "coalesce(p.方式一金额, 0) + coalesce(p.方式二金额, 0) + "
                                   "coalesce(p.信用卡金额, 0) + coalesce(p.储蓄卡金额, 0) - coalesce(p.找零, 0)");
    const std::string card = paymentOf("member_payment", "p.折后金额");
    return "select c.单号, c.餐台编号, c.开台时间, c.结账时间, c.应收金额, c.结账方式, c.操作员, "
           "case c.结账方式 when '现金' then " + kept + " when '联合结帐' then coalesce(" + jointAll + ", " + kept +
           ") when '会员结帐' then coalesce(" + card + ", 0) else 0 end as received, " + checkoutCash() +
           " as cash from checkout c";
}

std::string handOverStandsAlone(const std::string& s) {
    return "not exists (select 1 from checkout c where c.\"操作员\" = " + s + ".operator_id and c.\"结账时间\" = " + s +
           ".handover_time) and not exists (select 1 from cash_handover h where h.operator_id = " + s +
           ".operator_id and h.handover_time = " + s + ".handover_time)";
}

std::string cashMovedBetween(const std::string& op, const std::string& fromAt, const std::string& fromSeq,
                             const std::string& toAt, const std::string& toSeq) {
    // Each record read through its own index by the operator and the time; a check-out or hand-in of the
    // seconds at either end is none (those ends stand alone, or start before everything).
    const std::string before = toAt.empty() ? std::string() : " and %t < " + toAt;
    auto range = [&](const std::string& column) {
        std::string r = " and " + column + " > " + fromAt + before;
        for (std::size_t at = r.find("%t"); at != std::string::npos; at = r.find("%t")) r.replace(at, 2, column);
        return r;
    };
    // A hand-over moves after the one at `from` and before the one at `to`, by time and then by its row.
    const std::string between = " and (sx.handover_time > " + fromAt + " or (sx.handover_time = " + fromAt + " and sx.id > " +
                                fromSeq + "))" +
                                (toAt.empty() ? std::string()
                                              : " and (sx.handover_time < " + toAt + " or (sx.handover_time = " + toAt +
                                                    " and sx.id < " + toSeq + "))");
    return "(coalesce((select sum(" + checkoutCash() + ") from checkout c where c.\"操作员\" = " + op +
           range("c.\"结账时间\"") + "), 0) + coalesce((select sum(case h.kind when '" + kCashHandIn +
           "' then -coalesce(h.amount, 0) when '" + kCashHandOut + "' then coalesce(h.amount, 0) when '" + kCashCarried +
           "' then coalesce(h.amount, 0) else 0 end) from cash_handover h where h.operator_id = " + op +
           range("h.handover_time") + "), 0) + coalesce((select sum(coalesce(sx.handover_amount, 0) + "
           "coalesce(sx.deposit, 0)) from shift sx where sx.successor_id = " + op + between +
           "), 0) - coalesce((select sum(coalesce(sx.handover_amount, 0)) from shift sx where sx.operator_id = " + op +
           between + "), 0))";
}

std::string cashMovementsSelect() {
    return "select t.\"操作员\" as operator, t.\"结账时间\" as at, 0 as seq, t.cash as amount, null as handover, "
           "'checkout' as source, t.\"单号\" as ref from (" + checkoutTakingsSelect() + ") t where t.cash <> 0 "
           "union all select operator_id, handover_time, 0, case kind when '" + std::string(kCashHandIn) +
           "' then -coalesce(amount, 0) when '" + kCashHandOut + "' then coalesce(amount, 0) when '" + kCashCarried +
           "' then coalesce(amount, 0) else 0 end, null, 'cash_handover', id from cash_handover "
           "union all select operator_id, handover_time, id, -coalesce(handover_amount, 0), id, 'shift', id from shift "
           "union all select successor_id, handover_time, id, coalesce(handover_amount, 0) + coalesce(deposit, 0), "
           "null, 'shift', id from shift";
}

}  // namespace db
