// Hands a tab control's drawing and pointer notifications to its painter (the window itself tells the
// painter of page changes, after its own handling of them).
#pragma once

#include "runtime/core/controls.h"
#include "widgets/nvo_tab.h"

namespace widgets {

void paintTabWith(rt::Tab& tab, nvo_tab& painter);

}  // namespace widgets
