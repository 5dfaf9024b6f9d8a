#include "inventory/goods_code_tables.h"

#include "inventory/goods_definitions.h"

namespace inventory {

namespace {

// The goods side's windows open as main windows with "新增" and "退出".
void goodsLook(widgets::w_code_table& w) {
    w.setWindowType(rt::WindowType::Main);
    w.cb_1->setText("新增");
    w.cb_6->setText("退出");
}

}  // namespace

w_goods_basic_type::w_goods_basic_type()
    : w_code_table({(registerGoodsDefinitions(), "d_goods_basic_type"), "goods_category", "编号", "分类名称",
                    "编号不能为空，请填写<编号>再保存!.....", "分类名称不能为空，请填写<Is_分类名称>再保存!.....",
                    "<编号 >数据重复，请重新输入!.....", "请不要输入相同的商品名称!.....", "商品类别"},
                   2200, 1900) {
    declareClass("w_goods_basic_type");
    goodsLook(*this);
    // The goods hold their category by name (the stock documents keep the name they were written with).
    heldBy({"goods", "商品类别", "种商品属于该类别"});
}

w_goods_sales_zhekou::w_goods_sales_zhekou()
    : w_code_table({(registerGoodsDefinitions(), "d_goods_sales_zhekou"), "goods_discount", "商品折扣编号",
                    "商品折扣率", "商品折扣编号不能为空，请填写<商品折扣编号>再保存!.....",
                    "商品折扣率不能为空，请填写<Is_商品折扣率>再保存!.....",
                    "<商品折扣编号 >数据重复，请重新输入!.....", "请不要输入相同的商品折扣率!.....", "商品折扣率"},
                   2200, 1900) {
    declareClass("w_goods_sales_zhekou");
    goodsLook(*this);
}

}  // namespace inventory
