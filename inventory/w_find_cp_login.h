// The goods picker of the goods-in entry window w_goods_sale_login.
#pragma once

#include "inventory/w_stock_goods_picker.h"

namespace inventory {

class w_find_cp_login : public w_stock_goods_picker {
public:
    w_find_cp_login();
};

}  // namespace inventory
