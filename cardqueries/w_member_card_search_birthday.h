// The member birthday query: a period report of the card library's queries (w_card_period_query.h).
#pragma once

#include "cardqueries/w_card_period_query.h"

namespace cardqueries {

class w_member_card_search_birthday : public w_card_period_query {
public:
    w_member_card_search_birthday();
};

}  // namespace cardqueries
