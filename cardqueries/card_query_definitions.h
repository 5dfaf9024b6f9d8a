// The grids of the member-card and goods queries: one report per window, over the card operation log,
// the member cards, the points redemptions, the goods sales lines and the stock documents, each with its
// exact totals in the summary; and the candidate lists of the pick boxes.
//
// Every period is inclusive of both ends (start <= time <= end). The member birthdays match the period
// by month and day, whatever the year of birth.
#pragma once

#include <string>

namespace cardqueries {

// The operation kinds the card windows write (card_operation_log.状态类型) for money.
inline constexpr const char* kDeposit = "充值";
inline constexpr const char* kWithdrawal = "取款";
inline constexpr const char* kRebate = "返点";
// A walk-in customer's name on a goods sale.
inline constexpr const char* kWalkIn = "散客";

void registerDefinitions();

// The report selects as the definitions hold them, for the benchmarks' bare runs.
std::string birthdaySelect();
std::string cardMoneySelect(const char* kind);
std::string redemptionSelect();
std::string purchaseSelect(bool members);
std::string consumptionTotalSelect();
std::string profitSelect();
std::string operationSelect();
std::string newMemberSelect();
std::string stockInReturnSelect();

}  // namespace cardqueries
