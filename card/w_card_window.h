// The look the card windows share: the banner (widgets::w_banner_window) with the window's caption in its
// band.
#pragma once

#include <functional>

#include "runtime/core/controls.h"
#include "widgets/w_banner_window.h"

namespace card {

class w_card_window : public widgets::w_banner_window {
public:
    rt::StaticText* st_3;  // the caption in the band

protected:
    explicit w_card_window(int width = 2400, int height = 1500);
    // The card-entry keys and buttons: Enter in the card number runs `check`, Enter in the second field
    // presses `save`, which runs `onSave`; `close` (and Esc) closes the window.
    void wireCardEntry(rt::SingleLineEdit& card, rt::SingleLineEdit& second, rt::CommandButton& save,
                       rt::CommandButton& close, std::function<void()> check, std::function<void()> onSave);
};

}  // namespace card
