/*
 * Moves a card from in use to disabled through the shared state window, password required.
 */
#include "card/w_member_card_states_stop.h"

#include "card/card_account.h"

namespace card {

w_member_card_states_stop::w_member_card_states_stop()
    : w_member_card_states({"会员卡禁用", "会员卡禁用修改", {kStateInUse}, kCardNotInUse, true, kStateDisabled, "卡禁用成功！", false}) {
    declareClass("w_member_card_states_stop");
}

}  // namespace card
