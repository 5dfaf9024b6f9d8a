// The consumption-item categories (`item_category`) as a code-table window. A double-click on a row opens
// the category dialog to change that row's category.
#pragma once

#include "widgets/w_code_table.h"

namespace sysmanager {

class w_sys_bargain_large_setting : public widgets::w_code_table {
public:
    w_sys_bargain_large_setting();
};

}  // namespace sysmanager
