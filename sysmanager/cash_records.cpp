#include "sysmanager/cash_records.h"

#include "corefun/listed_users.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"

namespace sysmanager {

std::optional<rt::Decimal> readCashOnHand(rt::sql::Transaction& tx, const std::string& operatorId) {
    const rt::Value op(operatorId);
    // The sum of every movement of his cash, whatever their order: what he kept at a hand-over stays his, and
    // what comes after it (a check-out, a shift handed back) joins it. Counted from his latest hand-over that
    // stands alone in its second (no check-out or hand-in of his then, so it is known which came first): what
    // it kept is the sum of every movement before it (rule shift-holds-the-operators-cash), so only what came
    // after it is read again, a day's records rather than years'.
    rt::Value at = rt::Value(std::string()), seq = rt::Value(0LL), kept = rt::Value::null(rt::Kind::Decimal);
    const int anchor = tx.selectInto(
        "select s.handover_time, s.id, "
        "money(coalesce(s.cash_after, coalesce(s.cash_on_hand, 0) - coalesce(s.handover_amount, 0))) from shift s "
        "where s.operator_id = ? and " + db::handOverStandsAlone("s") + " order by s.handover_time desc, s.id desc limit 1",
        {&at, &seq, &kept}, {op});
    if (anchor == -1) return std::nullopt;
    if (anchor == 100 || at.isNull()) {
        at = rt::Value(std::string());
        seq = rt::Value(0LL);
        kept = rt::Value::null(rt::Kind::Decimal);
    }
    rt::Value moved = rt::Value::null(rt::Kind::Decimal);
    if (tx.selectInto("select money(" + db::cashMovedBetween("?1", "?2", "?3") + ")", {&moved},
                      {op, rt::Value(at.toString()), seq}) == -1)
        return std::nullopt;
    return (kept.isNull() ? rt::Decimal(0) : kept.toDecimal()) + (moved.isNull() ? rt::Decimal(0) : moved.toDecimal());
}

rt::Decimal cashOnHand(rt::sql::Transaction& tx, const std::string& operatorId) {
    return readCashOnHand(tx, operatorId).value_or(rt::Decimal(0));
}

namespace {

// The cash on hand read inside the unit and compared with what the window showed, to the cent.
CashWrite stillShown(rt::sql::Transaction& tx, const std::string& operatorId, const rt::Decimal& shown,
                     rt::Decimal* now) {
    const std::optional<rt::Decimal> cash = readCashOnHand(tx, operatorId);
    if (!cash) return CashWrite::Failed;
    if (now) *now = *cash;
    return cashCents(*cash) == cashCents(shown) ? CashWrite::Done : CashWrite::CashChanged;
}

}  // namespace

CashWrite writeCashMovement(rt::sql::Transaction& tx, const char* kind, const std::string& operatorId,
                            const std::string& account, const rt::DateTime& when, const rt::Decimal& amount,
                            const std::string& remark, const rt::Decimal& shown, rt::Decimal* now) {
    if (const CashWrite held = stillShown(tx, operatorId, shown, now); held != CashWrite::Done) return held;
    return tx.execute("insert into cash_handover (kind, operator_id, account_id, handover_time, amount, remark) "
                      "values (?, ?, ?, ?, ?, ?)",
                      {rt::Value(kind), rt::Value(operatorId), rt::Value(account), rt::Value(when.toString()),
                       rt::Value(amount), rt::Value(remark)}) == 0
               ? CashWrite::Done
               : CashWrite::Failed;
}

CashWrite writeShiftRow(rt::sql::Transaction& tx, const std::string& outgoing, const std::string& successor,
                        const rt::DateTime& when, const std::optional<rt::Decimal>& amount, const rt::Decimal& deposit,
                        const rt::Decimal& shown, long long* id, rt::Decimal* now) {
    rt::Decimal cash(0);
    if (const CashWrite held = stillShown(tx, outgoing, shown, &cash); held != CashWrite::Done) {
        if (now) *now = cash;
        return held;
    }
    if (now) *now = cash;
    const rt::Decimal held = cashCents(cash);
    const rt::Value handed = amount ? rt::Value(*amount) : rt::Value::null(rt::Kind::Decimal);
    if (tx.execute("insert into shift (operator_id, successor_id, handover_time, cash_on_hand, deposit, handover_amount, "
                   "cash_after) values (?, ?, ?, ?, ?, ?, ?)",
                   {rt::Value(outgoing), rt::Value(successor), rt::Value(when.toString()), rt::Value(held),
                    rt::Value(deposit), handed, rt::Value(held - amount.value_or(rt::Decimal(0)))}) != 0)
        return CashWrite::Failed;
    rt::Value rowId = rt::Value(0LL);
    // the hand-over's printout is found by this id: a read that fails fails the hand-over
    if (tx.selectInto("select last_insert_rowid()", {&rowId}) != 0) return CashWrite::Failed;
    if (id) *id = rowId.toLong();
    return CashWrite::Done;
}

std::string cashChangedText(const rt::Decimal& now) {
    return "在手款已有变动，现在手款为：￥" + rt::formatDecimal(cashCents(now), "0.00") + "元，请核对金额后重新确认！";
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
