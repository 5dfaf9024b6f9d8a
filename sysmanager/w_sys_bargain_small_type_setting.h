// The consumption items as one editable list: code, category, name, pinyin initials (filled from the name
// while it is typed) and price. Edits, additions and deletions stay in the list until the save writes them
// all in one unit, after the code-table check of the current row; give-up drops them, the close asks
// before new or changed rows are lost.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace sysmanager {

class w_sys_bargain_small_type_setting : public sysadmin::w_setup_frame {
public:
    w_sys_bargain_small_type_setting();

    rt::CommandButton* cb_2;  // give up
    rt::CommandButton* cb_1;  // save
    rt::CommandButton* cb_3;  // close
    rt::CommandButton* cb_4;  // add
    rt::CommandButton* cb_5;  // delete
    rt::StaticText* st_1;
    rt::dw::DataWindow* dw_1;

    void save();
    // Makes the item of that code the current, highlighted row (the item list's 修改项目 opens an item so).
    void showItem(const std::string& code);

private:
    void enableSave(bool on);
    std::string dbError_;
};

}  // namespace sysmanager
