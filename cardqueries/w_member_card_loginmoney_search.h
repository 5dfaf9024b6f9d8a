// "会员存款查询": a period query of the card library.
#pragma once

#include "cardqueries/w_card_period_query.h"

namespace cardqueries {

class w_member_card_loginmoney_search : public w_card_period_query {
public:
    w_member_card_loginmoney_search();
};

}  // namespace cardqueries
