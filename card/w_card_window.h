// The look the card windows share: a header band with the window's caption, a picture kept at the top
// right and a rule under both; on every resize the picture stays at the right edge and the band and the
// rule follow the window's width.
#pragma once

#include <functional>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace card {

class w_card_window : public rt::Window {
public:
    rt::Picture* p_1;
    rt::Rectangle* r_1;
    rt::GroupBox* gb_2;
    rt::StaticText* st_3;  // the caption in the band

protected:
    explicit w_card_window(int width = 2400, int height = 1500);
    // The card-entry keys and buttons: Enter in the card number runs `check`, Enter in the second field
    // presses `save`, which runs `onSave`; `close` closes the window.
    void wireCardEntry(rt::SingleLineEdit& card, rt::SingleLineEdit& second, rt::CommandButton& save,
                       rt::CommandButton& close, std::function<void()> check, std::function<void()> onSave);

private:
    void layout();
};

}  // namespace card
