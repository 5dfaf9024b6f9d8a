/*
 * Supplies the class name, caption and list; w_log_list does everything else.
 */
#include "card/w_goods_xiaofei_lirun_log_search.h"

#include "card/card_definitions.h"

namespace card {

w_goods_xiaofei_lirun_log_search::w_goods_xiaofei_lirun_log_search()
    : w_log_list("w_goods_xiaofei_lirun_log_search", "商品消费利润日志", kGoodsProfitLogDataObject) {}

}  // namespace card
