// The pick-list reports of one goods item over a period: its sales, and its goods-in documents.
#pragma once

#include "inventory/w_pick_report.h"

namespace inventory {

class w_goods_sale_store_search : public w_pick_report {
public:
    w_goods_sale_store_search();
};

class w_goods_sale_login_search : public w_pick_report {
public:
    w_goods_sale_login_search();
};

}  // namespace inventory
