/*
 * Builds a one-item pick report, passing its own title in place of goodsPickSettings' default.
 */
#include "inventory/w_goods_sale_login_search.h"

namespace inventory {

w_goods_sale_login_search::w_goods_sale_login_search() : w_pick_report(goodsPickSettings("d_goods_sale_login_search", "商品进货查询")) {
    declareClass("w_goods_sale_login_search");
    setTitle("商品进货查询");
}

}  // namespace inventory
