// "会员购买商品查询": a period query of the card library.
#pragma once

#include "cardqueries/w_card_period_query.h"

namespace cardqueries {

class w_member_goods_xiaofei_search : public w_card_period_query {
public:
    w_member_goods_xiaofei_search();
};

}  // namespace cardqueries
