// The card levels: a card code list with the checked save.
#pragma once

#include "card/w_card_code_table.h"

namespace card {

class w_card_level_weihu : public w_card_code_table {
public:
    w_card_level_weihu();
};

}  // namespace card
