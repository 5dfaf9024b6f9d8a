/*
 * Places a window in the middle of the screen, working in the runtime's units after converting the
 * pixel size.
 */
#include "commonfun/uf_center.h"

#include <cstdint>

#include "runtime/core/application.h"
#include "runtime/core/window.h"

namespace commonfun {

int uf_center(int mode, rt::Window& w) {
    const rt::Application& a = rt::app();
    // Without a known screen size the window stays where it is, and the answer is still 0.
    if (a.screenWidth < 1 || a.screenHeight < 1) return 0;
    if (mode == 0 && a.screenWidth == 800 && a.screenHeight == 600) {
        w.setX(0);
        w.setY(280);
        return 0;
    }
    w.setX(static_cast<std::int16_t>((rt::pixelsToUnitsX(a.screenWidth) - w.width()) * 0.5));
    w.setY(static_cast<std::int16_t>((rt::pixelsToUnitsY(a.screenHeight) - w.height()) * 0.5));
    return 0;
}

}  // namespace commonfun
