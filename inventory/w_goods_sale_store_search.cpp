#include "inventory/w_goods_sale_store_search.h"

#include "inventory/goods_definitions.h"

namespace inventory {

namespace {

PickReportSettings settings(const char* report, const char* title = "单个商品的销售汇总") {
    registerGoodsDefinitions();
    return PickReportSettings::of("d_pick_goods_name", report, "项目名称", title);
}

}  // namespace

w_goods_sale_store_search::w_goods_sale_store_search() : w_pick_report(settings("d_goods_sale_store_search")) {
    declareClass("w_goods_sale_store_search");
    setTitle("单个商品的销售汇总");
}

w_goods_sale_login_search::w_goods_sale_login_search() : w_pick_report(settings("d_goods_sale_login_search", "商品进货查询")) {
    declareClass("w_goods_sale_login_search");
    setTitle("商品进货查询");
}

w_goods_simple_search_totile::w_goods_simple_search_totile()
    : w_pick_report([] {
          PickReportSettings s = settings("d_goods_simple_search_totile");
          s.pickObject = "d_pick_goods_barcode_name";
          s.pickColumn = "商品名称";
          s.commitColumn = "商品条码_名称";
          return s;
      }()) {
    declareClass("w_goods_simple_search_totile");
    setTitle("单个商品的销售汇总");
}

}  // namespace inventory
