// Command button for the printer set-up: its clicked event hands on to the plain button's (which does
// nothing); the placing window extends it with the set-up it wants.
#pragma once

#include "runtime/core/controls.h"

namespace widgets {

class uo_cmd_printersetup : public rt::CommandButton {
public:
    uo_cmd_printersetup();
};

}  // namespace widgets
