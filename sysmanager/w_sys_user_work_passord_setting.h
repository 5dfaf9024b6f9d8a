// The five operation passwords of the desk: a kind chosen by its radio button, the current password (or,
// while the kind has none, the installation's default for it), the new one twice. Passwords are stored
// hashed and checked through the password helper, the same way the desk's prompts check them.
#pragma once

#include <array>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysmanager {

class w_sys_user_work_passord_setting : public rt::Window {
public:
    w_sys_user_work_passord_setting();

    std::array<rt::RadioButton*, 5> rb;  // rb_1..rb_5: 挂帐, 退单, 赠单, 签单, 免费
    rt::SingleLineEdit* sle_1;           // current
    rt::SingleLineEdit* sle_2;           // new
    rt::SingleLineEdit* sle_3;           // new, again
    rt::GroupBox* gb_1;
    rt::CommandButton* cb_6;  // save
    rt::CommandButton* cb_5;  // close
    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::StaticText* st_3;
    rt::GroupBox* gb_2;

    int selectedKind() const;
    int wf_check_passwords();
    void save();

private:
    void choose(int kind);
    enum class Check { Matches, Wrong, Unreadable };
    // Unreadable: the stored password could not be read; the message is shown and nothing may change.
    Check checkCurrent(const std::string& typed);
    bool kindHasNone();
    // The refusal of a wrong current password: "输入原" + the kind + `tail`, and where the default is set
    // while the kind has none.
    std::string refusal(const std::string& tail);
    std::string caption() const;
};

inline constexpr const char* kOperationPasswordColumns[5] = {"挂帐密码", "退单密码", "赠单密码", "签单密码", "免费密码"};

}  // namespace sysmanager
