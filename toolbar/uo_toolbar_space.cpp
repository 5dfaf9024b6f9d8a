/*
 * Builds the same divider as uo_toolbar_menuseperator through its helper, with equal sizes,
 * positions and colours but its own class name.
 */
#include "toolbar/uo_toolbar_space.h"

#include "toolbar/uo_toolbar_menuseperator.h"

namespace toolbar {

uo_toolbar_space::uo_toolbar_space() {
    declareClass("uo_toolbar_space");
    setWidth(23);
    setHeight(100);
    ln_1 = toolbarDivider(*this, "ln_1", 9, kDividerGrey);
    ln_2 = toolbarDivider(*this, "ln_2", 14, kDividerWhite);
}

}  // namespace toolbar
