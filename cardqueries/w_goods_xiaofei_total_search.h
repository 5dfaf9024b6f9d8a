// "商品消费合计查询": a period query of the card library.
#pragma once

#include "cardqueries/w_card_period_query.h"

namespace cardqueries {

class w_goods_xiaofei_total_search : public w_card_period_query {
public:
    w_goods_xiaofei_total_search();
};

}  // namespace cardqueries
