// The goods-in documents of one goods item over a period: a pick-list report.
#pragma once

#include "inventory/w_goods_sale_store_search.h"

namespace inventory {

class w_goods_sale_login_search : public w_pick_report {
public:
    w_goods_sale_login_search();
};

}  // namespace inventory
