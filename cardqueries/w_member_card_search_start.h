// The members of one card level who joined within a period: a pick-list report window.
#pragma once

#include "cardqueries/w_member_card_states_search.h"

namespace cardqueries {

class w_member_card_search_start : public inventory::w_pick_report {
public:
    w_member_card_search_start();
};

}  // namespace cardqueries
