// The option windows of the set-up: one settings record edited in a few controls, saved by `cb_3` (F5)
// and closed by `cb_2` (Esc), under the set-up banner.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace sysmanager {

class w_option_window : public sysadmin::w_setup_frame {
public:
    rt::CommandButton* cb_3;  // save
    rt::CommandButton* cb_2;  // close

protected:
    explicit w_option_window(const std::string& title);
    // The save of the window.
    virtual void save() = 0;
};

}  // namespace sysmanager
