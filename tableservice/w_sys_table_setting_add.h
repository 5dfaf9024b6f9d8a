// Adding one dining table: its number, room type (from the stored room types) and the two further fields
// (name and seats). The number must be new; the row is written and committed, the table set-up's list
// re-read and the window closed. The edit window has the same shape. Esc closes, F5 saves; Enter in a
// drop-down goes to the number.
#pragma once

#include "runtime/core/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace tableservice {

class w_sys_table_setting_add : public sysadmin::w_setup_frame {
public:
    w_sys_table_setting_add();

    rt::StaticText* st_5;
    rt::SingleLineEdit* sle_3;  // seats
    rt::DropDownListBox* ddlb_2;  // table nature (always "不限")
    rt::StaticText* st_4;
    rt::DropDownListBox* ddlb_1;  // room type
    rt::SingleLineEdit* sle_2;  // table name
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_1;  // table number
    rt::StaticText* st_1;
    rt::CommandButton* cb_5;  // save
    rt::CommandButton* cb_6;  // close

protected:
    virtual void save();
};

inline constexpr const char* kTableNatureAny = "不限";
inline constexpr const char* kEnterTableNo = "请输入餐台编号.";
inline constexpr const char* kChooseRoomType = "请选择包厢类型.";

// The two further fields as stored: the name as typed, the seats as a number (empty: none).
rt::Value tableNameValue(const std::string& text);
rt::Value tableSeatsValue(const std::string& text);

}  // namespace tableservice
