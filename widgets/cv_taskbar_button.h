// A button of the task bar: it stands for one entry, activates its sheet on a click and closes it on a
// double-click; the active entry's button shows raised and bold.
#pragma once

#include <string>

#include "runtime/core/controls.h"

namespace widgets {

class w_taskbar;

class cv_taskbar_button : public rt::StaticText {
public:
    cv_taskbar_button();
    void of_set_active();
    void of_set_index(long index) { entry_index = index; }
    void of_set_taskbar(w_taskbar* bar);
    void of_set_text(const std::string& text) { setText(text); }
    void of_set_inactive();

    rt::Ref<w_taskbar> taskbar;
    long entry_index = 0;
};

}  // namespace widgets
