#include "sysadmin/w_splash.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace sysadmin {

w_splash::w_splash() {
    declareClass("w_splash");
    setTitle("导航");
    setWindowType(rt::WindowType::Popup);
    setCenter(true);
    resize(1600, 664);
    p_face = add<rt::Picture>("p_face");
    p_face->setPictureName("pics\\splash.bmp");
    p_face->move(0, 0);
    p_face->resize(1600, 664);

    on("open", [this](rt::EventArgs&) {
        timer(3);
        return 0L;
    });
    auto done = [this](rt::EventArgs&) {
        finish();
        return 0L;
    };
    on("timer", done);
    on("clicked", done);
    p_face->on("clicked", done);
}

void w_splash::finish() {
    if (!isOpen()) return;
    // Closing stops the timer, so the next window is opened exactly once.
    if (rt::close(*this) != 1) return;
    rt::Ref<rt::Window> next = rt::open(kSplashNext);
    if (next && !next->visible()) next->setVisible(true);
}

}  // namespace sysadmin
