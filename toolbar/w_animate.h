// A picture window that other windows open: it closes itself 2.5 seconds after it opened.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace toolbar {

class w_animate : public rt::Window {
public:
    w_animate();
    rt::Picture* p_1;
};

}  // namespace toolbar
