/*
 * Binds Enter to column moves and passes handleKey on to the shared grid helper.
 */
#include "inventory/goods_list_grid.h"

#include "widgets/grid_behaviour.h"

namespace inventory {

goods_list_grid::goods_list_grid() {
    on("ue_enter_pressed", [this](rt::EventArgs&) {
        // Read at each Enter, so a value set after construction counts.
        if (GetColumn() >= lastEnterColumn) {
            SetColumn(1);
            return 0L;
        }
        widgets::gridTab(*this);
        return 1L;
    });
}

bool goods_list_grid::handleKey(int key, int flags) { return widgets::gridKey(*this, key, flags); }

}  // namespace inventory
