// Card disabling: the disabling window's shape with one mode only (no parameter, caption "会员卡禁用"),
// centred on the screen when it opens.
#pragma once

#include "card/w_member_card_states.h"

namespace card {

class w_customar_leaveout_card_pay : public w_member_card_states {
public:
    w_customar_leaveout_card_pay();
};

}  // namespace card
