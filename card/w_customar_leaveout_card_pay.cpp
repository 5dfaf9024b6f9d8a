/*
 * Takes a card from in use to disabled; w_member_card_states does the work from these settings.
 */
#include "card/w_customar_leaveout_card_pay.h"

#include "card/card_account.h"

namespace card {

w_customar_leaveout_card_pay::w_customar_leaveout_card_pay()
    : w_member_card_states({"会员卡禁用", nullptr, {kStateInUse}, kCardNotInUse, true, kStateDisabled, "卡禁用成功！", true}) {
    declareClass("w_customar_leaveout_card_pay");
}

}  // namespace card
