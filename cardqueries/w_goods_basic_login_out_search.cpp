#include "cardqueries/w_goods_basic_login_out_search.h"

#include "cardqueries/card_query_definitions.h"

namespace cardqueries {

namespace {

inventory::MovementReportSettings settings() {
    registerDefinitions();
    // Titled as its menu item, apart from the goods-out query; its printed report keeps the family's title.
    return {"商品进退货查询", "d_goods_basic_login_out_search", "d_login_out_kinds", "进退货", "进退货", "全部",
            "d_login_out_goods", "商品名称", "商品名称", "全部"};
}

}  // namespace

w_goods_basic_login_out_search::w_goods_basic_login_out_search() : w_goods_sale_out_search(settings()) {
    declareClass("w_goods_basic_login_out_search");
}

}  // namespace cardqueries
