// The waiters' set-up: the grades in one list, the waiters in another (narrowed by grade or by typed pinyin
// initials), the grade and waiter dialogs, and the deletes: never a serving waiter, never a grade with a
// serving waiter; a grade goes with its waiters in one unit. Buttons act on the row last clicked, by key.
//
// Events the dialogs raise: "ue_retrieve_grades", "ue_retrieve_waiters".
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace sysmanager {

class w_sys_employee_setting : public rt::Window {
public:
    w_sys_employee_setting();

    rt::dw::DataWindow* dw_1;  // grades
    rt::dw::DataWindow* dw_2;  // waiters
    rt::DropDownListBox* ddplb_1;
    rt::SingleLineEdit* sle_1;
    rt::CommandButton* cb_1;  // add grade
    rt::CommandButton* cb_2;  // change grade
    rt::CommandButton* cb_3;  // delete grade
    rt::CommandButton* cb_5;  // add waiter
    rt::CommandButton* cb_6;  // change waiter
    rt::CommandButton* cb_7;  // delete waiter
    rt::CommandButton* cb_8;  // close
    rt::GroupBox* gb_1;

    long ii_grade_row = 0;
    std::string is_grade_code;
    std::string is_grade_name;
    long ii_waiter_row = 0;
    std::string is_waiter_no;
    std::string is_waiter_name;

    void wf_load_grade_list();
    void deleteGrade();
    void deleteWaiter();
    void search();
};

inline constexpr const char* kAllWaiters = "所有服务员";

}  // namespace sysmanager
