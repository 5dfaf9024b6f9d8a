// The goods card holders can redeem for their points: an editable goods list.
#pragma once

#include "inventory/w_goods_basic.h"

namespace inventory {

class w_goods_basic_duihuan : public w_goods_basic {
public:
    w_goods_basic_duihuan();
};

}  // namespace inventory
