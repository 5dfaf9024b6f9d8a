// A notice without buttons that other windows open: it shows its caller's text (the string parameter)
// centred on the screen until the caller closes it.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace toolbar {

class w_message : public rt::Window {
public:
    w_message();
    rt::StaticText* st_1;  // the caller's text
    rt::StaticText* st_2;  // fixed
};

}  // namespace toolbar
