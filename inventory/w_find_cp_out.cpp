/*
 * Points the shared stock goods picker at the goods-out entry window.
 */
#include "inventory/w_find_cp_out.h"

namespace inventory {

w_find_cp_out::w_find_cp_out() : w_stock_goods_picker("w_goods_sale_out") { declareClass("w_find_cp_out"); }

}  // namespace inventory
