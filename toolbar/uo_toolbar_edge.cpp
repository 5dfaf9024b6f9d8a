/*
 * Builds an 8-unit-high strip whose two lines run 20000 units, so widening the strip just shows
 * more of them.
 */
#include "toolbar/uo_toolbar_edge.h"

#include "toolbar/toolbar_lines.h"

namespace toolbar {

uo_toolbar_edge::uo_toolbar_edge() {
    declareClass("uo_toolbar_edge");
    setHeight(8);
    ln_dark = addLine(*this, "ln_dark", 0, 0, 20000, 0, kToolbarGrey);
    ln_light = addLine(*this, "ln_light", 0, 4, 20000, 4, kToolbarWhite);
}

}  // namespace toolbar
