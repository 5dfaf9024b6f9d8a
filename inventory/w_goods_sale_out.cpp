/*
 * Sets up the shared stock document for outgoing goods (StockKind::Out) with its own definition.
 */
#include "inventory/w_goods_sale_out.h"

namespace inventory {

w_goods_sale_out::w_goods_sale_out()
    : w_stock_document(StockKind::Out, "商品出库录入", "d_goods_sale_out", "w_goods_basic_out", "w_find_cp_out") {
    declareClass("w_goods_sale_out");
}

}  // namespace inventory
