#include "sysmanager/cash_records.h"

#include "corefun/listed_users.h"
#include "runtime/sql/transaction.h"
#include "tableservice/checkout_takings.h"

namespace sysmanager {

namespace {

rt::Decimal sumOf(rt::sql::Transaction& tx, const std::string& sql, const std::vector<rt::Value>& params) {
    rt::Value v = rt::Value::null(rt::Kind::Decimal);
    if (tx.selectInto(sql, {&v}, params) != 0 || v.isNull()) return rt::Decimal(0);
    return v.toDecimal();
}

}  // namespace

rt::Decimal cashOnHand(rt::sql::Transaction& tx, const std::string& operatorId) {
    const rt::Value op(operatorId);
    // The take-over: the latest shift handed to him (its time, the cash handed to him and the deposit that
    // went with it); none means from the start.
    rt::Value since = rt::Value(std::string());
    rt::Value handedToHim = rt::Value::null(rt::Kind::Decimal);
    rt::Value deposit = rt::Value::null(rt::Kind::Decimal);
    tx.selectInto("select handover_time, handover_amount, deposit from shift where successor_id = ? "
                  "order by handover_time desc, id desc limit 1",
                  {&since, &handedToHim, &deposit}, {op});
    const rt::Value from(since.isNull() ? std::string() : since.toString());
    // The cash of his check-outs, whatever their kind (the cash way of a joint payment too), less the change.
    const rt::Decimal taken = sumOf(tx,
                                    "select money(sum(t.cash)) from (" + tableservice::checkoutTakingsSelect() +
                                        ") t where t.\"操作员\" = ? and t.\"结账时间\" >= ?",
                                    {op, from});
    const rt::Decimal out = sumOf(tx,
                                  "select money(sum(amount)) from cash_handover where operator_id = ? and kind = ? and "
                                  "handover_time >= ?",
                                  {op, rt::Value(kHandOut), from});
    const rt::Decimal in = sumOf(tx,
                                 "select money(sum(amount)) from cash_handover where operator_id = ? and kind = ? and "
                                 "handover_time >= ?",
                                 {op, rt::Value(kHandIn), from});
    // What he handed over with a shift since (the shift row's hand-over amount) has left him.
    const rt::Decimal handedOver = sumOf(tx,
                                         "select money(sum(handover_amount)) from shift where operator_id = ? and "
                                         "handover_time >= ?",
                                         {op, from});
    // What was handed over arrives with the one who takes over, with the deposit.
    const rt::Decimal took = (handedToHim.isNull() ? rt::Decimal(0) : handedToHim.toDecimal()) +
                             (deposit.isNull() ? rt::Decimal(0) : deposit.toDecimal());
    return taken + out - in - handedOver + took;
}

std::vector<std::string> handoverUsers(rt::sql::Transaction& tx, const std::string& operatorId) {
    std::vector<std::string> out;
    rt::sql::Cursor c = tx.open(std::string("select u_id from app_user where u_id <> ? and ") +
                                    corefun::kListedUsersFilter + " order by u_id",
                                {rt::Value(operatorId)});
    while (c.isOpen() && c.next()) out.push_back(c.get(0, rt::Kind::String).toString());
    c.close();
    return out;
}

}  // namespace sysmanager
