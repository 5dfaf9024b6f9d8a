// The dining-room types as a code-table window (`room_type`: code 餐厅类型编号, name 餐厅类型). A new name
// given to a stored type is carried to the tables of that type in the same unit.
#pragma once

#include "widgets/w_code_table.h"

namespace sysmanager {

class w_sys_room_type_setting : public widgets::w_code_table {
public:
    w_sys_room_type_setting();

protected:
    int writeList() override;
};

}  // namespace sysmanager
