// Goods-in document entry ("商品进货录入"): raises the goods' stock by the quantity received.
#pragma once

#include "inventory/w_stock_document.h"

namespace inventory {

class w_goods_sale_login : public w_stock_document {
public:
    w_goods_sale_login();
};

}  // namespace inventory
