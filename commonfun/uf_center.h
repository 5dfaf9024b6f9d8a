// Centring a window on the screen, and the two-line separator user object.
#pragma once

#include "runtime/core/controls.h"

namespace rt {
class Window;
}

namespace commonfun {

// Mode 0 on a screen of exactly 800 x 600 pixels puts the window at x 0, y 280; otherwise the window is
// centred (a window larger than the screen gets a negative position). Always 0.
int uf_center(int mode, rt::Window& w);

// A separator line: a dark line over a light one.
class u_win_line : public rt::UserObject {
public:
    u_win_line();
    rt::Line* ln_1;
    rt::Line* ln_2;
};

}  // namespace commonfun
