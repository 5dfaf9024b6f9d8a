// The member pick list: Enter takes the member's name, a double-click the card number.
#pragma once

#include "card/w_card_pick_list.h"

namespace card {

class w_member_card_ziliao_list_search : public w_card_pick_list {
public:
    w_member_card_ziliao_list_search();
};

}  // namespace card
