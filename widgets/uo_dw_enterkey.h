// A grid for data entry: Enter moves to the next column as Tab does; in the highest-numbered column it
// makes column 1 current and leaves the key to the grid, which goes on to the next row.
#pragma once

#include "runtime/dw/controls.h"

namespace widgets {

class uo_dw_enterkey : public rt::dw::DataWindow {
public:
    uo_dw_enterkey();
    bool handleKey(int key, int flags) override;
};

}  // namespace widgets
