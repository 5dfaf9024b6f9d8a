/*
 * Gives the shared document list its goods-out definition and entry window.
 */
#include "inventory/w_goods_basic_out.h"

namespace inventory {

w_goods_basic_out::w_goods_basic_out()
    : w_stock_document_list("商品出库单", "d_goods_basic_out", "w_goods_sale_out") {
    declareClass("w_goods_basic_out");
}

}  // namespace inventory
