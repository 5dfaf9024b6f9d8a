// Goods-out document entry ("商品出库录入"): lowers the goods' stock by the quantity issued; stock may
// fall below zero (the negative-stock list shows where).
#pragma once

#include "inventory/w_stock_document.h"

namespace inventory {

class w_goods_sale_out : public w_stock_document {
public:
    w_goods_sale_out();
};

}  // namespace inventory
