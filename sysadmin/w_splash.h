// The navigation window the frame opens on "cb_opensplash": a picture that stays up for three seconds, or
// until it is clicked, then closes itself and brings the next window (the table board) forward.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysadmin {

class w_splash : public rt::Window {
public:
    w_splash();

    rt::Picture* p_face;

    // Closes the splash, then opens the next window; the first of the timer and the clicks does it once.
    void finish();
};

// The window the splash leads to (plain open, no parameter); an open one is brought forward and shown.
inline constexpr const char* kSplashNext = "w_main_splash";

}  // namespace sysadmin
