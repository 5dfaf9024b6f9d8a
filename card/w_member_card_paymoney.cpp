/*
 * Sets the shared money window up for top-ups with sign +1, and offers a receipt once the money is
 * booked.
 */
#include "card/w_member_card_paymoney.h"

#include "card/card_account.h"
#include "card/card_receipt.h"
#include "runtime/core/system.h"

namespace card {

w_member_card_paymoney::w_member_card_paymoney()
    : w_member_card_money({"卡上充值添加", "卡上充值修改", kLogTopUp, +1, "存款不成功", true}) {
    declareClass("w_member_card_paymoney");
}

void w_member_card_paymoney::saved(const std::string& card, const rt::Decimal& amount) {
    // Only answer 1, Yes, prints; declining or a failed print leaves the committed top-up as it
    // is.
    if (rt::messageBox("存款成功", "结帐打印小票（Y），结帐不打印（N）?", rt::Icon::Question, rt::Buttons::YesNo, 2) != 1)
        return;
    const std::string error = printTopUpReceipt(card, amount);
    if (!error.empty()) rt::messageBox("错误", "小票打印失败：" + error, rt::Icon::StopSign);
}

}  // namespace card
