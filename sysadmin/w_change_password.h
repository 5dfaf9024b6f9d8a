// The password change of the logged-in operator: the old password is checked against the stored one, the
// new one is typed twice and stored in its hashed form, and the change goes into the operation log.
#pragma once

#include "runtime/core/controls.h"
#include "widgets/w_banner_window.h"

namespace sysadmin {

class w_change_password : public widgets::w_banner_window {
public:
    w_change_password();

    rt::SingleLineEdit* sle_1;  // old password
    rt::SingleLineEdit* sle_2;  // new password
    rt::SingleLineEdit* sle_3;  // new password repeated
    rt::CommandButton* cb_3;    // OK
    rt::CommandButton* cb_2;    // close without a change
    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::StaticText* st_3;
    rt::StaticText* st_4;
    rt::GroupBox* gb_1;
    rt::GroupBox* gb_4;

    // Checks the old password, compares the two new ones, stores the new one and logs the change.
    void wf_change_password();

private:
    void ok();
};

inline constexpr const char* kOldPasswordEmptyTitle = "系统错误！";
inline constexpr const char* kOldPasswordEmpty = "请输入你原来的密码！\r\n然后再试用\n";
inline constexpr const char* kPasswordInfoTitle = "信息提示";
inline constexpr const char* kOldPasswordWrong = "原口令不一致，请重新输入 !";
inline constexpr const char* kNewPasswordsDiffer = "新口令不一致，请重新设置 !";
// The screen lock takes no empty password: an empty new one would lock its operator out for good.
inline constexpr const char* kNewPasswordEmpty = "新口令不能为空，请重新设置 !";
inline constexpr const char* kPasswordChanged = "口令更改成功 !";
// A failed save of the new password (the database's reason follows).
inline constexpr const char* kPasswordChangeFailed = "口令更改失败,错误原因:";
// The operation text of the log line a change writes.
inline constexpr const char* kPasswordChangeLog = "更换口令";

}  // namespace sysadmin
