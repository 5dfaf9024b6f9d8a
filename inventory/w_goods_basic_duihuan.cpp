/*
 * Sets up the editable goods grid for the redemption_goods table; passing "id" makes insertRow
 * give each new row a clock identifier there.
 */
#include "inventory/w_goods_basic_duihuan.h"

namespace inventory {

w_goods_basic_duihuan::w_goods_basic_duihuan()
    : w_goods_basic("兑换商品设置", "d_goods_basic_duihuan",
                    {"redemption_goods", "bianhao", "name", "编号不能为空，请填写<编号>再保存!.....",
                     "名称不能为空，请填写<名称>再保存!.....", "<编号 >数据重复，请重新输入!.....",
                     "请不要输入相同的名称!.....", "", ""},
                    "id") {
    declareClass("w_goods_basic_duihuan");
}

}  // namespace inventory
