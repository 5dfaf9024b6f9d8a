// Centring a window on the screen.
#pragma once

namespace rt {
class Window;
}

namespace commonfun {

// Mode 0 on a screen of exactly 800 x 600 pixels puts the window at x 0, y 280; otherwise the window is
// centred (a window larger than the screen gets a negative position). Always 0.
int uf_center(int mode, rt::Window& w);


}  // namespace commonfun
