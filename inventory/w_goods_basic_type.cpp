#include "inventory/w_goods_basic_type.h"

#include "inventory/goods_code_tables.h"
#include "inventory/goods_definitions.h"

namespace inventory {

w_goods_basic_type::w_goods_basic_type()
    : w_code_table({(registerGoodsDefinitions(), "d_goods_basic_type"), "goods_category", "编号", "分类名称",
                    "编号不能为空，请填写<编号>再保存!.....", "分类名称不能为空，请填写<Is_分类名称>再保存!.....",
                    "<编号 >数据重复，请重新输入!.....", "请不要输入相同的商品名称!.....", "商品类别"},
                   2200, 1900) {
    declareClass("w_goods_basic_type");
    goodsCodeTableLook(*this);
    // The goods hold their category by name (the stock documents keep the name they were written with).
    heldBy({"goods", "商品类别", "种商品属于该类别"});
}

}  // namespace inventory
