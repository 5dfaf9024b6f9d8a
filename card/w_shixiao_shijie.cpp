/*
 * Builds a window with the accident form and its money rules, but connects no transaction, inserts
 * no row and handles no events.
 */
#include "card/w_shixiao_shijie.h"

#include "card/card_definitions.h"
#include "card/w_shigu_dengji.h"

namespace card {

w_shixiao_shijie::w_shixiao_shijie() {
    declareClass("w_shixiao_shijie");
    registerCardDefinitions();
    setTitle("事故登记");
    setWidth(2800);
    setHeight(1200);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(kAccidentDataObject);
    giveAccidentMeanings(*dw_1);
    dw_1->move(40, 40);
    dw_1->resize(2700, 1050);
}

}  // namespace card
