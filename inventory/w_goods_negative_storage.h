// The goods whose stock on hand has fallen below zero, with a query and a print.
#pragma once

#include "inventory/w_goods_list.h"

namespace inventory {

class w_goods_negative_storage : public w_goods_list {
public:
    w_goods_negative_storage();
    rt::CommandButton* cb_打印;
};

}  // namespace inventory
