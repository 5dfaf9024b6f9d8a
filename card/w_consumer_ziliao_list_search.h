// The customer pick list: Enter takes the card number, a double-click the member's name.
#pragma once

#include "card/w_card_pick_list.h"

namespace card {

class w_consumer_ziliao_list_search : public w_card_pick_list {
public:
    w_consumer_ziliao_list_search();
};

}  // namespace card
