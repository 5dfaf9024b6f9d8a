// The goods look-up of the member consumption lines: the goods of `gs_goods_code` into the goods globals
// (name, price and the discount as a percentage, 100 = none).
#pragma once

#include <string>

#include "runtime/sys/decimal.h"

namespace card {

struct GoodsGlobals {
    std::string gs_goods_code;
    std::string gs_goods_name;
    std::string gs_goods_text_2;  // the goods' category
    std::string gs_goods_text_3;  // the goods' unit
    rt::Decimal gdc_goods_price = rt::Decimal(0);
    rt::Decimal gdc_goods_discount = rt::Decimal(100);
};

GoodsGlobals& goodsGlobals();

// Empties the results (price 0, discount 100), then reads the goods whose code is gs_goods_code; no such
// goods leaves the emptied values and the code as it was.
void f_find_cp();

}  // namespace card
