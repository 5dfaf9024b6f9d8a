// The goods picker of the goods-out entry window w_goods_sale_out.
#pragma once

#include "inventory/w_stock_goods_picker.h"

namespace inventory {

class w_find_cp_out : public w_stock_goods_picker {
public:
    w_find_cp_out();
};

}  // namespace inventory
