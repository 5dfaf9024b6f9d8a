#pragma once

#include "runtime/dw/controls.h"

namespace sysadmin {

// The list of `w_jbxx`: "ue_key" [key, flags] applies the window's shortcuts, "ue_enter_pressed" moves to
// the next column as Tab does; its database errors are reported in words and in the error log.
class w_jbxx_list : public rt::dw::DataWindow {
public:
    w_jbxx_list();
    bool handleKey(int key, int flags) override;
};

}  // namespace sysadmin
