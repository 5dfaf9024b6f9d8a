// The sales of one goods item over a period, picked by name; Enter or leaving the box takes the barcode and
// name together. The report accepts either.
#pragma once

#include "inventory/w_goods_sale_store_search.h"

namespace inventory {

class w_goods_simple_search_totile : public w_pick_report {
public:
    w_goods_simple_search_totile();
};

}  // namespace inventory
