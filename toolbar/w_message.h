// Two small windows other windows open: w_message, a notice without buttons that shows its caller's text
// (the string parameter) centred on the screen until the caller closes it; w_animate, a picture window that
// closes itself 2.5 seconds after it opened.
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

class w_animate : public rt::Window {
public:
    w_animate();
    rt::Picture* p_1;
};

}  // namespace toolbar
