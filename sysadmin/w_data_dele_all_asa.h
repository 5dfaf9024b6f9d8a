// The choice of data classes to clear on the maintenance dialog frame: the same boxes as w_data_dele_all.
#pragma once

#include <vector>

#include "runtime/core/controls.h"
#include "sysadmin/w_dialog_frame.h"

namespace sysadmin {

class w_data_dele_all_asa : public w_dialog_frame {
public:
    w_data_dele_all_asa();
    std::vector<rt::CheckBox*> boxes;
};

}  // namespace sysadmin
