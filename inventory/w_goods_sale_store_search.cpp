/*
 * Builds the settings shared by the one-item reports; as they are a base constructor argument, the
 * definitions are registered before w_pick_report names them.
 */
#include "inventory/w_goods_sale_store_search.h"

#include "inventory/goods_definitions.h"

namespace inventory {

PickReportSettings goodsPickSettings(const char* report, const char* title) {
    registerGoodsDefinitions();
    return PickReportSettings::of("d_pick_goods_name", report, "项目名称", title);
}

w_goods_sale_store_search::w_goods_sale_store_search() : w_pick_report(goodsPickSettings("d_goods_sale_store_search")) {
    declareClass("w_goods_sale_store_search");
    setTitle("单个商品的销售汇总");
}

}  // namespace inventory
