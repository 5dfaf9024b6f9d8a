// The tip of the day: one tip at a time in a ring, a next button, and a check box that decides whether the
// frame shows the tips at start-up ("setup.ini" [user] "doyouknow"; the last tip shown is "dykshow").
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace toolbar {

class w_doyouknow : public rt::Window {
public:
    w_doyouknow();

    rt::StaticText* st_1;
    rt::Picture* p_1;
    rt::CheckBox* cbx_1;
    rt::CommandButton* cb_close;
    rt::CommandButton* cb_next;
    rt::MultiLineEdit* mle_1;

    long long ii_tip_index = 0;  // the tip on display, from 1; 0 before the first
    std::vector<std::string> is_tips;

    // The text shown for tip n (1-based): room for the picture, then the tip.
    static std::string tipText(const std::string& tip);
};

}  // namespace toolbar
