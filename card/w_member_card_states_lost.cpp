/*
 * Moves a card from in use to lost through the shared state window, password required.
 */
#include "card/w_member_card_states_lost.h"

#include "card/card_account.h"

namespace card {

w_member_card_states_lost::w_member_card_states_lost()
    : w_member_card_states({"会员卡挂失", "会员卡挂失修改", {kStateInUse}, kCardNotIssued, true, kStateLost, "卡挂失成功！", false}) {
    declareClass("w_member_card_states_lost");
}

}  // namespace card
