/*
 * Sets the shared money window up for rebates: sign +1 adds the typed amount under its own log
 * kind, without a preset "0.00".
 */
#include "card/w_member_card_money_sales.h"

#include "card/card_account.h"
#include "runtime/core/system.h"

namespace card {

w_member_card_money_sales::w_member_card_money_sales()
    : w_member_card_money({"会员卡返点", "会员卡返点修改", kLogRebate, +1, "赠送不成功", false}) {
    declareClass("w_member_card_money_sales");
}

void w_member_card_money_sales::saved(const std::string&, const rt::Decimal&) { rt::messageBox("注意", "赠送成功"); }

}  // namespace card
