// The goods whose stock on hand has fallen below zero ("负库存商品一览表"): a query by condition and a print.
#pragma once

#include "toolbar/w_diglog.h"

namespace inventory {

inline constexpr const char* kNegativeTitle = "负库存商品一览表";

class w_goods_negative_storage : public toolbar::w_diglog {
public:
    w_goods_negative_storage();
    rt::CommandButton* cb_打印;

    void print();
};

}  // namespace inventory
