#include "card/w_card_window.h"

#include "runtime/core/system.h"

namespace card {

w_card_window::w_card_window(int width, int height) {
    setWidth(width);
    setHeight(height);
    p_1 = add<rt::Picture>("p_1");
    p_1->move(width - 500, 0);
    p_1->resize(500, 200);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(0, 0);
    r_1->resize(width - 400, 200);
    st_3 = add<rt::StaticText>("st_3");
    st_3->move(60, 60);
    st_3->resize(1400, 90);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 190);
    gb_2->resize(width, 20);
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
}

void w_card_window::wireCardEntry(rt::SingleLineEdit& card, rt::SingleLineEdit& second, rt::CommandButton& save,
                                  rt::CommandButton& close, std::function<void()> check,
                                  std::function<void()> onSave) {
    card.on("key", [check](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        check();
        return 1L;
    });
    second.on("key", [&save](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        save.triggerEvent("clicked");
        return 1L;
    });
    save.on("clicked", [onSave](rt::EventArgs&) {
        onSave();
        return 0L;
    });
    close.on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_card_window::layout() {
    const int w = width();
    p_1->setX(w - p_1->width());
    r_1->setWidth(w - p_1->width() + 100);
    gb_2->setWidth(w);
}

}  // namespace card
