// Command button for "reset": the placing window gives it its caption and its clicked script; the
// class itself adds nothing to the runtime's command button.
#pragma once

#include "runtime/core/controls.h"

namespace widgets {

class u_cmd_reset : public rt::CommandButton {
public:
    u_cmd_reset();
};

}  // namespace widgets
