#include "card/w_card_type_weihu.h"

#include "card/card_definitions.h"
#include "corefun/figure_meanings.h"

namespace card {

w_card_type_weihu::w_card_type_weihu()
    : w_card_code_list({(registerCardDefinitions(), kCardTypesDataObject), "card_type", "卡类型", "卡类型", "", "", "",
                        "", "会员卡类型设置"},
                       "卡类型", "卡类型") {
    declareClass("w_card_type_weihu");
    // A type's discount rate is the fraction of the price its cards pay (1: none).
    corefun::giveMeaning(*dw_1, "折扣率", corefun::Figure::Fraction, "折扣率");
}

}  // namespace card
