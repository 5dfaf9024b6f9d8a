/*
 * Binds the report of goods redeemed by members to its grid and title, with the period handling
 * inherited.
 */
#include "cardqueries/w_goods_basic_member_duihuan_search.h"

namespace cardqueries {

w_goods_basic_member_duihuan_search::w_goods_basic_member_duihuan_search()
    : w_card_period_query("w_goods_basic_member_duihuan_search", "d_goods_basic_member_duihuan_search",
                          "会员兑换商品查询") {}

}  // namespace cardqueries
