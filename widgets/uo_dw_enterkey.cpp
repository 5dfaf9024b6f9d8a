/*
 * Routes Enter by comparing the current column with the column count, and leaves key handling to
 * the shared gridKey.
 */
#include "widgets/uo_dw_enterkey.h"

#include "runtime/sys/format.h"
#include "widgets/grid_behaviour.h"

namespace widgets {

uo_dw_enterkey::uo_dw_enterkey() {
    declareClass("uo_dw_enterkey");
    on("ue_enter_pressed", [this](rt::EventArgs& a) {
        const int current = GetColumn();
        const std::string count = Describe("datawindow.column.count");
        // With five columns, column 5 wraps and 1 to 4 tab on. Without a current column or a
        // numeric count, Enter tabs too.
        if (current > 0 && rt::isNumber(count) && current == rt::toLong(count)) {
            SetColumn(1);
            // no answer of its own: the grid's Enter follows
            return a.hasAncestorReturn ? a.ancestorReturn : 0L;
        }
        gridTab(*this);
        return 1L;
    });
}

bool uo_dw_enterkey::handleKey(int key, int flags) { return gridKey(*this, key, flags); }

}  // namespace widgets
