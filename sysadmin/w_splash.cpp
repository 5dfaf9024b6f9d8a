/*
 * Shows a picture without a title bar until the timer fires or a click lands on the window or on
 * the picture that covers it. All of these events lead to one closing routine, which closes the
 * splash and then turns to the board. An open board is shown and activated; a closed one is opened
 * as a sheet, provided the frame exists.
 */
#include "sysadmin/w_splash.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/graphic.h"
#include "runtime/core/system.h"

namespace sysadmin {

w_splash::w_splash() {
    declareClass("w_splash");
    setTitle("");
    setTitleBar(false);
    resize(2200, 1400);
    p_face = add<rt::Picture>("p_face");
    p_face->setPictureName("pics\\splash.bmp");  // drawn by mealdesk-makepics
    p_face->move(0, 0);
    p_face->resize(2200, 1400);
    on("open", [this](rt::EventArgs&) {
        timer(3);
        return 0L;
    });
    auto end = [this](rt::EventArgs&) {
        finish();
        return 0L;
    };
    on("timer", end);
    on("clicked", end);
    p_face->on("clicked", end);
}

void w_splash::finish() {
    // A click and a timer tick can both arrive; the second finds the flag set, so the hand-over
    // runs once.
    if (done_) return;
    done_ = true;
    timer(0);
    rt::close(*this);
    if (rt::Window* board = rt::app().findWindow("w_main_splash")) {
        board->setVisible(true);
        board->activate();
    } else if (rt::Window* frame = rt::app().findWindow("w_main")) {
        rt::openSheet("w_main_splash", *frame);
    }
}

}  // namespace sysadmin
