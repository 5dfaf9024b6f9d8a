// SetPosition(ToTop!): a control drawn over its siblings.
#pragma once

#include "runtime/core/graphic.h"

namespace rt {

// Only the screen's stacking changes: the order of the parent's controls (the scripts' Control[] array, the
// tab order) stays as they were made.
inline void bringToTop(Control& c) { c.changed("ToTop"); }

}  // namespace rt
