/*
 * Places the caption control in the banner and connects the keys and buttons of a card entry. A
 * derived window hands in its own controls together with its check and save actions. Enter in the
 * second field goes through the save button's clicked event, so the key and the button run the
 * same code.
 */
#include "card/w_card_window.h"

#include "runtime/core/system.h"

namespace card {

w_card_window::w_card_window(int width, int height) {
    setWidth(width);
    setHeight(height);
    st_3 = add<rt::StaticText>("st_3");
    st_3->move(60, 60);
    st_3->resize(1400, 90);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band
}

void w_card_window::wireCardEntry(rt::SingleLineEdit& card, rt::SingleLineEdit& second, rt::CommandButton& save,
                                  rt::CommandButton& close, std::function<void()> check,
                                  std::function<void()> onSave) {
    card.on("key", [check](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        check();
        return 1L;
    });
    // `save` is captured by reference, so the button has to live as long as this handler.
    second.on("key", [&save](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        save.triggerEvent("clicked");
        return 1L;
    });
    save.on("clicked", [onSave](rt::EventArgs&) {
        onSave();
        return 0L;
    });
    close.setCancel(true);  // Esc closes the card window, as the program's other dialogs close
    close.on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace card
