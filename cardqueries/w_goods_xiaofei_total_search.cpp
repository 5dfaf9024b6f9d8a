/*
 * Binds the goods consumption totals report to its grid and title over the shared base.
 */
#include "cardqueries/w_goods_xiaofei_total_search.h"

namespace cardqueries {

w_goods_xiaofei_total_search::w_goods_xiaofei_total_search()
    : w_card_period_query("w_goods_xiaofei_total_search", "d_goods_xiaofei_total_search", "商品消费合计查询") {}

}  // namespace cardqueries
