#include "cardqueries/w_goods_basic_login_out_search.h"

#include "cardqueries/card_query_definitions.h"

namespace cardqueries {

namespace {

inventory::MovementReportSettings settings() {
    registerDefinitions();
    return {inventory::kMovementTitle, "d_goods_basic_login_out_search", "d_login_out_kinds", "进退货", "进退货", "全部",
            "d_login_out_goods", "商品名称", "商品名称", "全部"};
}

}  // namespace

w_goods_basic_login_out_search::w_goods_basic_login_out_search() : w_goods_sale_out_search(settings()) {
    declareClass("w_goods_basic_login_out_search");
}

}  // namespace cardqueries
