// The consumption-item categories (`item_category`) as a code-table window. An edit of a row keeps the
// name the row held before it; a double-click anywhere in the list opens the category dialog on that
// remembered name (to add one when nothing is remembered).
#pragma once

#include "widgets/w_code_table.h"

namespace sysmanager {

class w_sys_bargain_large_setting : public widgets::w_code_table {
public:
    w_sys_bargain_large_setting();

    rt::Value is_category_name = rt::Value(std::string());
};

}  // namespace sysmanager
