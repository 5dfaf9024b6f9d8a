// The code tables of the goods side on the code-table window: goods categories and discount rates.
#pragma once

#include "widgets/w_code_table.h"

namespace inventory {

class w_goods_basic_type : public widgets::w_code_table {
public:
    w_goods_basic_type();
};

class w_goods_sales_zhekou : public widgets::w_code_table {
public:
    w_goods_sales_zhekou();
};

}  // namespace inventory
