/*
 * Puts a disabled or lost card back in use; the false flag makes the shared save skip the password
 * check.
 */
#include "card/w_member_card_states_start.h"

#include "card/card_account.h"

namespace card {

w_member_card_states_start::w_member_card_states_start()
    : w_member_card_states({"会员卡启用", "会员卡启用修改", {kStateDisabled, kStateLost}, "卡号目前正常使用，无须启用", false, kStateInUse,
                            "卡启用成功！", false}) {
    declareClass("w_member_card_states_start");
}

}  // namespace card
