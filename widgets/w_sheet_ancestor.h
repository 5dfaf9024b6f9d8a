// An empty ancestor of sheet windows (the task bar's sheets, w_taskbar_sheet).
#pragma once

#include "runtime/core/window.h"

namespace widgets {

class w_sheet_ancestor : public rt::Window {
public:
    w_sheet_ancestor();
};

}  // namespace widgets
