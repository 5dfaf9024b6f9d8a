// Card points set-up: the six points settings in one window; the save tells its outcome.
#pragma once

#include "card/points_settings_panel.h"
#include "card/w_autosize_other.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/window.h"

namespace card {

class w_card_jifen_setup : public w_autosize_other {
public:
    w_card_jifen_setup();

    rt::CommandButton* cb_2;     // close
    rt::CommandButton* cb_save;
    PointsSettingsPanel panel;

private:
    corefun::ShownEntries entries_{*this, [this] { return panel.save(); }};
};

}  // namespace card
