// The goods discount rates: a code table of the goods side.
#pragma once

#include "widgets/w_code_table.h"

namespace inventory {

class w_goods_sales_zhekou : public widgets::w_code_table {
public:
    w_goods_sales_zhekou();
};

}  // namespace inventory
