// The goods stock-in and returns query: goods taken in and goods returned to the supplier within a period,
// narrowed to one movement kind ("进货" or "退货") and one goods name, "全部" for all. A movement report
// window.
#pragma once

#include "inventory/w_goods_sale_out_search.h"

namespace cardqueries {

class w_goods_basic_login_out_search : public inventory::w_goods_sale_out_search {
public:
    w_goods_basic_login_out_search();
};

}  // namespace cardqueries
