/*
 * Binds the walk-in purchases report to its grid and title; the period handling is inherited.
 */
#include "cardqueries/w_customer_goods_xiaofei_search.h"

namespace cardqueries {

w_customer_goods_xiaofei_search::w_customer_goods_xiaofei_search()
    : w_card_period_query("w_customer_goods_xiaofei_search", "d_customer_goods_xiaofei_search", "散客购买商品查询") {}

}  // namespace cardqueries
