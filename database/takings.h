// What the records say the desk took in and where its cash went: each check-out's takings and every movement
// of an operator's cash on hand, as SQL selects that the windows, the reports and the record rules
// (invariants.sql) all read, so a figure is worked out in one place.
#pragma once

#include <string>

namespace db {

// A select over every check-out: 单号, 餐台编号, 开台时间, 结账时间, 应收金额, 结账方式, 操作员 as stored,
// `received` (what the desk kept and the card paid) and `cash` (the cash part of it), both in stored units.
// The stored check-out row keeps the payment boxes as the cashier left them (实收金额 is the guest's
// payment, change not taken off), so the takings are read from the records of each kind:
// - 现金: the guest's payment less the change handed back;
// - 联合结帐: its joint payment, all ways less the change; its cash is way one (cash) less the change;
// - 会员结帐: what the card paid after its discount (member_payment.折后金额); no cash;
// - 签单, 挂帐, 免费, 退单: nothing taken at the desk (an on-account bill counts once it is settled as 现金).
std::string checkoutTakingsSelect();

// The kinds of cash_handover rows: a hand-in leaves the operator's cash, a hand-out joins it, a carried
// forward row (a data clearing's) holds the signed sum of the movements it deleted.
inline constexpr const char* kCashHandIn = "上缴营业款";
inline constexpr const char* kCashHandOut = "下放营业款";
inline constexpr const char* kCashCarried = "结转";

// Every movement of an operator's cash on hand, one row each: `operator`, `at` (its time as stored text),
// `seq` (0, or for a shift hand-over the shift row's id, which orders hand-overs of one second after the
// other movements of that second), `amount` (signed, stored units) and `handover` (the shift row's id on
// the outgoing operator's row of a hand-over, else null), `source` and `ref` (the record: 'checkout' and its
// 单号, 'cash_handover' or 'shift' and the row's id). The movements: a check-out's cash (its operator),
// a hand-out (+), a hand-in (-), a carried forward row (its sign), a hand-over (- the amount for the
// outgoing operator, + the amount and the deposit for the successor).
std::string cashMovementsSelect();

// The condition that the hand-over `s` (an alias of shift) stands alone in its second: no check-out or
// hand-in of its operator then, so it is known which of his movements came before it.
std::string handOverStandsAlone(const std::string& s);

// An SQL expression (stored units): what moved the cash of the operator `op` after the hand-over at
// (`fromAt`, `fromSeq`) and before the one at (`toAt`, `toSeq`); `toAt` empty: up to now. Both ends stand
// alone in their seconds (handOverStandsAlone), or `fromAt` is '' (from the start). The arguments are SQL
// expressions (columns of the caller's query, or its parameters).
std::string cashMovedBetween(const std::string& op, const std::string& fromAt, const std::string& fromSeq,
                             const std::string& toAt = {}, const std::string& toSeq = {});

}  // namespace db
