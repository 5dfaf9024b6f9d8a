#include "stocklists/w_goods_basic_kucun_duihuan_search.h"

#include "stocklists/w_goods_basic_kucun_search.h"

namespace stocklists {

w_goods_basic_kucun_duihuan_search::w_goods_basic_kucun_duihuan_search()
    : w_pick_report(stockPickSettings("d_kucun_duihuan_name", "d_goods_basic_kucun_duihuan_search", "name", "兑换商品库存查询")) {
    declareClass("w_goods_basic_kucun_duihuan_search");
    setTitle("兑换商品库存查询");
}

// "全部" stands for every redemption goods item; any other text is matched as it stands.
rt::Value w_goods_basic_kucun_duihuan_search::reportValue(const std::string& picked) {
    return picked == "全部" ? rt::Value::null(rt::Kind::String) : rt::Value(picked);
}

}  // namespace stocklists
