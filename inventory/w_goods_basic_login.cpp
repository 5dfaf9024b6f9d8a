/*
 * Gives the shared document list its goods-in definition and entry window.
 */
#include "inventory/w_goods_basic_login.h"

namespace inventory {

w_goods_basic_login::w_goods_basic_login()
    : w_stock_document_list("商品进货单", "d_goods_basic_login", "w_goods_sale_login") {
    declareClass("w_goods_basic_login");
}

}  // namespace inventory
