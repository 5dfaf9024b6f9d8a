// The operator login: the list of users, the password check and the use-permission flag. A successful
// login opens the main frame, or, when the frame is already open (change of operator), gives the frame
// the new operator's rights.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace toolbar {

class w_login : public rt::Window {
public:
    w_login();

    rt::StaticText* st_3;
    rt::Picture* p_2;
    rt::SingleLineEdit* sle_1;    // the password (masked)
    rt::DropDownListBox* ddlb_1;  // the user ids
    rt::StaticText* st_2;
    rt::StaticText* st_1;
    rt::CommandButton* cb_2;      // cancel
    rt::CommandButton* cb_1;      // OK: the check
    rt::GroupBox* gb_1;
    rt::Picture* p_1;

    // The user ids in cursor order (the list shows those the lists of users offer). No password is kept:
    // the check reads the chosen user's stored value when it runs.
    std::vector<std::string> istr_operators;

private:
    void loadUsers();
    void check();
};

inline constexpr const char* kUserListError = "数据库连接错误，请连系统软件供应商!";
inline constexpr const char* kWrongPassword = "您输入的口令不正确，请确认后重新输入!";
inline constexpr const char* kNoPermission = "此用户不具备计算机使用权限，请与管理员联系";

}  // namespace toolbar
