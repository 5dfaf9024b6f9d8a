// The splash: a picture that closes itself after three seconds or at a click, then brings the table board
// forward.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysadmin {

class w_splash : public rt::Window {
public:
    w_splash();

    rt::Picture* p_face;

    // Closes the splash, then brings the board forward (opens it as a sheet of the frame when it is closed).
    void finish();

private:
    bool done_ = false;
};

}  // namespace sysadmin
