/*
 * Shows a splash picture in a popup that needs no input. The constructor creates the picture and
 * hooks up three events: open fits the window to the picture, slides it in and starts the timer,
 * the tick closes the window, and close plays the slide out.
 */
#include "toolbar/w_animate.h"

#include "runtime/core/system.h"
#include "toolbar/f_autocenter.h"

namespace toolbar {

w_animate::w_animate() {
    declareClass("w_animate");
    setWindowType(rt::WindowType::Popup);
    setTitleBar(false);
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName("splash.bmp");
    p_1->resize(1829, 1200);
    on("open", [this](rt::EventArgs&) {
        window_center(*this);
        p_1->move(0, 0);
        setWidth(p_1->width() + 25);
        setHeight(p_1->height() + 25);
        p_1->resize(1829, 1200);
        // In from the centre for a second; gone 2.5 seconds after opening, sliding away left and down.
        rt::animateWindow(*this, 1000, rt::animate::Slide | rt::animate::Activate | rt::animate::Center);
        timer(2.5);
        return 0L;
    });
    on("timer", [this](rt::EventArgs&) {
        // Stops the timer first, so that no second tick asks for another close during the 300 ms
        // slide out.
        timer(0);
        rt::close(*this);
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        rt::animateWindow(*this, 300,
                          rt::animate::Slide | rt::animate::Hide | rt::animate::HorNegative | rt::animate::VerPositive);
        return 0L;
    });
}

}  // namespace toolbar
