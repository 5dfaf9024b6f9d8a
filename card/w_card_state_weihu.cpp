/*
 * Binds the code list to card_state and its built-in states; the comma operator runs
 * registerCardDefinitions() before the data object name is used.
 */
#include "card/w_card_state_weihu.h"

#include "card/card_account.h"
#include "card/card_definitions.h"

namespace card {

w_card_state_weihu::w_card_state_weihu()
    : w_card_code_list({(registerCardDefinitions(), kCardStatesDataObject), "card_state", "卡状态", "卡状态", "", "",
                        "", "", "会员卡状态设置"},
                       "卡状态", "卡状态", builtInCardStates()) {
    declareClass("w_card_state_weihu");
}

}  // namespace card
