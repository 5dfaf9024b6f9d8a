/*
 * Takes back a card in use; the returned state also switches on the base's balance and points
 * checks.
 */
#include "card/w_member_card_states_logoff.h"

#include "card/card_account.h"

namespace card {

w_member_card_states_logoff::w_member_card_states_logoff()
    : w_member_card_states({"会员退卡", "会员退卡修改", {kStateInUse}, kCardNotInUse, true, kStateReturned, "退卡成功！", false}) {
    declareClass("w_member_card_states_logoff");
}

}  // namespace card
