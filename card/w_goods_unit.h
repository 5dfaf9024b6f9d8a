// The goods units: a code list of the card set-up with the code table's checked save.
#pragma once

#include "widgets/w_code_table.h"

namespace card {

class w_goods_unit : public widgets::w_code_table {
public:
    w_goods_unit();
};

}  // namespace card
