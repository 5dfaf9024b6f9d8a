// The grid of the goods lists and the stock document entry: the grid's own keys, and Enter moving on like Tab
// up to a last column, from which it goes back to the first.
#pragma once

#include "runtime/dw/controls.h"

namespace inventory {

class goods_list_grid : public rt::dw::DataWindow {
public:
    goods_list_grid();
    bool handleKey(int key, int flags) override;
    int lastEnterColumn = 9;  // Enter from this column on goes back to column 1
};

}  // namespace inventory
