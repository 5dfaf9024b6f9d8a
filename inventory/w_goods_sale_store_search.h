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

// Picked by name; Enter or leaving the box takes the barcode and name together. The report accepts either.
class w_goods_simple_search_totile : public w_pick_report {
public:
    w_goods_simple_search_totile();
};

}  // namespace inventory
