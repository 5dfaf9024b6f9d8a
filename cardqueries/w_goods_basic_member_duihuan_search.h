// "会员兑换商品查询": a period query of the card library.
#pragma once

#include "cardqueries/w_card_period_query.h"

namespace cardqueries {

class w_goods_basic_member_duihuan_search : public w_card_period_query {
public:
    w_goods_basic_member_duihuan_search();
};

}  // namespace cardqueries
