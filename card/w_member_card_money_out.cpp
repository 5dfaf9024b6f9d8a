/*
 * Sets the shared money window up for withdrawals: sign -1 subtracts the typed positive amount,
 * and the override reports success after the commit.
 */
#include "card/w_member_card_money_out.h"

#include "card/card_account.h"
#include "runtime/core/system.h"

namespace card {

w_member_card_money_out::w_member_card_money_out()
    : w_member_card_money({"会员取钱", "会员取钱修改", kLogWithdrawal, -1, "取款不成功", true}) {
    declareClass("w_member_card_money_out");
}

void w_member_card_money_out::saved(const std::string&, const rt::Decimal&) { rt::messageBox("注意", "取款成功"); }

}  // namespace card
