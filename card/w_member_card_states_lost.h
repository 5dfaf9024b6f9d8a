// Reporting a card lost: a card-state window.
#pragma once

#include "card/w_member_card_states.h"

namespace card {

class w_member_card_states_lost : public w_member_card_states {
public:
    w_member_card_states_lost();
};

}  // namespace card
