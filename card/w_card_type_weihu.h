// The card types: a card code list that keeps its last row.
#pragma once

#include "card/w_card_code_list.h"

namespace card {

class w_card_type_weihu : public w_card_code_list {
public:
    w_card_type_weihu();
};

}  // namespace card
