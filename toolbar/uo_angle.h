// The drop-down mark of a toolbar button: a small triangle of four lines, black when the button is
// enabled and white/black/grey when it is not (`ue_set_enabled`).
#pragma once

#include "runtime/core/controls.h"

namespace toolbar {

class uo_angle : public rt::UserObject {
public:
    uo_angle();

    rt::Line* ln_2;
    rt::Line* ln_4;
    rt::Line* ln_1;
    rt::Line* ln_3;

    // Enabled (true): all four lines black; otherwise (false or null) the disabled look.
    void ue_set_enabled(bool enabled);

    static constexpr long kBlack = 0;
    static constexpr long kWhite = 16777215;
    static constexpr long kGrey = 10789024;  // 160, 160, 164
};

}  // namespace toolbar
