#include "widgets/w_banner_window.h"

#include <algorithm>

namespace widgets {

w_banner_window::w_banner_window() {
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(kBannerPicture);
    p_1->move(1300, 0);
    p_1->resize(500, 200);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(0, 0);
    r_1->resize(1400, 200);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 190);
    gb_2->resize(1800, 20);
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    // The banner fits the width the window opens with as well.
    on("open", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
}

rt::StaticText* w_banner_window::addHint(const char* name, const char* text) {
    auto* hint = add<rt::StaticText>(name);
    hint->setText(text);
    hint->move(40, 60);
    hint->resize(1200, 80);
    hint->setBackColor(rt::rgb(255, 255, 255));  // on the white band
    return hint;
}

void w_banner_window::layout() {
    const int w = width();
    p_1->setX(w - p_1->width());
    // A window narrower than the picture less 100 would give the band a negative width.
    r_1->setWidth(std::max(0, w - p_1->width() + 100));
    gb_2->setWidth(w);
}

}  // namespace widgets
