// Card password change: the card number (length and existence only, any state), the present password,
// the new one twice; Enter leads box by box and the last Enter saves. The new password is stored hashed.
#pragma once

#include "card/w_card_window.h"

namespace card {

class w_member_card_password_stop_change : public w_card_window {
public:
    w_member_card_password_stop_change();

    rt::SingleLineEdit* sle_4;  // card number
    rt::SingleLineEdit* sle_1;  // present password
    rt::SingleLineEdit* sle_2;  // new password
    rt::SingleLineEdit* sle_3;  // new password again
    rt::CommandButton* cb_3;    // save
    rt::CommandButton* cb_2;    // close
    rt::GroupBox* gb_1;
    rt::StaticText *st_1, *st_2, *st_4, *st_5;

    void save();

private:
    void cardEntered();
    void oldEntered();
    void repeatEntered();
};

inline constexpr const char* kPasswordsDiffer = "两次输入的密码不一致，请重输！";
inline constexpr const char* kPasswordChanged = "密码已更改！";
inline constexpr const char* kPasswordChangeFailed = "密码更改出现错误，请重新登陆后重试！";

}  // namespace card
