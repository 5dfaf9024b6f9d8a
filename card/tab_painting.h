// Hands a tab control's drawing and pointer notifications to its painter (the window itself tells the
// painter of page changes, after its own handling of them).
#pragma once

#include "card/nvo_tab.h"
#include "runtime/core/controls.h"

namespace card {

void paintTabWith(rt::Tab& tab, nvo_tab& painter);

}  // namespace card
