// The list of saved goods-out documents: a stock document list.
#pragma once

#include "inventory/w_stock_document_list.h"

namespace inventory {

class w_goods_basic_out : public w_stock_document_list {
public:
    w_goods_basic_out();
};

}  // namespace inventory
