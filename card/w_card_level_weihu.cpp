#include "card/w_card_level_weihu.h"

#include "card/card_definitions.h"
#include "corefun/figure_meanings.h"

namespace card {

w_card_level_weihu::w_card_level_weihu()
    : w_card_code_table({(registerCardDefinitions(), kCardLevelsDataObject), "card_level", "编号", "会员卡级别",
                             "编号不能为空，请填写<编号>再保存!.....",
                             "会员卡级别不能为空，请填写<Is_会员卡级别>再保存!.....",
                             "<编号 >数据重复，请重新输入!.....", "请不要输入相同的会员卡级别!.....", "贵宾会员设置"},
                        "会员卡级别", "会员卡级别编号") {
    declareClass("w_card_level_weihu");
    // A level's discount is the percentage of the price its cards pay (100 or 0: none).
    corefun::giveMeaning(*dw_1, "折扣", corefun::Figure::Percent, "折扣");
}

}  // namespace card
