// The grid of the stock document entry: the goods lists' grid, Enter going back to the first column from the
// fifteenth on.
#pragma once

#include "inventory/goods_list_grid.h"

namespace inventory {

class stock_document_grid : public goods_list_grid {
public:
    stock_document_grid();
};

}  // namespace inventory
