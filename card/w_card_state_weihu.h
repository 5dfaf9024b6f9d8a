// The card states: a card code list that keeps its last row and the states the program writes.
#pragma once

#include "card/w_card_code_list.h"

namespace card {

class w_card_state_weihu : public w_card_code_list {
public:
    w_card_state_weihu();
};

}  // namespace card
