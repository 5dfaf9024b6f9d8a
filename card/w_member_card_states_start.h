// Enabling a card again: a card-state window (no password asked).
#pragma once

#include "card/w_member_card_states.h"

namespace card {

class w_member_card_states_start : public w_member_card_states {
public:
    w_member_card_states_start();
};

}  // namespace card
