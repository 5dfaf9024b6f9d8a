// The lists of saved stock documents: goods-in (w_goods_basic_login) and goods-out (w_goods_basic_out).
// `cb_1` and a double-click on a row open the kind's entry window, which reloads the list on close.
#pragma once

#include "inventory/w_goods_list.h"

namespace inventory {

class w_stock_document_list : public w_goods_list {
public:
    w_stock_document_list(const char* title, const char* dataObject, const char* entryWindow);
    rt::CommandButton* cb_1;
};

}  // namespace inventory
