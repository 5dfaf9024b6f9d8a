// Command button for "save": the placing window gives it its caption and its clicked script; the
// class itself adds nothing to the runtime's command button.
#pragma once

#include "runtime/core/controls.h"

namespace widgets {

class uo_cmd_save : public rt::CommandButton {
public:
    uo_cmd_save();
};

}  // namespace widgets
