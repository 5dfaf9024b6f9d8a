// What each check-out brought in, as the reports and the cash on hand count it: the select of
// database/takings.h (db::checkoutTakingsSelect), which the record rules read as well.
#pragma once

#include <string>

namespace tableservice {

// A select over every check-out: 单号, 餐台编号, 开台时间, 结账时间, 应收金额, 结账方式, 操作员 as stored,
// `received` (what the desk kept and the card paid) and `cash` (the cash part of it), both in stored units
// (wrap them in money() to read them as decimals). Use it as a derived table: "(" + ... + ") t".
std::string checkoutTakingsSelect();

}  // namespace tableservice
