// Changing a dining table: number, room type and name. A new number must be free; the table and every open
// record that names it (the bill, its lines, the waiter's service, the bookings) move to the new number in
// one unit. Success reloads the board and closes the window.
#pragma once

#include <string>

#include "tableservice/w_sys_table_setting_add.h"

namespace tableservice {

class w_sys_table_setting_edit : public w_sys_table_setting_add {
public:
    w_sys_table_setting_edit();

    std::string is_old_table_no;

protected:
    void save() override;
};

}  // namespace tableservice
