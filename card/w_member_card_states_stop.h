// Disabling a card: a card-state window.
#pragma once

#include "card/w_member_card_states.h"

namespace card {

class w_member_card_states_stop : public w_member_card_states {
public:
    w_member_card_states_stop();
};

}  // namespace card
