// The password rules: for each of five operations whether the desk asks its operation password ("需要").
// The single row of `password_rule` is written after a question, in one unit (inserted when missing).
#pragma once

#include <array>

#include "corefun/save_before_closing.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysmanager {

class w_sys_need_password_seting : public rt::Window {
public:
    w_sys_need_password_seting();

    std::array<rt::DropDownListBox*, 5> ddlb;  // ddlb_1..ddlb_5: 挂帐, 退单, 赠单, 签单, 免费
    std::array<rt::StaticText*, 5> st;
    rt::CommandButton* cb_9;   // save
    rt::CommandButton* cb_10;  // close
    rt::GroupBox* gb_1;

    void readRules();
    // True when the rules shown were written.
    bool save();

private:
    corefun::ShownEntries entries_{*this, [this] { return save(); }};
};

inline constexpr const char* kRuleColumns[5] = {"挂帐", "退单", "赠单", "签单", "免费"};

}  // namespace sysmanager
