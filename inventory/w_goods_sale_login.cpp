/*
 * Sets up the shared stock document for incoming goods (StockKind::In) with its own definition.
 */
#include "inventory/w_goods_sale_login.h"

namespace inventory {

w_goods_sale_login::w_goods_sale_login()
    : w_stock_document(StockKind::In, "商品进货录入", "d_goods_sale_login", "w_goods_basic_login", "w_find_cp_login") {
    declareClass("w_goods_sale_login");
}

}  // namespace inventory
