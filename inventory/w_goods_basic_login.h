// The list of saved goods-in documents: a stock document list.
#pragma once

#include "inventory/w_stock_document_list.h"

namespace inventory {

class w_goods_basic_login : public w_stock_document_list {
public:
    w_goods_basic_login();
};

}  // namespace inventory
