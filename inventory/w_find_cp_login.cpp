/*
 * Points the shared stock goods picker at the goods-in entry window.
 */
#include "inventory/w_find_cp_login.h"

namespace inventory {

w_find_cp_login::w_find_cp_login() : w_stock_goods_picker("w_goods_sale_login") { declareClass("w_find_cp_login"); }

}  // namespace inventory
