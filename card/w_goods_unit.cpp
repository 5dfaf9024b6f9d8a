#include "card/w_goods_unit.h"

#include "card/card_definitions.h"
#include "card/w_card_code_table.h"

namespace card {

w_goods_unit::w_goods_unit()
    : widgets::w_code_table({(registerCardDefinitions(), kGoodsUnitsDataObject), "goods_unit", "产品单位编号",
                             "产品单位名称", "产品单位编号不能为空，请填写<产品单位编号>再保存!.....",
                             "产品单位名称不能为空，请填写<Is_产品单位名称>再保存!.....",
                             "<产品单位编号 >数据重复，请重新输入!.....", "请不要输入相同的产品单位名称!.....",
                             "商品单位设置"},
                            kCardCodeTableWidth, kCardCodeTableHeight, Buttons::Beside) {
    declareClass("w_goods_unit");
    setWindowType(rt::WindowType::Popup);
    // The goods hold their unit by name (the stock documents keep the name they were written with).
    heldBy({"goods", "商品单位", "种商品使用该单位"});
}

}  // namespace card
