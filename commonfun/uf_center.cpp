#include "commonfun/uf_center.h"

#include <cstdint>

#include "runtime/core/application.h"
#include "runtime/core/window.h"

namespace commonfun {

int uf_center(int mode, rt::Window& w) {
    const rt::Application& a = rt::app();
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

u_win_line::u_win_line() {
    declareClass("u_win_line");
    resize(1000, 8);
    setBackColor(0x20000000L);
    ln_1 = add<rt::Line>("ln_1");
    ln_1->setBeginX(0), ln_1->setBeginY(0), ln_1->setEndX(1000), ln_1->setEndY(0);
    ln_1->setLineColor(rt::rgb(128, 128, 128));
    ln_2 = add<rt::Line>("ln_2");
    ln_2->setBeginX(0), ln_2->setBeginY(4), ln_2->setEndX(1000), ln_2->setEndY(4);
    ln_2->setLineColor(rt::rgb(255, 255, 255));
}

namespace {
const bool registered = (rt::registerClass<u_win_line>("u_win_line", "userobject"), true);
}

}  // namespace commonfun
