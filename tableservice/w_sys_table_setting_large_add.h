// Adding a numbered range of dining tables: minimum and maximum (0 to 32766), an optional text put before
// or after every number, the room type and the two further fields. The range is refused as a whole when
// any of its numbers names a table already; otherwise every table of it is written in one unit.
#pragma once

#include "runtime/core/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace tableservice {

class w_sys_table_setting_large_add : public sysadmin::w_setup_frame {
public:
    w_sys_table_setting_large_add();

    rt::DropDownListBox* ddlb_2;  // table nature (always "不限")
    rt::StaticText* st_1;
    rt::EditMask* em_1;  // minimum
    rt::StaticText* st_2;
    rt::EditMask* em_2;  // maximum
    rt::StaticText* st_4;
    rt::SingleLineEdit* sle_1;  // text joined to every number
    rt::RadioButton* rb_1;      // before the number
    rt::RadioButton* rb_2;      // after the number
    rt::StaticText* st_5;
    rt::StaticText* st_6;
    rt::SingleLineEdit* sle_2;  // table name
    rt::DropDownListBox* ddlb_1;  // room type
    rt::StaticText* st_7;
    rt::SingleLineEdit* sle_3;  // seats
    rt::CommandButton* cb_5;    // save
    rt::CommandButton* cb_6;    // close

    int ii_exist_count = 0;

    void save();
};

inline constexpr int kLargestTableNumber = 32766;
inline constexpr const char* kRangeReversed = "范围最小数字不能大于最大数字,请重新输入.";

}  // namespace tableservice
