/*
 * Adapts the shared goods settings inside a lambda, so that the pick list and both its columns are
 * replaced before the base constructor reads them.
 */
#include "inventory/w_goods_simple_search_totile.h"

namespace inventory {

w_goods_simple_search_totile::w_goods_simple_search_totile()
    : w_pick_report([] {
          PickReportSettings s = goodsPickSettings("d_goods_simple_search_totile");
          s.pickObject = "d_pick_goods_barcode_name";
          s.pickColumn = "商品名称";
          s.commitColumn = "商品条码_名称";
          return s;
      }()) {
    declareClass("w_goods_simple_search_totile");
    setTitle("单个商品的销售汇总");
}

}  // namespace inventory
