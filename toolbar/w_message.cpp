/*
 * Fills and centres a small popup from the string parameter it was opened with. Everything that
 * depends on the caller or the screen waits for the open event; the constructor sets fixed sizes
 * and texts.
 */
#include "toolbar/w_message.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace toolbar {

w_message::w_message() {
    declareClass("w_message");
    setWindowType(rt::WindowType::Popup);
    setTitleBar(false);
    setWidth(1600);
    setHeight(400);
    st_1 = add<rt::StaticText>("st_1");
    st_1->move(60, 60);
    st_1->resize(1480, 120);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("系统正在处理,请稍候......");
    st_2->move(60, 220);
    st_2->resize(1480, 100);
    on("open", [this](rt::EventArgs&) {
        st_1->setText(rt::message().stringParm);
        const rt::Application& a = rt::app();
        if (a.screenWidth < 1 || a.screenHeight < 1) return 0L;
        // Screen pixels become layout units first, the unit width() uses: 4000 units less 1600
        // leaves 2400, so x is 1200.
        move(static_cast<int>((rt::pixelsToUnitsX(a.screenWidth) - width()) * 0.5),
             static_cast<int>((rt::pixelsToUnitsY(a.screenHeight) - height()) * 0.5));
        return 0L;
    });
}

}  // namespace toolbar
