// What each check-out brought in, as the reports and the cash on hand count it. The stored check-out row
// keeps the payment boxes as the cashier left them (实收金额 is the guest's payment, change not taken off),
// so the takings are read from the records of each kind:
// - 现金: the guest's payment less the change handed back;
// - 联合结帐: its joint payment, all ways less the change; its cash is way one (cash) less the change;
// - 会员结帐: what the card paid after its discount (member_payment.折后金额); no cash;
// - 签单, 挂帐, 免费, 退单: nothing taken at the desk (an on-account bill counts once it is settled as 现金).
#pragma once

#include <string>

namespace tableservice {

// A select over every check-out: 单号, 餐台编号, 开台时间, 结账时间, 应收金额, 结账方式, 操作员 as stored,
// `received` (what the desk kept and the card paid) and `cash` (the cash part of it), both in stored units
// (wrap them in money() to read them as decimals). Use it as a derived table: "(" + ... + ") t".
std::string checkoutTakingsSelect();

}  // namespace tableservice
