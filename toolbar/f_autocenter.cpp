/*
 * Computes window positions in layout units and reads the current moment from the database. Both
 * placing functions get the screen size from screenUnits, which converts pixels to units;
 * f_autocenter can use a parent's workspace instead and stays silent on failure, where
 * window_center shows a message. f_getdate falls back to the local clock.
 */
#include "toolbar/f_autocenter.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"

namespace toolbar {

namespace {

// The environment's screen size in layout units; false when it cannot be read.
bool screenUnits(int& width, int& height) {
    const rt::Application& a = rt::app();
    if (a.screenWidth < 1 || a.screenHeight < 1) return false;
    width = rt::pixelsToUnitsX(a.screenWidth);
    height = rt::pixelsToUnitsY(a.screenHeight);
    return true;
}

}  // namespace

void f_autocenter(rt::Window* w, rt::Window* parent, std::optional<bool> inParent) {
    if (!rt::isValid(w)) return;
    // Drawn once, at its new place.
    w->setRedraw(false);
    if (inParent.value_or(true)) {
        // Without a valid parent the window stays where it is, but redraw is still switched on
        // again below.
        if (rt::isValid(parent)) {
            const int x = static_cast<int>((parent->workSpaceWidth() - w->width()) * 0.5 - 10);
            // Workspace height 900, parent height 1000 and window height 500 give 150: the plain
            // centre 200, less half of the parent's 100 units of frame. Results below 1 become 0.
            const int y = static_cast<int>((2.0 * parent->workSpaceHeight() - w->height() - parent->height()) * 0.5);
            w->setX(x < 1 ? 0 : x);
            w->setY(y < 1 ? 0 : y);
        }
    } else {
        int sw = 0, sh = 0;
        if (screenUnits(sw, sh))
            w->move(static_cast<int>((sw - w->width()) * 0.5), static_cast<int>((sh - w->height()) * 0.5));
    }
    w->setRedraw(true);
}

int window_center(rt::Window& w) {
    int sw = 0, sh = 0;
    if (!screenUnits(sw, sh)) {
        rt::messageBox("错误信息", "环境配置错误，请退出重来！", rt::Icon::StopSign, rt::Buttons::OK);
        return 0;
    }
    w.setX(static_cast<int>((sw - w.width()) * 0.5));
    w.setY(static_cast<int>((sh - w.height()) * 0.5));
    return 1;
}

rt::Value f_getdate() {
    // Read as text: a blank answer read straight into a date-time would become the default moment.
    rt::Value when = rt::Value::null(rt::Kind::String);
    rt::sql::Transaction* tx = corefun::SQLCA();
    const bool answered = tx && tx->selectInto("select getdate() as abc", {&when}) == 0;
    // A null answer is let through here; only a failed query or a blank text takes the local
    // clock.
    if (!answered || (!when.isNull() && rt::trim(when.toString()).empty()))
        return rt::Value(rt::DateTime::now());
    return when.as(rt::Kind::DateTime);
}

}  // namespace toolbar
