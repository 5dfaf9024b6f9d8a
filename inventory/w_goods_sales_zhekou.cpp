/*
 * Configures the shared code table for discount numbers and rates, then applies the common goods
 * look once the base is built.
 */
#include "inventory/w_goods_sales_zhekou.h"

#include "inventory/goods_code_tables.h"
#include "inventory/goods_definitions.h"

namespace inventory {

// The comma expression registers the definitions before the base constructor runs and yields only
// the name.
w_goods_sales_zhekou::w_goods_sales_zhekou()
    : w_code_table({(registerGoodsDefinitions(), "d_goods_sales_zhekou"), "goods_discount", "商品折扣编号",
                    "商品折扣率", "商品折扣编号不能为空，请填写<商品折扣编号>再保存!.....",
                    "商品折扣率不能为空，请填写<Is_商品折扣率>再保存!.....",
                    "<商品折扣编号 >数据重复，请重新输入!.....", "请不要输入相同的商品折扣率!.....", "商品折扣率"},
                   2200, 1900) {
    declareClass("w_goods_sales_zhekou");
    goodsCodeTableLook(*this);
}

}  // namespace inventory
