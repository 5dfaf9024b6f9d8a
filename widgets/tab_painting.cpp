/*
 * Routes a tab's paint and mouse events to its painter. The handlers keep a reference to the
 * painter, so it must outlive them.
 */
#include "widgets/tab_painting.h"

#include <any>

namespace widgets {

void paintTabWith(rt::Tab& tab, nvo_tab& painter) {
    // The painter draws the whole control: the front end leaves the tabs to it.
    tab.setOwnerDraw(true);
    tab.on("ue_paint", [&painter](rt::EventArgs& a) {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // event without a canvas draws nothing.
        if (auto* c = std::any_cast<rt::draw::Canvas*>(&a.extra); c && *c) painter.of_draw(**c);
        return 1L;
    });
    tab.on("lbuttondown", [&painter](rt::EventArgs& a) {
        return painter.of_lbuttondown(0, static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
    });
    tab.on("lbuttondblclk", [&painter](rt::EventArgs& a) {
        return painter.of_lbuttondblclk(0, static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
    });
    tab.on("mousemove", [&painter](rt::EventArgs& a) {
        return painter.of_mousemove(0, static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
    });
    tab.on("lbuttonup", [](rt::EventArgs&) { return 1L; });
}

}  // namespace widgets
