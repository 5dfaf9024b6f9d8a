/*
 * Binds the report of goods bought by members to its grid and title, with the period handling
 * inherited.
 */
#include "cardqueries/w_member_goods_xiaofei_search.h"

namespace cardqueries {

w_member_goods_xiaofei_search::w_member_goods_xiaofei_search()
    : w_card_period_query("w_member_goods_xiaofei_search", "d_member_goods_xiaofei_search", "会员购买商品查询") {}

}  // namespace cardqueries
