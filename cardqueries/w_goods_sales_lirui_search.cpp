/*
 * Binds the goods sales profit report to its grid and title over the shared base.
 */
#include "cardqueries/w_goods_sales_lirui_search.h"

namespace cardqueries {

w_goods_sales_lirui_search::w_goods_sales_lirui_search()
    : w_card_period_query("w_goods_sales_lirui_search", "d_goods_sales_lirui_search", "商品销售利润查询") {}

}  // namespace cardqueries
