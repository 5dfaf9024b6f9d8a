// The goods categories: a code table of the goods side.
#pragma once

#include "widgets/w_code_table.h"

namespace inventory {

class w_goods_basic_type : public widgets::w_code_table {
public:
    w_goods_basic_type();
};

}  // namespace inventory
