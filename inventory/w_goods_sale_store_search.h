// The sales of one goods item over a period: a pick-list report. The reports of one goods item picked by
// name (this one, its goods-in documents w_goods_sale_login_search, w_goods_simple_search_totile) share
// its settings.
#pragma once

#include "inventory/w_pick_report.h"

namespace inventory {

// The settings of a report of one goods item picked by name: the goods definitions registered.
PickReportSettings goodsPickSettings(const char* report, const char* title = "单个商品的销售汇总");

class w_goods_sale_store_search : public w_pick_report {
public:
    w_goods_sale_store_search();
};

}  // namespace inventory
